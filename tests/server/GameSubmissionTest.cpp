// The game's side of the leaderboard against a real server: runs handed to the submission queue
// wait on disk while the server cannot be reached and go out at the next launch, their verdict
// and the boards come back for RANKING, and --submit prints the verdict with its exit code.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "engine/io/IoTestHelpers.h"
#include "platform/host/SubmissionQueue.h"
#include "server/LeaderboardRig.h"

using namespace leaderboard::test;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Counts the entries directly inside the folder. One that does not exist counts as empty: the
// error code makes the iterator start at its end instead of throwing, so polling may begin before
// the folder is there.
std::size_t filesIn(const fs::path& folder) {
    std::size_t count = 0;
    std::error_code ignored;
    for (auto it = fs::directory_iterator(folder, ignored); it != fs::directory_iterator(); ++it) ++count;
    return count;
}

// Polls until `done` holds (a failure after two minutes).
template <class Condition>
bool eventually(Condition done) {
    // The deadline is looked at only between calls of `done`, so a condition that already holds
    // returns without sleeping, and one that blocks can overrun the two minutes.
    const auto giveUp = std::chrono::steady_clock::now() + 120s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

struct Printed {
    int exitCode = -1;
    std::string out;
};

// The arguments pass through a shell, so callers put paths in single quotes. Standard error is
// dropped: `out` holds standard output alone.
Printed game(const std::string& arguments) {
    Printed printed;
    FILE* pipe = ::popen((std::string(STICKBRAWL_GAME_PROGRAM) + " " + arguments + " 2>/dev/null").c_str(), "r");
    char buffer[4096];
    // Read to the end before closing, or the program could be cut off while still writing.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) printed.out.append(buffer, n);
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not the exit code itself. An end by signal stays -1, which
    // matches neither the 0 nor the 1 the tests expect.
    printed.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return printed;
}

}  // namespace

// Each test has its own database and folder, so ranks start from an empty board. A server is a
// local of the test body and is gone before the database it uses.
class GameSubmissionTest : public ::testing::Test {
protected:
    PostgresCluster database;
    ink::test::TempFolder data;
};

TEST_F(GameSubmissionTest, ARunWaitsOnDiskWhileOfflineAndCountsOnceTheServerIsReached) {
    const RecordedRun& run = botSurvivalRun(3);
    const PlayerIdentity ann{"Ann", tokenNumber(1)};
    const fs::path outbox = data.path() / "leaderboard-outbox";
    {
        // Nothing listens on port 1.
        SubmissionQueue offline("http://127.0.0.1:1", ann, outbox);
        offline.submit(run.replay);
        ASSERT_TRUE(eventually([&] { return filesIn(outbox) == 1; }));
        EXPECT_FALSE(offline.snapshot().everRead);
    }
    // Counted again after the queue's destructor has run: shutting down must not drop the unsent
    // run.
    EXPECT_EQ(filesIn(outbox), 1u) << "the run is kept for the next launch";

    ServerProcess server(database.url(), {"--workers", "1"});
    ASSERT_TRUE(server.ready());
    // Nothing is submitted to this queue. The run can only come from the outbox it shares with the
    // first one.
    SubmissionQueue online("http://127.0.0.1:" + std::to_string(server.port()), ann, outbox);
    ASSERT_TRUE(eventually([&] { return !online.snapshot().lastVerdict.empty(); }));
    EXPECT_EQ(online.snapshot().lastVerdict, "RUN VERIFIED: SCORE " + std::to_string(run.score) + ", RANK 1");
    EXPECT_EQ(filesIn(outbox), 0u);
    // The boards may arrive after the verdict, so they are awaited separately. `everRead` is
    // tested first, so that at() is not asked for a board before any were read.
    ASSERT_TRUE(eventually([&] {
        const SubmissionQueue::Snapshot seen = online.snapshot();
        return seen.everRead && !seen.boards.at("survival1").best.empty();
    }));
    const SubmissionQueue::Snapshot seen = online.snapshot();
    EXPECT_TRUE(seen.reached);
    EXPECT_EQ(seen.boards.at("survival1").best[0].name, "Ann");
    ASSERT_TRUE(seen.boards.at("survival1").own);
    EXPECT_EQ(seen.boards.at("survival1").own->rank, 1);
    EXPECT_TRUE(seen.boards.at("classic").best.empty());
}

TEST_F(GameSubmissionTest, SubmitFromTheCommandLinePrintsTheVerdict) {
    const RecordedRun& run = botSurvivalRun(3);
    ServerProcess server(database.url(), {"--workers", "1"});
    ASSERT_TRUE(server.ready());
    const std::string file = data.write("run.replay", run.replay);
    const std::string copy = data.write("copy.replay", run.replay);
    const std::string cut = data.write("cut.replay", run.replay.substr(0, run.replay.size() / 2));
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    const std::string ann = "--data-dir '" + data / "ann" + "' ";

    Printed accepted = game(ann + "--submit '" + file + "' --leaderboard " + url + " --name Ann");
    EXPECT_EQ(accepted.exitCode, 0);
    EXPECT_EQ(accepted.out, "accepted: score " + std::to_string(run.score) + ", rank 1\n");
    // The server and the name are kept; the cut file is refused with its reason.
    Printed refused = game(ann + "--submit '" + cut + "'");
    EXPECT_EQ(refused.exitCode, 1);
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(refused.out.rfind("refused: ", 0), 0u) << refused.out;
    EXPECT_NE(refused.out.find("cut short"), std::string::npos) << refused.out;
    // Another player, another token: the name is not theirs.
    Printed taken = game("--data-dir '" + data / "bob" + "' --submit '" + copy + "' --leaderboard " + url + " --name ann");
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_EQ(taken.out, "refused: the name ann belongs to another player\n");
    // A refusal also exits with 1; the empty standard output is what tells an unreachable server
    // apart.
    Printed unreachable = game(ann + "--submit '" + file + "' --leaderboard http://127.0.0.1:1");
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_EQ(unreachable.out, "");
}
