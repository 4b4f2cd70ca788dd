// A run counts only as the server's own re-simulation plays it: the bot's survival run counts
// with the score the game showed, and every way of dressing a run up is refused with its reason.

#include <gtest/gtest.h>

#include <sstream>

#include "data/CharacterData.h"
#include "server/LeaderboardRig.h"

using namespace leaderboard::test;

namespace {

// The file's lines from the first that starts with `start` to the last that does.
std::pair<std::size_t, std::size_t> spanOfLines(const std::string& text, const std::string& start) {
    const std::size_t first = text.find("\n" + start) + 1;
    const std::size_t last = text.rfind("\n" + start) + 1;
    return {first, text.find('\n', last) + 1};
}

std::string withScore(const std::string& replay, std::int64_t score) {
    const std::size_t at = replay.find(" score=") + 7;
    const std::size_t end = replay.find(' ', at);
    return resealed(replay.substr(0, at) + std::to_string(score) + replay.substr(end));
}

// The middle third of the recorded input dropped, as if the player had done nothing then.
std::string withInputsDropped(const std::string& replay, std::uint32_t& firstDroppedFrame) {
    const auto [begin, end] = spanOfLines(replay, "input ");
    std::vector<std::string> lines;
    std::istringstream in(replay.substr(begin, end - begin));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string kept;
    const std::size_t from = lines.size() / 3, to = 2 * lines.size() / 3;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (i < from || i >= to) kept += lines[i] + "\n";
    firstDroppedFrame = std::stoul(lines[from].substr(6));
    return resealed(replay.substr(0, begin) + kept + replay.substr(end));
}

// The "screen" line as `line`; empty: none, as in a file from before the game kept it.
std::string withScreenLine(const std::string& replay, const std::string& line) {
    const std::size_t at = replay.find("\nscreen ") + 1;
    const std::size_t end = replay.find('\n', at) + 1;
    return resealed(replay.substr(0, at) + (line.empty() ? "" : line + "\n") + replay.substr(end));
}

std::string withVersion(const std::string& replay, const std::string& version) {
    const std::size_t at = replay.find("version ") + 8;
    return resealed(replay.substr(0, at) + version + replay.substr(replay.find('\n', at)));
}

}  // namespace

class RunVerificationTest : public ::testing::Test {
protected:
    PostgresCluster database;
};

TEST_F(RunVerificationTest, TheBotsSurvivalRunCountsWithTheScoreTheGameShowed) {
    const RecordedRun& run = botSurvivalRun(3);
    ServerProcess server(database.url(), {"--workers", "2"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();

    Answer submitted = submitRun(client, run.replay, "Ann", tokenNumber(1));
    ASSERT_EQ(submitted.status, 202) << submitted.body.dump();
    const std::int64_t id = submitted.body["id"];
    const nlohmann::json verdict = verdictOf(client, id);
    EXPECT_EQ(verdict["state"], "verified") << verdict.dump();
    EXPECT_EQ(verdict["score"], run.score);
    EXPECT_EQ(verdict["wave"], run.wave);
    EXPECT_EQ(verdict["board"], "survival1");
    EXPECT_EQ(verdict["rank"], 1);

    Answer board = getJson(client, "/api/scores?board=survival1&name=ann");
    ASSERT_EQ(board.status, 200);
    ASSERT_EQ(board.body["scores"].size(), 1u);
    EXPECT_EQ(board.body["scores"][0]["name"], "Ann");
    EXPECT_EQ(board.body["scores"][0]["score"], run.score);
    EXPECT_EQ(board.body["you"]["rank"], 1);
    EXPECT_TRUE(getJson(client, "/api/scores?board=classic").body["scores"].empty());

    // Anyone can fetch the proven run to watch it.
    const httplib::Result file = client.Get(("/api/runs/" + std::to_string(id) + "/replay").c_str());
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, run.replay);
}

// Older files name no screen: the narrow one is tried, then the wide one.
TEST_F(RunVerificationTest, AFileWithoutItsScreenLineStillCounts) {
    const RecordedRun& run = botSurvivalRun(3);
    ASSERT_NE(run.replay.find("\nscreen 480 320\n"), std::string::npos);
    ServerProcess server(database.url(), {"--workers", "1"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();
    Answer submitted = submitRun(client, withScreenLine(run.replay, ""), "Ann", tokenNumber(1));
    ASSERT_EQ(submitted.status, 202) << submitted.body.dump();
    const nlohmann::json verdict = verdictOf(client, submitted.body["id"]);
    EXPECT_EQ(verdict["state"], "verified") << verdict.dump();
    EXPECT_EQ(verdict["score"], run.score);
}

TEST_F(RunVerificationTest, RunsThatAreNotWhatTheGamePlaysAreRefusedWithTheReason) {
    const RecordedRun& run = botSurvivalRun(3);
    std::uint32_t firstDropped = 0;
    const std::string inputsEdited = withInputsDropped(run.replay, firstDropped);
    const struct {
        const char* what;
        std::string replay;
        std::string reason;
        std::uint32_t divergedNoEarlierThan = 0;
    } cases[] = {
        {"its score raised, its checksum made good", withScore(run.replay, run.score * 10),
         "its figures are not the game's: the stage scores " + std::to_string(run.score) + ", the file says " +
             std::to_string(run.score * 10)},
        {"a third of its input dropped", inputsEdited, "diverged at frame ", firstDropped},
        // Played where the file says, and only there: the wide screen it claims is not where it
        // was played, though the narrow one would have matched.
        {"its screen line made wide", withScreenLine(run.replay, "screen 568 320"), "diverged at frame "},
        {"cut off half way", run.replay.substr(0, run.replay.size() / 2), "cut short"},
        {"its slot given the power of a finished game",
         withSlotEdited(run.replay, [](CharacterData& slot) { slot.power = 9999; }),
         "its slot is not one the game makes: its power of 9999 is more than its level 1 and its experience give"},
        {"from another game version", withVersion(run.replay, "0.0.9"), "0.0.9"},
        {"not a replay", "hello", "not a Stickbrawl replay"},
    };
    ServerProcess server(database.url(), {"--workers", "2"});
    ASSERT_TRUE(server.ready());
    httplib::Client client = server.client();
    for (const auto& edited : cases) {
        SCOPED_TRACE(edited.what);
        Answer submitted = submitRun(client, edited.replay, "Mallory", tokenNumber(2));
        ASSERT_EQ(submitted.status, 202) << submitted.body.dump();
        const nlohmann::json verdict = verdictOf(client, submitted.body["id"]);
        EXPECT_EQ(verdict["state"], "refused") << verdict.dump();
        const std::string reason = verdict.value("reason", "");
        EXPECT_NE(reason.find(edited.reason), std::string::npos) << reason;
        if (reason.starts_with("diverged at frame ")) {
            EXPECT_GE(std::stoul(reason.substr(18)), edited.divergedNoEarlierThan);
        }
    }
    EXPECT_TRUE(getJson(client, "/api/scores?board=survival1").body["scores"].empty());

    // The honest file, sent by two players: the first counts, the second only copied it.
    Answer first = submitRun(client, run.replay, "Ann", tokenNumber(1));
    EXPECT_EQ(verdictOf(client, first.body["id"])["state"], "verified");
    Answer copy = submitRun(client, run.replay, "Mallory", tokenNumber(2));
    const nlohmann::json copied = verdictOf(client, copy.body["id"]);
    EXPECT_EQ(copied["state"], "refused");
    EXPECT_EQ(copied["reason"], "this play was already submitted: it counts as run " +
                                    std::to_string(first.body["id"].get<std::int64_t>()));
}
