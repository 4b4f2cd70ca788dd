/*
 * Checks how the command line turns --autoplay and its companions into options for a run without a
 * player. Good lines go through parseCommandLine and are compared field by field; bad ones have to
 * come back with a message naming the problem. A run is either a span of stages or a survival map,
 * with 0 marking the kind that was not asked for.
 */
#include <gtest/gtest.h>

#include "platform/launch/CommandLine.h"

TEST(AutoplayerCommandLine, ReadsTheStagesToPlay) {
    const struct {
        const char* range;
        // A single number is a range of one: 3 gives first 3 and last 3.
        int first, last;
    } cases[] = {{"1-6", 1, 6}, {"3", 3, 3}, {"20-20", 20, 20}};
    for (const auto& c : cases) {
        const auto r = parseCommandLine({"--autoplay", c.range, "--seed", "1"});
        ASSERT_EQ(r.error, "") << c.range;
        EXPECT_EQ(r.options.autoplayFirst, c.first) << c.range;
        EXPECT_EQ(r.options.autoplayLast, c.last) << c.range;
    }
    EXPECT_EQ(parseCommandLine({}).options.autoplayFirst, 0) << "no autoplay unless asked";
    // The last one given is played, whichever kind came first.
    const auto survivalThenStages = parseCommandLine({"--autoplay", "survival1", "--autoplay", "2-4"}).options;
    // A later --autoplay has to clear the other kind as well as set its own, or both would be
    // asked for at once.
    EXPECT_EQ(survivalThenStages.autoplaySurvival, 0);
    EXPECT_EQ(survivalThenStages.autoplayLast, 4);
    const auto stagesThenSurvival = parseCommandLine({"--autoplay", "2-4", "--autoplay", "survival2"}).options;
    EXPECT_EQ(stagesThenSurvival.autoplaySurvival, 2);
    EXPECT_EQ(stagesThenSurvival.autoplayFirst, 0);
}

TEST(AutoplayerCommandLine, ReadsTheSurvivalMapAndTheDifficulty) {
    const struct {
        std::vector<std::string> arguments;
        int survival;
        Difficulty difficulty;
        // Rows that leave out the hero expect 0, which is also what ryan gives; slash gives 1.
        // Without a difficulty, medium is expected.
        int hero = 0;
    } cases[] = {
        {{"--autoplay", "survival1"}, 1, Difficulty::Medium},
        {{"--autoplay", "survival2", "--difficulty", "hard"}, 2, Difficulty::Hard},
        {{"--difficulty", "easy", "--autoplay", "1-40"}, 0, Difficulty::Easy},
        {{"--autoplay", "1-40", "--difficulty", "medium", "--hero", "slash"}, 0, Difficulty::Medium, 1},
        {{"--hero", "ryan", "--autoplay", "survival2"}, 2, Difficulty::Medium, 0},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.arguments);
        ASSERT_EQ(r.error, "") << c.arguments[1];
        EXPECT_TRUE(r.options.autoplays());
        EXPECT_EQ(r.options.autoplaySurvival, c.survival) << c.arguments[1];
        EXPECT_EQ(r.options.difficulty, c.difficulty) << c.arguments[1];
        EXPECT_EQ(r.options.hero, c.hero) << c.arguments[1];
    }
}

TEST(AutoplayerCommandLine, RejectsWhatItCannotPlay) {
    const struct {
        std::vector<std::string> arguments;
        // Just a part of the message, so its wording can change around it. The rows with --frames
        // and --screenshot also pass --headless, which --frames needs, so that the complaint is
        // about autoplay.
        const char* complaint;
    } cases[] = {
        {{"--autoplay"}, "needs a value"},
        {{"--autoplay", "6-1"}, "FIRST-LAST"},
        {{"--autoplay", "0-3"}, "FIRST-LAST"},
        {{"--autoplay", "1-"}, "FIRST-LAST"},
        {{"--autoplay", "-3"}, "FIRST-LAST"},
        {{"--autoplay", "one"}, "FIRST-LAST"},
        {{"--autoplay", "1-41"}, "FIRST-LAST from 1 to 40"},
        {{"--autoplay", "survival3"}, "survival1 or survival2"},
        {{"--autoplay", "survival"}, "survival1 or survival2"},
        {{"--autoplay", "1-6", "--difficulty", "insane"}, "easy, medium or hard"},
        {{"--difficulty", "hard"}, "needs --autoplay"},
        {{"--autoplay", "1-6", "--hero", "Slash"}, "ryan or slash"},
        {{"--hero", "slash"}, "needs --autoplay"},
        {{"--autoplay", "survival1", "--stage", "2"}, "exclude each other"},
        {{"--autoplay", "1-6", "--stage", "2"}, "exclude each other"},
        {{"--autoplay", "1-6", "--headless", "--frames", "180"}, "no --frames or --screenshot"},
        {{"--autoplay", "1-6", "--headless", "--screenshot", "a.png"}, "no --frames or --screenshot"},
    };
    for (const auto& c : cases) {
        const auto r = parseCommandLine(c.arguments);
        // back() rather than [1], because the first row has a single argument.
        EXPECT_NE(r.error.find(c.complaint), std::string::npos) << c.arguments.back() << ": " << r.error;
    }
}
