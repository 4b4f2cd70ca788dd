/*
 * Checks how parseCommandLine() turns the --autoplay argument into a first and last stage, and
 * which values and combinations it turns down. A good line comes back with an empty error and
 * filled options; a bad one comes back with a message.
 */
#include <gtest/gtest.h>

#include "platform/launch/CommandLine.h"

TEST(AutoplayerCommandLine, ReadsTheStagesToPlay) {
    // A single number is a range of one stage: "3" gives first 3 and last 3.
    const struct {
        const char* range;
        int first, last;
    } cases[] = {{"1-6", 1, 6}, {"3", 3, 3}, {"20-20", 20, 20}};
    for (const auto& c : cases) {
        const auto r = parseCommandLine({"--autoplay", c.range, "--seed", "1"});
        ASSERT_EQ(r.error, "") << c.range;
        EXPECT_EQ(r.options.autoplayFirst, c.first) << c.range;
        EXPECT_EQ(r.options.autoplayLast, c.last) << c.range;
    }
    // Zero can stand for no autoplay because it is not a playable stage: "0-3" is refused below.
    EXPECT_EQ(parseCommandLine({}).options.autoplayFirst, 0) << "no autoplay unless asked";
}

TEST(AutoplayerCommandLine, RejectsWhatItCannotPlay) {
    const struct {
        std::vector<std::string> arguments;
        // A fragment looked for inside the error, so the rest of the message may be reworded
        // freely.
        const char* complaint;
    } cases[] = {
        {{"--autoplay"}, "needs a value"},
        {{"--autoplay", "6-1"}, "FIRST-LAST"},
        {{"--autoplay", "0-3"}, "FIRST-LAST"},
        {{"--autoplay", "1-"}, "FIRST-LAST"},
        {{"--autoplay", "-3"}, "FIRST-LAST"},
        {{"--autoplay", "one"}, "FIRST-LAST"},
        {{"--autoplay", "1-6", "--stage", "2"}, "exclude each other"},
        {{"--autoplay", "1-6", "--headless", "--frames", "180"}, "no --frames or --screenshot"},
        {{"--autoplay", "1-6", "--headless", "--screenshot", "a.png"}, "no --frames or --screenshot"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.arguments);
        // The last argument names the row in a failure, since the first is --autoplay throughout.
        EXPECT_NE(r.error.find(c.complaint), std::string::npos) << c.arguments.back() << ": " << r.error;
    }
}
