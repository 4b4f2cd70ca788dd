#pragma once
// The desktop game's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The difficulties a new game offers.
enum class Difficulty { Easy, Medium, Hard };
// "easy", "medium" and "hard", as command lines name them.
const char* nameOf(Difficulty difficulty);
std::optional<Difficulty> difficultyNamed(const std::string& name);
// The heroes by their carousel places: "ryan" is 0, "slash" 1.
const char* heroName(int hero);
std::optional<int> heroNamed(const std::string& name);

struct LaunchOptions {
    bool headless = false;
    int frames = 0;                 // headless: frames to run, 0 for the default
    std::string screenshot;         // headless: PNG of the last frame
    int windowWidth = 0;            // 0: twice the design size
    int windowHeight = 0;
    bool fullscreen = false;
    std::string dataDir;            // empty: saves in $XDG_DATA_HOME/stickbrawl, settings in $XDG_CONFIG_HOME/stickbrawl
    std::string resourcesDir;       // empty: the build's resource folder
    std::optional<std::uint32_t> seed;
    int stage = 0;                  // 0: the main menu; else straight into this stage
    int mode = 0;                   // of that stage: 0 classic, 1 survival
    int autoplayFirst = 0;          // 0: no autoplay; else the bot plays these classic stages
    int autoplayLast = 0;
    int autoplaySurvival = 0;       // 0: none; else the bot plays this survival map until the hero falls
    Difficulty difficulty = Difficulty::Medium;  // of the autoplayer's new game
    int hero = 0;                   // whom the autoplayer's new game is for (see heroNamed)
    int players = 1;                // 2: the second player plays the other hero from the start
    bool help = false;
    bool version = false;
    bool verbose = false;           // the debug lines on standard error too

    bool autoplays() const { return autoplayFirst > 0 || autoplaySurvival > 0; }
    // Replays (see ReplayRecorder and ReplayPlayer).
    std::string recordFile;  // --record: every stage played is recorded, the first into this file
    std::string replayFile;  // --replay: this recorded stage is played back
    // The online leaderboard (see SubmissionQueue): the server's address and the player's name,
    // both kept in the preferences ("off" forgets the server); a replay sent from the command line.
    std::string leaderboardUrl;
    std::string playerName;
    std::string submitFile;
};

struct CommandLineResult {
    LaunchOptions options;
    std::string error;  // non-empty: the message to print before exiting with code 2
};

CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);
std::string commandLineUsage();
// Exit codes, the folders the game uses and where its content is: what --help adds below the options.
std::string commandLineFacts();
