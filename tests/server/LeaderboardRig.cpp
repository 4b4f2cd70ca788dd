/*
 * Runs the real programs behind the leaderboard tests and talks to them over HTTP. A cluster comes
 * first, its URL goes to the servers started on it, and the port in a server's first output line
 * goes into the clients that send runs and poll for verdicts. Replays come from the game played by
 * its bot, kept in one map for the whole test program, and can then be edited and sealed again.
 * Failures are mostly reported to GoogleTest without stopping, so a test checks ready() before it
 * goes on.
 */
#include "server/LeaderboardRig.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <thread>

#include "app/GameVersion.h"
#include "data/CharacterData.h"
#include "engine/core/RefPtr.h"
#include "replay/Fnv64.h"
#include "replay/ReplayFile.h"
#include "replay/StageDigest.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace leaderboard::test {

namespace {

// Binary mode keeps the bytes as they are on disk, which matters for a text that carries a
// checksum. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path freshFolder(const char* what) {
    // mkdtemp writes over the six X's in place, so after the call this same string is the path of
    // the new folder.
    std::string pattern = (fs::path(::testing::TempDir()) / (std::string(what) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    return pattern;
}

// Runs a command line through the shell, its standard output given back.
std::string commandOutput(const std::string& command, int& exitCode) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        exitCode = -1;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose gives a wait status, not an exit code: a shell that exits with 3 gives 3 here, one
    // ended by a signal gives -1, the same as a pipe that never opened.
    const int status = ::pclose(pipe);
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

// Within single quotes the shell expands nothing, so spaces and dollar signs pass through. The
// text itself must hold no single quote, as that would end the quoting.
std::string quoted(const std::string& text) { return "'" + text + "'"; }

}  // namespace

PostgresCluster::PostgresCluster() : folder_(freshFolder("leaderboard-db")) {
    int exitCode = 0;
    std::string out = commandOutput("STICKBRAWL_PG_NOSYNC=1 " + quoted(STICKBRAWL_LOCAL_POSTGRES) + " start " +
                                        quoted(folder_.string()) + " 2>&1",
                                    exitCode);
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // Returning here leaves url_ empty, which is what started() looks at: the destructor then
    // skips the stop command but still removes the folder.
    if (exitCode != 0) {
        ADD_FAILURE() << "the test's PostgreSQL cluster did not start:\n" << out;
        return;
    }
    // The URL is the last line of the output, whatever was printed before it. With "ready\nURL"
    // the last line break is at 5, so the text from 6 on is taken; with a single line, all of it.
    url_ = out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
}

PostgresCluster::~PostgresCluster() {
    int exitCode = 0;
    if (started())
        commandOutput(quoted(STICKBRAWL_LOCAL_POSTGRES) + " stop " + quoted(folder_.string()) + " 2>&1",
                      exitCode);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

ServerProcess::ServerProcess(const std::string& databaseUrl, std::vector<std::string> arguments) {
    // The tests poll as fast as they like, unless one is about the limit itself (its own value
    // comes later and wins).
    // Killed with the test program, should it die before its destructors run.
    arguments.insert(arguments.begin(),
                     {"setpriv", "--pdeathsig", "KILL", "--", STICKBRAWL_SERVER_PROGRAM, "--database", databaseUrl, "--requests-per-minute", "1000000"});
    // A worker-only process listens nowhere and gets no port. For the others port 0 lets the
    // system pick a free one, so servers can run side by side.
    const bool workerOnly = std::find(arguments.begin(), arguments.end(), "--worker-only") != arguments.end();
    if (!workerOnly) arguments.insert(arguments.end(), {"--port", "0"});
    // These pointers lead into the strings of `arguments`, so nothing may be added to that vector
    // from here until the process is spawned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 means a new group numbered like the child's own pid, which lets killHard reach the
    // server and its children through -pid_.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // setpriv replaces itself with the server, so pid_ is the server's own pid. An error here is
    // about starting setpriv; a server program that cannot run shows up below as a missing first
    // line.
    const int error = ::posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(out[1]);
    if (error != 0) {
        ::close(out[0]);
        pid_ = -1;
        ADD_FAILURE() << "could not start " << argv[0];
        return;
    }
    // Its first line says where it listens.
    FILE* lines = ::fdopen(out[0], "r");
    char line[512];
    // Waits for the first line. Our copy of the write end is closed by now, so a server that dies
    // silently gives end of file here and ready_ stays false.
    if (std::fgets(line, sizeof line, lines)) {
        std::cmatch found;
        if (std::regex_search(line, found, std::regex(R"(listening on http://[^:]+:(\d+)/)"))) {
            port_ = std::stoi(found[1]);
            ready_ = true;
        } else {
            ready_ = workerOnly && std::string(line).find("worker") != std::string::npos;
        }
    }
    // Later lines are not needed; the pipe goes so a full one never blocks the server.
    std::fclose(lines);
    if (!ready_) ADD_FAILURE() << "stickbrawl-server did not start (its error output is in the test log)";
}

ServerProcess::~ServerProcess() {
    // The guard matters beyond skipping work: kill with -1 would signal every process we may
    // signal, and with 0 our own group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
}

void ServerProcess::killHard() {
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // The process is reaped and its number may be given to another, so the destructor must not
    // signal it again.
    pid_ = -1;
}

// Each call makes a new client, so every sending thread can have its own. It needs the port read
// in the constructor, which stays 0 for a worker-only process.
httplib::Client ServerProcess::client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(60, 0);
    return client;
}

namespace {

RecordedRun recordBotSurvivalRun(unsigned seed, const fs::path& folder) {
    const fs::path file = folder / ("survival-" + std::to_string(seed) + ".replay");
    int exitCode = 0;
    const std::string out = commandOutput(quoted(STICKBRAWL_GAME_PROGRAM) + " --autoplay survival1 --seed " +
                                              std::to_string(seed) + " --record " + quoted(file.string()) +
                                              " 2>/dev/null",
                                          exitCode);
    RecordedRun run;
    run.replay = readFile(file);
    std::smatch found;
    // A line such as "wave 4, 12 kills, score 3400" gives wave 4 and score 3400. Without a match
    // the score stays 0 and the check below fails.
    if (std::regex_search(out, found, std::regex(R"(wave (\d+), \d+ kills, score (\d+))"))) {
        run.wave = std::stoi(found[1]);
        run.score = std::stoll(found[2]);
    }
    EXPECT_EQ(exitCode, 0) << out;
    EXPECT_GT(run.score, 0) << "the bot's survival run printed no score:\n" << out;
    return run;
}

std::map<unsigned, RecordedRun>& recordedRuns() {
    static std::map<unsigned, RecordedRun> recorded;
    return recorded;
}

}  // namespace

// Where the bot's runs are recorded, removed as the test program ends.
struct RunsFolder {
    fs::path path = freshFolder("leaderboard-runs");
    ~RunsFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The seeds of one call must differ: the map is filled only after all recordings have started, so
// a repeated new seed would be played twice into the same file.
void recordBotSurvivalRuns(const std::vector<unsigned>& seeds) {
    static const RunsFolder runs;
    const fs::path& folder = runs.path;
    std::vector<std::pair<unsigned, std::future<RecordedRun>>> recording;
    for (const unsigned seed : seeds)
        if (!recordedRuns().contains(seed))
            recording.emplace_back(seed, std::async(std::launch::async, recordBotSurvivalRun, seed, folder));
    // get() waits for each recording, and the results are stored by the calling thread alone, so
    // the recording threads never touch the map.
    for (auto& [seed, run] : recording) recordedRuns()[seed] = run.get();
}

const RecordedRun& botSurvivalRun(unsigned seed) {
    recordBotSurvivalRuns({seed});
    // The reference stays good while more runs are added, since std::map does not move its
    // elements.
    return recordedRuns()[seed];
}

Replay readRecorded(const std::string& replay) {
    ReplayReading reading = readReplay(replay, gameVersion());
    EXPECT_TRUE(reading.replay) << reading.problem;
    return reading.replay.value_or(Replay{});
}

// `edit` is called once for each record that is present and reads, so up to twice, and must do the
// same to both. The pointers in the loop lead into `edited`, so the new XML lands in what is
// written out.
std::string withSlotEdited(const std::string& replay, const std::function<void(CharacterData&)>& edit) {
    Replay edited = readRecorded(replay);
    for (std::string* text : {&edited.storedText, &edited.activeText}) {
        if (text->empty()) continue;
        const ink::RefPtr<CharacterData> record(CharacterData::createWithXML(*text));
        EXPECT_TRUE(record) << "the recorded slot does not read";
        if (!record) continue;
        edit(*record);
        *text = record->toXML();
    }
    return writeReplay(edited);
}

std::string resealed(std::string text) {
    // The last "sum " is the one that counts, as the text before it may hold the same letters. The
    // digest covers everything up to it; a text with none is kept whole and gets a sum added.
    text = text.substr(0, text.rfind("sum "));
    return text + "sum " + digestText(Fnv64::of(text)) + "\n";
}

std::string tokenNumber(int n) {
    // Room for 32 digits and the closing zero byte. The number 1 gives 26 zeros and then abc001,
    // and the same number gives the same token each time, so a test can send as the same player
    // again.
    char token[33];
    std::snprintf(token, sizeof token, "%032x", 0xabc000 + n);
    return token;
}

Answer submitRun(httplib::Client& client, const std::string& replay, const std::string& name,
                 const std::string& token) {
    const httplib::Headers headers{{"X-Stickbrawl-Name", name}, {"X-Stickbrawl-Token", token}};
    const httplib::Result result = client.Post("/api/runs", headers, replay, "application/octet-stream");
    // Status 0 stands for no HTTP answer at all, with the client's error in the body for the
    // failure message.
    if (!result) return {0, {{"clientError", httplib::to_string(result.error())}}};
    // With exceptions off, a body that is not JSON becomes a discarded value, so the status can
    // still be checked.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

Answer getJson(httplib::Client& client, const std::string& path) {
    const httplib::Result result = client.Get(path.c_str());
    if (!result) return {};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
}

nlohmann::json verdictOf(httplib::Client& client, std::int64_t runId) {
    const auto giveUp = std::chrono::steady_clock::now() + 120s;
    nlohmann::json last;
    while (std::chrono::steady_clock::now() < giveUp) {
        Answer answer = getJson(client, "/api/runs/" + std::to_string(runId));
        last = answer.body;
        // The status is checked first because value() throws on anything but a JSON object, and a
        // request without an answer leaves a null body.
        if (answer.status == 200 && last.value("state", "") != "queued") return last;
        std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << "run " << runId << " got no verdict in two minutes: " << last.dump();
    return last;
}

}  // namespace leaderboard::test
