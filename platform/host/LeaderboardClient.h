#pragma once
// The game's side of the online leaderboard (see server/HttpApi.h): sends a replay, asks after
// its verdict, reads the boards. Every call waits for the server (a few seconds at most), so the
// game makes them off its frames: from the submission queue's thread, or from --submit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Who sends: the player's name on the boards and the token that owns it.
struct PlayerIdentity {
    std::string name;
    std::string token;
};

class LeaderboardClient {
public:
    // "http://host[:port][/path]" or "https://..."; anything else leaves problem() set.
    explicit LeaderboardClient(const std::string& url);
    const std::string& problem() const { return problem_; }

    struct Sent {
        enum class Outcome { Queued, Refused, Unreachable };
        Outcome outcome = Outcome::Unreachable;
        std::int64_t runId = 0;
        std::string message;  // refused or unreachable: why
        bool retryLater = false;  // refused for now only (too many a minute, the server's database down)
    };
    Sent send(const std::string& replay, const PlayerIdentity& player) const;

    struct RunState {
        enum class Outcome { Queued, Verified, Refused, Unreachable };
        Outcome outcome = Outcome::Unreachable;
        std::int64_t score = 0;
        int rank = 0;
        std::string reason;
    };
    RunState status(std::int64_t runId) const;

    struct Entry {
        int rank = 0;
        std::string name;
        std::int64_t score = 0;
    };
    struct Board {
        bool reached = false;
        std::vector<Entry> best;  // best first
        std::optional<Entry> own;  // the player's own place, when on the board
    };
    // `board`: "survival1", "survival2" or "classic".
    Board board(const std::string& board, const std::string& playerName) const;

    // 32 random hexadecimal digits.
    static std::string newToken();

private:
    std::string origin_;  // scheme, host and port
    std::string prefix_;  // the path the API lives under, without a trailing slash
    std::string problem_;
};

// The player as the preferences know them: the token made and kept on first use, the name
// given (else one made of the login name, else of the token).
PlayerIdentity playerIdentity();
