// The game's program as a newcomer meets it: what it says it is, what it keeps quiet about, and
// how it refuses to open a window nobody could see.

#include <gtest/gtest.h>

#include "app/GameVersion.h"
#include "engine/io/IoTestHelpers.h"
#include "support/GameProgram.h"

namespace {

using test_support::runGame;

class GameProgramTest : public ::testing::Test {
protected:
    // Five frames make the run end by itself, and the data folder lies inside the test's temporary
    // one, so no run reads or writes a player's saves.
    std::vector<std::string> headlessRun() const {
        return {"--headless", "--frames=5", "--data-dir=" + (here.path() / "data").string()};
    }

    ink::test::TempFolder here;
};

TEST_F(GameProgramTest, SaysItsVersionAndHowItIsUsed) {
    const auto version = runGame(here.path(), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("stickbrawl ") + gameVersion() + "\n");

    for (const char* help : {"-h", "--help"}) {
        const auto run = runGame(here.path(), {help});
        EXPECT_EQ(run.exitCode, 0) << help;
        for (const char* part : {"-h, --help", "--version", "--verbose", "$XDG_DATA_HOME/stickbrawl",
                                 "$XDG_CONFIG_HOME/stickbrawl", "Exit codes:", "  2  a bad command line"})
            EXPECT_NE(run.out.find(part), std::string::npos) << help << " lists no " << part;
    }
}

// Two runs that differ only in --verbose. Looking for the same texts in both keeps the test
// honest: if a line were reworded, its absence from the quiet run would prove nothing, but the
// verbose run would fail.
TEST_F(GameProgramTest, KeepsTheDebugLinesForVerboseRuns) {
    const auto quiet = runGame(here.path(), headlessRun());
    ASSERT_EQ(quiet.exitCode, 0) << quiet.err;
    std::vector<std::string> verbose = headlessRun();
    verbose.push_back("--verbose");
    const auto told = runGame(here.path(), verbose);
    ASSERT_EQ(told.exitCode, 0) << told.err;
    for (const char* line : {"launch count : ", "resources from "}) {
        EXPECT_EQ(quiet.err.find(line), std::string::npos) << quiet.err;
        EXPECT_NE(told.err.find(line), std::string::npos) << told.err;
    }
}

// The third argument is put in front of the game's command. It takes away the variables that would
// lead SDL to a display or name a driver, and --headless is left out so that the game tries to
// open its window.
TEST_F(GameProgramTest, WithoutADisplayItSaysSoAndExitsWithTwo) {
    // timeout: a game that opened SDL's invisible window would run until killed.
    const auto run = runGame(here.path(), {"--data-dir", (here.path() / "data").string()},
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60");
    // timeout itself exits with 124 when the minute is up, so a hanging game cannot pass for this
    // refusal.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no display to open the window on"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless runs without one"), std::string::npos) << run.err;
}

}  // namespace
