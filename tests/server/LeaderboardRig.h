#pragma once
// The leaderboard's parts, for real: a throwaway PostgreSQL cluster in a temporary folder (run
// by an unprivileged user, as PostgreSQL will not run as root), stickbrawl-server processes on
// it, runs recorded by the game's own bot, and an HTTP client.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

class CharacterData;
struct Replay;

namespace leaderboard::test {

// Started in the constructor (a failure is a fatal test failure), stopped and removed in the
// destructor.
class PostgresCluster {
public:
    PostgresCluster();
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    const std::string& url() const { return url_; }
    bool started() const { return !url_.empty(); }

private:
    std::filesystem::path folder_;
    std::string url_;
};

// stickbrawl-server with `arguments` (the database and a free port are added), in a process
// group of its own; ready once it has said where it listens (or, worker only, that it runs).
class ServerProcess {
public:
    ServerProcess(const std::string& databaseUrl, std::vector<std::string> arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ready() const { return ready_; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    httplib::Client client() const;
    // SIGKILL to the whole group (the server and any re-simulation it runs), reaped.
    void killHard();

private:
    pid_t pid_ = -1;
    int port_ = 0;
    bool ready_ = false;
};

struct RecordedRun {
    std::string replay;       // the file's text
    std::int64_t score = 0;   // what the game showed as the hero fell
    int wave = 0;
};

// A survival run of map 1 played to the hero's fall by the game's bot with `seed`, recorded
// (once per seed and test program).
const RecordedRun& botSurvivalRun(unsigned seed);
// Records those of `seeds` not recorded yet, side by side.
void recordBotSurvivalRuns(const std::vector<unsigned>& seeds);

// `text` with its checksum made good again, as an editor who knew the format would leave it.
std::string resealed(std::string text);

// `replay` with both records of its slot (as stored and as in play) changed by `edit`, written
// out whole again as the game writes a file.
std::string withSlotEdited(const std::string& replay, const std::function<void(CharacterData&)>& edit);
// The replay as the game reads it (a test failure when it does not read).
Replay readRecorded(const std::string& replay);

// A token as the game makes them: 32 hexadecimal digits, different for each `n`.
std::string tokenNumber(int n);

struct Answer {
    int status = 0;
    nlohmann::json body;
};
Answer submitRun(httplib::Client& client, const std::string& replay, const std::string& name,
                 const std::string& token);
Answer getJson(httplib::Client& client, const std::string& path);
// Polls the run until it is verified or refused (a failure after two minutes).
nlohmann::json verdictOf(httplib::Client& client, std::int64_t runId);

}  // namespace leaderboard::test
