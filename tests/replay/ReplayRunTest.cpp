// Replays as a player makes and plays them: one run of the game records, another, fresh process
// plays the files back. Whatever a stage depends on beyond its recorded input and starting point
// (the clock, a random source, memory layout, anything left over from an earlier stage) would
// show here as a different state or end panel.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameVersion.h"
#include "engine/io/IoTestHelpers.h"
#include "support/GameProgram.h"
#include "replay/Fnv64.h"
#include "replay/StageDigest.h"

namespace fs = std::filesystem;

namespace {

using test_support::GameRun;
using test_support::runGame;

std::string readFile(const fs::path& path) { return test_support::readWholeFile(path); }

// Binary mode keeps the bytes exactly as given, which matters for files whose checksum covers
// them. The temporary stream closes at the end of the statement, so the file is complete before a
// game is started on it.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Gives the matching lines whole, in the order they appear and without their newlines. With no
// match the result is empty, so the tests can count lines by its size as well as compare their
// text.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(start)) found.push_back(line);
    return found;
}

// `text` with its checksum made good again, as an editor who knew the format would leave it.
std::string resealed(std::string text) {
    // Searching from the end finds the closing checksum line even if the same letters occur
    // earlier in the text. What is kept runs up to and including the newline before that line.
    text = text.substr(0, text.rfind("sum "));
    // The digest is taken over the text without its checksum line, so the line must be cut off
    // first. Hashing the old line too would give a sum that does not match.
    return text + "sum " + digestText(Fnv64::of(text)) + "\n";
}

}  // namespace

// Runs of the game in a folder of their own.
class ReplayRunTest : public ::testing::Test {
protected:
    // Extra options go after the fixed ones, so a test can add a frame limit, a window size or a
    // screenshot without repeating the common part.
    static GameRun replayIn(const fs::path& where, const fs::path& replayFile, const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments = {"--replay", replayFile.string(), "--headless"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return runGame(where, arguments);
    }

    // GoogleTest builds a new fixture object for each test, so this folder starts out fresh for
    // each one and files of the same name in two tests cannot meet.
    ink::test::TempFolder here;
};

// One autoplayed run of stages 1 to 3, recorded, shared by the tests.
class AutoplayReplayTest : public ReplayRunTest {
protected:
    static constexpr const char* kStages = "1-3";

    // Runs once, before the first test of the suite, since playing three stages twice for each
    // test would be slow. Nothing is asserted here; the tests that use the recording begin by
    // checking its exit code.
    static void SetUpTestSuite() {
        folder = new ink::test::TempFolder();
        // The two runs differ only in --record, with the same stages and the same seed, so a
        // difference in their output can only come from recording or from something the seed does
        // not fix.
        plain = runGame(folder->path(), {"--autoplay", kStages, "--seed", "1"});
        recorded = runGame(folder->path(), {"--autoplay", kStages, "--seed", "1", "--record", file(1).string()});
    }
    static void TearDownTestSuite() {
        delete folder;
        folder = nullptr;
    }

    // The recording of stage `stage`: the first file, then the numbered ones beside it.
    static fs::path file(int stage) {
        // Only the first name is passed to --record; the game derives the others from it. So stage
        // 1 is run.replay, stage 2 is run-2.replay and stage 3 is run-3.replay.
        return folder->path() / (stage == 1 ? std::string("run.replay") : "run-" + std::to_string(stage) + ".replay");
    }
    // Replays run in the folder the whole suite shares, so files a test adds there need names that
    // do not collide with the recordings.
    static GameRun replay(const fs::path& replayFile, const std::vector<std::string>& more = {}) {
        return replayIn(folder->path(), replayFile, more);
    }

    // Static because SetUpTestSuite is, and a pointer so that the folder exists only from the
    // suite's set-up to its tear-down.
    static inline ink::test::TempFolder* folder = nullptr;
    static inline GameRun plain, recorded;
};

TEST_F(AutoplayReplayTest, TheAutoplayersStagesReplayToTheSameStateAndEndPanel) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // Only standard output is compared. The recorder reports on standard error, which is where the
    // state lines below are read from.
    EXPECT_EQ(recorded.out, plain.out) << "recording a run changes nothing in it";
    // The recorder's word on each stage as its end panel showed.
    const std::vector<std::string> endings = linesStartingWith(recorded.err, "state ");
    // This has to stop the test on failure, because the loop indexes the list by stage number less
    // one.
    ASSERT_EQ(endings.size(), 3u) << recorded.err;
    for (int stage = 1; stage <= 3; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(fs::exists(file(stage)));
        const fs::path screenshot = folder->path() / ("end-" + std::to_string(stage) + ".png");
        const GameRun played = replay(file(stage), {"--screenshot", screenshot.string()});
        EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
        EXPECT_EQ(linesStartingWith(played.out, "stage " + std::to_string(stage) + " cleared in frame").size(), 1u)
            << played.out;
        // The newline is part of the match, so a replay that only got partway and says "as
        // recorded so far" does not pass.
        EXPECT_NE(played.out.find(", as recorded\n"), std::string::npos) << played.out;
        // Comparing with a list of one checks two things together: exactly one state line was
        // printed, and it equals the recorder's line for that stage. Stage 2, for example, is held
        // against endings[1].
        EXPECT_EQ(linesStartingWith(played.out, "state "), std::vector<std::string>{endings[stage - 1]});
        EXPECT_TRUE(fs::exists(screenshot));
    }
}

TEST_F(AutoplayReplayTest, AFileCutShortEditedOrOfAnotherVersionIsRefusedBeforeAnythingPlays) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string text = readFile(file(2));
    std::string edited = text;
    // The searched text is seven characters long, newline included, so adding 7 lands on the first
    // character after "input ". The newline makes sure the match is at the start of a line.
    const std::size_t input = edited.find("\ninput ") + 7;
    // A 9 becomes 8 and anything else becomes 9, so the character always changes while the length
    // stays the same. The checksum is left as it was, which is what this case needs.
    edited[input] = edited[input] == '9' ? '8' : '9';
    std::string version = text;
    const std::string ours = "version " + std::string(gameVersion());
    version.replace(version.find(ours), ours.size(), "version 9.3");

    // Each text should fail for one reason only. The version case is resealed so that it gets past
    // the checksum and is refused for its version, while the edited one must not be resealed.
    const struct {
        const char* name;
        std::string text;
        std::string problem;
    } cases[] = {
        {"cut", text.substr(0, text.size() * 2 / 3), "it is cut short: it does not end with its checksum"},
        {"edited", edited, "it has been edited or damaged: its contents do not match its checksum"},
        {"newer", resealed(version), "it was recorded by Stickbrawl 9.3, and this is Stickbrawl " + std::string(gameVersion())},
        {"empty", "", "it is not a Stickbrawl replay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = folder->path() / (std::string(c.name) + ".replay");
        writeFile(bad, c.text);
        const GameRun refused = replay(bad);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("stickbrawl: cannot replay " + bad.string() + ": " + c.problem), std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.out, "") << "nothing of it was played";
    }
    const GameRun missing = replay(folder->path() / "never-recorded.replay");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("never-recorded.replay: no such file"), std::string::npos) << missing.err;
}

TEST_F(AutoplayReplayTest, WhatCannotBeReplayedEndsTheRunWithWhatItIs) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const std::string text = readFile(file(2));
    std::string noStage = text;
    // The count 15 is the length of "stage 2 classic", so exactly that phrase is replaced, though
    // the new one is a character longer.
    noStage.replace(noStage.find("stage 2 classic"), 15, "stage 41 classic");
    // Sent to the background in frame 300 and back only in frame 301, which it never reaches.
    std::string stalled = text;
    // The inner search finds the checkpoint of frame 300 and the outer one the first input line
    // after it. Adding 1 steps past the newline, so the new lines go in just before that input and
    // the frames stay in order.
    stalled.insert(stalled.find("\ninput ", stalled.find("\ncheckpoint 300 ")) + 1,
                   "input 300 hidden\ninput 301 shown\n");
    // Both texts are resealed so that they load and fail only once played. The limit of 2000
    // frames lies far beyond frame 300, so it is not what ends the stalled replay.
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> more;
        const char* said;
    } cases[] = {
        {"a stage there is not", resealed(noStage), {}, "stage 41 was never built, so nothing was replayed\n"},
        {"a game left in the background", resealed(stalled), {"--frames", "2000"},
         "the replay left the recording at frame 300: the game went to the background there, and the recording's "
         "next input is for frame 301, which a game in the background never reaches\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path bad = folder->path() / (std::string(c.name) + ".replay");
        writeFile(bad, c.text);
        const GameRun played = replay(bad, c.more);
        EXPECT_EQ(played.exitCode, 1);
        // These files are accepted, so the explanation is looked for on standard output, unlike
        // the refusals, which go to standard error.
        EXPECT_NE(played.out.find(c.said), std::string::npos) << played.out << played.err;
        EXPECT_EQ(played.out.find("as recorded so far"), std::string::npos) << played.out;
    }
    // Neither a pipe nor a device is read: both would keep the game waiting for ever.
    const fs::path pipe = folder->path() / "pipe.replay";
    // Opening a pipe for reading waits until something opens it for writing, which nothing here
    // does, and /dev/zero never comes to an end. The game therefore has to look at the kind of
    // file before reading it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& notAFile : {pipe, fs::path("/dev/zero")}) {
        SCOPED_TRACE(notAFile);
        const GameRun refused = replay(notAFile);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("stickbrawl: cannot replay " + notAFile.string() + ": it is not a regular file"),
                  std::string::npos)
            << refused.err;
    }
}

TEST_F(AutoplayReplayTest, AReplayStoppedEarlyIsTheRecordingSoFar) {
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const fs::path screenshot = folder->path() / "frame-600.png";
    // Stopping at a requested frame counts as success, so the exit code is 0 even though the stage
    // is unfinished.
    const GameRun played = replay(file(3), {"--frames", "600", "--screenshot", screenshot.string()});
    EXPECT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.out.find("the replay stopped at frame 600 of "), std::string::npos) << played.out;
    EXPECT_TRUE(fs::exists(screenshot));
}

TEST_F(ReplayRunTest, AStagePlayedByTwoReplaysToTheSameStateAndEndPanel) {
    const fs::path first = here.path() / "two.replay", second = here.path() / "two-2.replay";
    const GameRun run = runGame(here.path(), {"--autoplay", "1-2", "--players", "2", "--seed", "1", "--record",
                                              first.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> endings = linesStartingWith(run.err, "state ");
    ASSERT_EQ(endings.size(), 2u) << run.err;
    // The second stage begins with both slots saved and both heroes upgraded on their turns.
    EXPECT_NE(readFile(second).find("\npartner 1\npartner-stored "), std::string::npos);
    // The second file is played by itself, without the first stage before it, so its starting
    // point has to come from the file.
    const GameRun played = replayIn(here.path(), second);
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    EXPECT_NE(played.out.find("stage 2 cleared in frame"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find(", as recorded\n"), std::string::npos) << played.out;
    EXPECT_EQ(linesStartingWith(played.out, "state "), std::vector<std::string>{endings[1]});
}

TEST_F(ReplayRunTest, AStageTheRunEndsInIsRecordedAsFarAsItWent) {
    const fs::path cutOff = here.path() / "cut-off.replay";
    // With no autoplayer, the frame limit ends the run while stage 2 is still going, so the
    // recording has to be closed without an end panel.
    const GameRun run = runGame(here.path(), {"--stage", "2", "--headless", "--frames", "400", "--seed", "4",
                                              "--data-dir", (here.path() / "data").string(), "--record", cutOff.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("Recorded stage 2 into " + cutOff.string() + ": left in frame "), std::string::npos)
        << run.err;
    const GameRun played = replayIn(here.path(), cutOff);
    EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
    EXPECT_EQ(linesStartingWith(played.out, "stage 2 left in frame").size(), 1u) << played.out;
}

// The stage is laid out for the screen's width, so a stage played on a wide screen plays
// differently on a narrow one: the replay keeps the width it was played on.
TEST_F(ReplayRunTest, AStagePlayedOnAWideScreenReplaysOnAnyWindow) {
    const fs::path wide = here.path() / "wide.replay";
    const GameRun run = runGame(here.path(), {"--stage", "3", "--headless", "--frames", "400", "--window", "1136x640",
                                              "--seed", "3", "--data-dir", (here.path() / "data").string(),
                                              "--record", wide.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The empty entry means no --window option at all, the second is narrower than the recording
    // and the third is the size it was made in.
    for (const std::string window : {"", "960x640", "1136x640"}) {
        SCOPED_TRACE(window);
        const fs::path shot = here.path() / ("wide-" + window + ".png");
        std::vector<std::string> more = {"--screenshot", shot.string()};
        if (!window.empty()) more.insert(more.end(), {"--window", window});
        const GameRun played = replayIn(here.path(), wide, more);
        EXPECT_EQ(played.exitCode, 0) << played.out << played.err;
        EXPECT_NE(played.out.find("stage 3 left in frame"), std::string::npos) << played.out;
    }
}

TEST_F(ReplayRunTest, AReplayThatCannotBeWrittenFailsTheRun) {
    // The parent folder is never created, so opening the file for writing must fail.
    const fs::path nowhere = here.path() / "no-such-folder" / "run.replay";
    const GameRun run = runGame(here.path(), {"--stage", "2", "--headless", "--frames", "100", "--data-dir",
                                              (here.path() / "data").string(), "--record", nowhere.string()});
    // The stage itself can be played, but a lost recording still has to show in the exit code, or
    // a script would take the run for a success.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("stickbrawl: a replay could not be written: cannot write " + nowhere.string()),
              std::string::npos)
        << run.err;
}
