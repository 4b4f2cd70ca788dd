/*
 * Checks how plain options are read, parted from their value by a space or an equals sign, and how
 * unusable ones are refused. parseCommandLine takes a list of arguments and returns the options
 * together with an error text, which is empty on success. The longer tests assert on that text
 * first, so a refused line is reported with its message and not as a row of wrong fields.
 */
#include "platform/launch/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption) {
    const auto r = parseCommandLine({"--headless", "--frames", "30", "--screenshot", "/tmp/a.png",
                                     "--window", "1136x640", "--data-dir", "d", "--resources", "r",
                                     "--seed", "42"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "/tmp/a.png");
    EXPECT_EQ(r.options.windowWidth, 1136);
    EXPECT_EQ(r.options.windowHeight, 640);
    EXPECT_EQ(r.options.dataDir, "d");
    EXPECT_EQ(r.options.resourcesDir, "r");
    EXPECT_EQ(r.options.seed, 42u);
}

TEST(CommandLine, TakesAValueAfterAnEqualsSignToo) {
    // The value keeps later equals signs, and an empty one, as in --data-dir=, is no error.
    const auto r = parseCommandLine({"--headless", "--frames=30", "--screenshot=/tmp/a=b.png", "--window=1136x640",
                                     "--seed=7", "--data-dir="});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.frames, 30);
    EXPECT_EQ(r.options.screenshot, "/tmp/a=b.png") << "only the first = parts the option from its value";
    EXPECT_EQ(r.options.windowWidth, 1136);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.dataDir, "");
    // A switch refuses a value, and an option refuses a bad one; find giving 0 means the message
    // starts with those words.
    EXPECT_EQ(parseCommandLine({"--headless=yes"}).error, "--headless takes no value");
    EXPECT_EQ(parseCommandLine({"--frames=x", "--headless"}).error.find("--frames wants"), 0u);
}

TEST(CommandLine, ReadsTheFlagsThatSayWhatTheGameIs) {
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
    EXPECT_TRUE(parseCommandLine({"--verbose"}).options.verbose);
    EXPECT_FALSE(parseCommandLine({}).options.verbose);
}

TEST(CommandLine, StartsStraightInAStage) {
    EXPECT_EQ(parseCommandLine({}).options.stage, 0) << "no stage: the main menu";
    // Without --mode a stage is played in mode 0; survival is mode 1.
    const auto classic = parseCommandLine({"--stage", "3"});
    ASSERT_EQ(classic.error, "");
    EXPECT_EQ(classic.options.stage, 3);
    EXPECT_EQ(classic.options.mode, 0);
    const auto survival = parseCommandLine({"--mode", "survival", "--stage", "1"});
    ASSERT_EQ(survival.error, "");
    EXPECT_EQ(survival.options.stage, 1);
    EXPECT_EQ(survival.options.mode, 1);
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    const struct {
        std::vector<std::string> arguments;
        // 2147483647 still fits a 32-bit int and is refused for being over 8192, while 99999999999
        // does not fit and gets the format complaint. 4294967296 is 2 to the 32nd, one more than a
        // 32-bit unsigned seed holds.
        const char* complaint;
    } cases[] = {
        {{"--bogus"}, "unknown option"},
        {{"--frames"}, "needs a value"},
        {{"--headless", "--frames", "0"}, "positive number"},
        {{"--headless", "--frames", "12x"}, "positive number"},
        {{"--window", "960"}, "WIDTHxHEIGHT"},
        {{"--window", "0x640"}, "WIDTHxHEIGHT"},
        {{"--window", "2147483647x1"}, "each from 1 to 8192"},
        {{"--window", "30000x20000"}, "each from 1 to 8192"},
        {{"--window", "8193x640"}, "each from 1 to 8192"},
        {{"--window", "99999999999x640"}, "WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--frames", "10"}, "need --headless"},
        {{"--stage", "0"}, "--stage wants"},
        {{"--stage", "two"}, "--stage wants"},
        {{"--stage", "1", "--mode", "arcade"}, "classic or survival"},
        {{"--mode", "survival"}, "--mode needs --stage"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.arguments);
        EXPECT_NE(r.error.find(c.complaint), std::string::npos) << c.arguments[0] << ": " << r.error;
    }
    // Both limits in one size: 8192 is the largest side and 1 the smallest.
    EXPECT_EQ(parseCommandLine({"--window", "8192x1"}).error, "") << "the largest side accepted";
}
