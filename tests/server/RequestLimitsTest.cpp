// What the server refuses before anything is stored: bodies over the limit, names that are not
// names or belong to someone else, and more requests or runs a minute than one sender may send.

#include <gtest/gtest.h>

#include "server/LeaderboardRig.h"

using namespace leaderboard::test;

class RequestLimitsTest : public ::testing::Test {
protected:
    PostgresCluster database;
};

TEST_F(RequestLimitsTest, BadSubmissionsAreRefusedWithTheirStatus) {
    ServerProcess server(database.url(), {"--workers", "0"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();
    const std::string replay = "stickbrawl replay 1\n";
    EXPECT_EQ(submitRun(client, replay, "Ann", tokenNumber(1)).status, 202);

    const struct {
        const char* what;
        std::string body, name, token;
        int status;
    } cases[] = {
        {"a file over a megabyte", std::string((1 << 20) + 1, 'x'), "Ann", tokenNumber(1), 413},
        {"no file", "", "Ann", tokenNumber(1), 400},
        {"no name", replay, "", tokenNumber(1), 400},
        {"a name of 17 characters", replay, "abcdefghijklmnopq", tokenNumber(1), 400},
        {"markup in the name", replay, "<b>Ann</b>", tokenNumber(1), 400},
        {"a quote in the name", replay, "Ann'; DROP TABLE runs; --", tokenNumber(1), 400},
        {"a token that is not one", replay, "Ann", "letmein", 400},
        {"Ann's name with another token", replay, "ANN", tokenNumber(2), 403},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        Answer answer = submitRun(client, bad.body, bad.name, bad.token);
        EXPECT_EQ(answer.status, bad.status) << answer.body.dump();
        if (answer.status != 413) {
            EXPECT_TRUE(answer.body.contains("error")) << answer.body.dump();
        }
    }
    // Names with every allowed kind of character are fine.
    EXPECT_EQ(submitRun(client, replay, "Bo-b_2 x", tokenNumber(3)).status, 202);
    EXPECT_EQ(getJson(client, "/api/scores?board=survival3").status, 400);
    EXPECT_EQ(getJson(client, "/api/runs/999").status, 404);
    EXPECT_EQ(getJson(client, "/api/runs/1;drop").status, 404);
    // Refused runs' files are nobody's to fetch, and queued ones are not proven yet.
    EXPECT_EQ(getJson(client, "/api/runs/1/replay").status, 404);
}

TEST_F(RequestLimitsTest, TooManyRunsOrRequestsInAMinuteAreRefusedWith429) {
    ServerProcess server(database.url(),
                         {"--workers", "0", "--submits-per-token", "3", "--submits-per-address", "5",
                          "--requests-per-minute", "7"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();
    const std::string replay = "stickbrawl replay 1\n";
    for (int i = 0; i < 3; ++i) EXPECT_EQ(submitRun(client, replay, "Ann", tokenNumber(1)).status, 202);
    EXPECT_EQ(submitRun(client, replay, "Ann", tokenNumber(1)).status, 429) << "the token's fourth run";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(submitRun(client, replay, "Bob", tokenNumber(2)).status, 202);
    EXPECT_EQ(submitRun(client, replay, "Cy", tokenNumber(3)).status, 429) << "the address's sixth run";
    // Seven requests so far, of any kind: the eighth waits a minute.
    const httplib::Result refused = client.Get("/");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 429);
    EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
}
