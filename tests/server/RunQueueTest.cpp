// The queue in PostgreSQL, shared by every server and worker process: fifty runs sent at once
// are each re-simulated exactly once, a worker killed in the middle of a run leaves it to
// another, and a second server on the same database serves the same boards.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include <pqxx/pqxx>

#include "server/LeaderboardRig.h"

using namespace leaderboard::test;
using namespace std::chrono_literals;

namespace {

// How a worker of process `pid` names itself in its claims: "host:pid:n".
bool claimedByProcess(const std::string& worker, pid_t pid) {
    // The colons on both sides keep one pid from matching inside another: ":12:" is not found in
    // "host:123:0".
    char mark[32];
    std::snprintf(mark, sizeof mark, ":%d:", static_cast<int>(pid));
    return worker.find(mark) != std::string::npos;
}

}  // namespace

class RunQueueTest : public ::testing::Test {
protected:
    // Every call opens its own connection and transaction, so a repeated query sees what the
    // servers have committed in the meantime.
    pqxx::result query(const std::string& sql) {
        pqxx::connection connection(database.url());
        pqxx::work work(connection);
        pqxx::result rows = work.exec(sql);
        work.commit();
        return rows;
    }

    // GoogleTest builds the fixture anew for each test, so each starts with an empty database and
    // may count run ids from 1. The servers are locals of the test body and are gone before the
    // cluster stops.
    PostgresCluster database;
};

TEST_F(RunQueueTest, FiftyRunsSentAtOnceFromTenPlayersAreEachReSimulatedExactlyOnce) {
    constexpr int kPlayers = 10, kRunsEach = 5;
    // Each player sends its own run five times: one counts, four are copies.
    std::vector<unsigned> seeds;
    for (int player = 0; player < kPlayers; ++player) seeds.push_back(100 + player);
    // Recorded before any sender starts, so the threads below find their runs in the map, which
    // has no lock, and add none to it.
    recordBotSurvivalRuns(seeds);
    // All fifty runs come from one address, so the limit per address is raised well above that.
    ServerProcess server(database.url(), {"--workers", "4", "--submits-per-address", "1000"});
    ASSERT_TRUE(server.ready());

    std::vector<std::thread> senders;
    // Sized in advance: each thread writes only its own element, and the vector never grows under
    // them.
    std::vector<Answer> answers(kPlayers * kRunsEach);
    for (int i = 0; i < kPlayers * kRunsEach; ++i) {
        senders.emplace_back([&, i] {
            httplib::Client client = server.client();
            // Sends 3, 13, 23, 33 and 43 are all player 3 with the run of seed 103, under the same
            // name and token.
            const int player = i % kPlayers;
            answers[i] = submitRun(client, botSurvivalRun(100 + player).replay, "Player " + std::to_string(player),
                                   tokenNumber(player));
        });
    }
    for (std::thread& sender : senders) sender.join();
    for (const Answer& answer : answers) ASSERT_EQ(answer.status, 202) << answer.body.dump();

    httplib::Client client = server.client();
    // The counts below hold only once every run has its verdict, so all fifty are waited for.
    for (int id = 1; id <= kPlayers * kRunsEach; ++id) verdictOf(client, id);
    // One row for each player. Which of the five copies is verified is left open, so only the
    // numbers are compared; highest and lowest attempts both at 1 mean that no run was taken up
    // twice.
    const pqxx::result runs = query(
        "SELECT name_key, count(*) FILTER (WHERE state = 'verified'), count(*) FILTER (WHERE state = 'refused'),"
        " max(attempts), min(attempts) FROM runs GROUP BY name_key ORDER BY name_key");
    ASSERT_EQ(runs.size(), std::size_t(kPlayers));
    for (const pqxx::row& player : runs) {
        SCOPED_TRACE(player[0].as<std::string>());
        EXPECT_EQ(player[1].as<int>(), 1);
        EXPECT_EQ(player[2].as<int>(), kRunsEach - 1);
        EXPECT_EQ(player[3].as<int>(), 1);
        EXPECT_EQ(player[4].as<int>(), 1);
    }
    Answer board = getJson(client, "/api/scores?board=survival1");
    ASSERT_EQ(board.body["scores"].size(), std::size_t(kPlayers));
    for (int player = 0; player < kPlayers; ++player) {
        bool listed = false;
        // Looks for each player anywhere on the board, as the order depends on the scores the bot
        // reached.
        for (const auto& entry : board.body["scores"])
            listed |= entry["name"] == "Player " + std::to_string(player) &&
                      entry["score"] == botSurvivalRun(100 + player).score;
        EXPECT_TRUE(listed) << "Player " << player << " with " << botSurvivalRun(100 + player).score;
    }
}

TEST_F(RunQueueTest, AWorkerKilledInTheMiddleOfARunLeavesItToAnother) {
    const RecordedRun& run = botSurvivalRun(3);
    // This server takes runs in but has no workers, so only the doomed process can claim the run.
    ServerProcess front(database.url(), {"--workers", "0"});
    ASSERT_TRUE(front.ready());
    auto doomed = std::make_unique<ServerProcess>(database.url(),
                                                  std::vector<std::string>{"--worker-only", "--claim-seconds", "2"});
    ASSERT_TRUE(doomed->ready());
    httplib::Client client = front.client();
    const std::int64_t id = submitRun(client, run.replay, "Ann", tokenNumber(1)).body["id"];

    // Killed, with the re-simulation it started, as soon as it has claimed the run.
    const std::string claimedBy = "SELECT claimed_by FROM runs WHERE id = " + std::to_string(id) + " AND state = 'claimed'";
    // Asks every 2 milliseconds to catch the run while it is still claimed, and stops after a
    // minute so that a worker that never claims fails the test instead of hanging it.
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (query(claimedBy).empty() && std::chrono::steady_clock::now() < giveUp) std::this_thread::sleep_for(2ms);
    const pqxx::result claim = query(claimedBy);
    ASSERT_EQ(claim.size(), 1u) << "the worker never claimed the run";
    EXPECT_TRUE(claimedByProcess(claim[0][0].as<std::string>(), doomed->pid()));
    doomed->killHard();
    // The run must still be claimed after the kill. Had the worker finished first, no run would be
    // left over and the rest would prove nothing.
    ASSERT_EQ(query(claimedBy).size(), 1u) << "the worker finished before it was killed";

    // Started only after the kill, so the first claim cannot have been its own.
    ServerProcess heir(database.url(), {"--worker-only"});
    ASSERT_TRUE(heir.ready());
    const nlohmann::json verdict = verdictOf(client, id);
    EXPECT_EQ(verdict["state"], "verified") << verdict.dump();
    EXPECT_EQ(verdict["score"], run.score);
    const pqxx::result done = query("SELECT attempts, claimed_by FROM runs WHERE id = " + std::to_string(id));
    // One attempt by the killed worker and one by its heir, whose pid is now in the claim.
    EXPECT_EQ(done[0][0].as<int>(), 2);
    EXPECT_TRUE(claimedByProcess(done[0][1].as<std::string>(), heir.pid()));
}

TEST_F(RunQueueTest, ASecondServerOnTheSameDatabaseServesTheSameBoards) {
    const RecordedRun& run = botSurvivalRun(3);
    ServerProcess first(database.url(), {"--workers", "1"});
    ServerProcess second(database.url(), {"--workers", "0"});
    ASSERT_TRUE(first.ready());
    ASSERT_TRUE(second.ready());
    httplib::Client one = first.client(), other = second.client();

    // Sent to the one without workers, verified by the other's.
    const std::int64_t id = submitRun(other, run.replay, "Ann", tokenNumber(1)).body["id"];
    EXPECT_EQ(verdictOf(other, id)["state"], "verified");
    for (const char* board : {"survival1", "survival2", "classic"}) {
        const std::string path = std::string("/api/scores?board=") + board;
        // Equal answers alone could also come from two empty boards, so the score is checked after
        // the loop as well.
        EXPECT_EQ(getJson(one, path).body, getJson(other, path).body) << board;
    }
    EXPECT_EQ(getJson(one, "/api/scores?board=survival1").body["scores"][0]["score"], run.score);
    const httplib::Result page = one.Get("/"), samePage = other.Get("/");
    // Both requests must have been answered before their bodies are read through the pointers.
    ASSERT_TRUE(page && samePage);
    EXPECT_EQ(page->body, samePage->body);
}
