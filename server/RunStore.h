#pragma once
// The leaderboard's tables in PostgreSQL: players (a name belongs to the first token that used
// it; only a hash of the token is kept), runs (the replay, its place in the queue, the claim of
// the worker re-simulating it and its verdict) and the boards computed from the verified runs.
// Every value reaches SQL as a parameter. Any number of server and worker processes share one
// database: the queue is claimed row by row (FOR UPDATE SKIP LOCKED) and a claim runs out when
// its worker stops renewing it, so a dead worker's run goes to another.
//
// Each thread keeps a connection of its own, opened on first use and again after it breaks.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Verdict.h"

struct SubmitLimits {
    int perTokenPerMinute = 10;
    int perAddressPerMinute = 30;
};

struct Submission {
    enum class Outcome { Queued, NameTaken, TooManyFromToken, TooManyFromAddress };
    Outcome outcome = Outcome::Queued;
    std::int64_t runId = 0;
};

struct RunStatus {
    std::int64_t id = 0;
    std::string name;
    std::string state;  // "queued" (claimed ones too), "verified" or "refused"
    std::string reason;
    std::string board;
    std::int64_t score = 0;
    int wave = 0;
    int level = 0;
    std::optional<int> rank;  // verified: the player's place on the board now
};

struct BoardEntry {
    int rank = 0;
    std::string name;
    std::int64_t score = 0;
    int detail = 0;  // survival: the wave reached; classic: the stages cleared
    std::string date;  // YYYY-MM-DD, UTC, of the run (the latest run for a classic total)
    std::int64_t runId = 0;  // the run to watch: the best one
};

struct ClaimedRun {
    std::int64_t id = 0;
    std::string replay;
    int attempts = 0;  // this claim included
};

class RunStore {
public:
    explicit RunStore(std::string databaseUrl);

    // Creates what is missing; safe while other processes do the same.
    void prepareSchema();

    Submission submit(const std::string& name, const std::string& token, const std::string& address,
                      const std::string& replay, const SubmitLimits& limits);
    std::optional<RunStatus> status(std::int64_t runId);
    // A verified run's replay file.
    std::optional<std::string> verifiedReplay(std::int64_t runId);
    // The best `limit` players of a board, best first: a survival board by each player's best
    // run, the classic board by each player's total over the stages cleared.
    std::vector<BoardEntry> board(const std::string& board, int limit);
    std::optional<BoardEntry> entryOf(const std::string& board, const std::string& name);

    // --- the workers' side ---
    // The oldest run waiting (or whose claim ran out), claimed by `workerId` for `leaseSeconds`.
    std::optional<ClaimedRun> claim(const std::string& workerId, int leaseSeconds);
    // Still ours: the claim runs on for another `leaseSeconds`.
    bool renew(std::int64_t runId, const std::string& workerId, int leaseSeconds);
    // The verified run of this play, if there is one.
    std::optional<std::int64_t> verifiedRunOf(const std::string& signature);
    // Stores the verdict if the claim is still this worker's (false when it ran out and the run
    // went to another). A second verified run of the same play is refused as a copy.
    bool finish(std::int64_t runId, const std::string& workerId, const Verdict& verdict);
    // "this play was already submitted: it counts as run N".
    static std::string copyOf(std::int64_t original);

private:
    std::string url_;
};
