// --record and --replay on the command line, and what they may not go with.
#include <gtest/gtest.h>

#include "platform/launch/CommandLine.h"

// Recording goes with a stage, with the autoplayer or with neither, and the file name must come
// through unchanged each time.
TEST(ReplayCommandLine, RecordsFromAStageTheMenusOrTheAutoplayer) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--record", "run.replay"}, {"--stage", "2", "--record", "run.replay"},
          {"--autoplay", "1-3", "--record", "run.replay"}}) {
        const auto r = parseCommandLine(arguments);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.recordFile, "run.replay");
    }
}

// The same replay is accepted with a window and without one; the headless form adds a frame count,
// which must arrive as the number 600, and a screenshot.
TEST(ReplayCommandLine, ReplaysInAWindowOrHeadlessToAFrame) {
    const auto windowed = parseCommandLine({"--replay", "run.replay"});
    ASSERT_EQ(windowed.error, "");
    EXPECT_EQ(windowed.options.replayFile, "run.replay");
    const auto headless = parseCommandLine({"--replay", "run.replay", "--headless", "--frames", "600", "--screenshot", "a.png"});
    ASSERT_EQ(headless.error, "");
    EXPECT_EQ(headless.options.frames, 600);
}

// Each of --stage, --autoplay and --record is refused beside --replay, all with the same
// explanation.
TEST(ReplayCommandLine, AReplayBringsItsOwnStageAndRecordsNothing) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--replay", "a.replay", "--stage", "1"}, {"--replay", "a.replay", "--autoplay", "1-2"},
          {"--replay", "a.replay", "--record", "b.replay"}}) {
        // Only part of the message is looked for, so the text around it may change; find gives
        // npos when the part is absent, which also catches an empty error.
        EXPECT_NE(parseCommandLine(arguments).error.find("--replay plays the stage it recorded"), std::string::npos);
    }
    // With the value missing at the end of the line, the error names the option concerned, and
    // here the full text must match.
    EXPECT_EQ(parseCommandLine({"--replay"}).error, "--replay needs a value");
    EXPECT_EQ(parseCommandLine({"--record"}).error, "--record needs a value");
}
