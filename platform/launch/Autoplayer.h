#pragma once
// A developer's bot for balance and smoke runs, started straight in its stages: it plays
// classic stages with a StageBot pressing the on-screen buttons, headless without drawing, as
// fast as the machine goes, and goes from each stage's end straight to the next stage, so the
// slot carries coins, experience and stars on exactly as the game saves them, but buys nothing.
// A stage it has to give up on comes back with what that stage was waiting for. It measures the
// fighter alone; --autoplay plays through the menus instead (see MenuPlayer.h).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct LaunchOptions;

struct StageResult {
    enum class Outcome { Cleared, Died, GaveUp, NotLoaded };

    int stage = 0;
    Outcome outcome = Outcome::NotLoaded;
    float seconds = 0;  // the stage clock at the end
    int stars = 0;      // earned by this run; 0 unless cleared
    int coins = 0;      // the hero's, reward included
    int hp = 0;
    bool bossReached = false;
    // Given up: what the stage still waits for, in lines (see StallReport.h); empty otherwise.
    std::string stall = {};
};

// One line: "stage 2: cleared in 95.3 s, 3 stars, 820 coins, 140 hp left".
std::string describe(const StageResult& result);

class GameScene;
// How the stage stands now: cleared, died, or (not ended yet) given up with its stall report.
StageResult stageResultOf(GameScene& stage, bool bossReached);

class Autoplayer {
public:
    static constexpr float kMediumDifficulty = 1.0f;
    // A stage still going after this many frames (a quarter of an hour, twelve minutes of the
    // stage clock, which runs slower) is given up: the bot is stuck, or the stage cannot end.
    // The last stages take six minutes of stage clock and their bosses a good part of it.
    static constexpr unsigned kGiveUpFrames = 60 * 60 * 15;

    // The bot's own choices follow `seed`; the game's randomness is the caller's to seed. A
    // stage still going after `giveUpFrames` is given up.
    explicit Autoplayer(std::uint32_t seed, unsigned giveUpFrames = kGiveUpFrames)
        : seed_(seed), giveUpFrames_(giveUpFrames) {}

    // Empties save slot 0 and begins it again at `difficulty`, as a new game does.
    static void startFreshSlot(float difficulty);

    // Plays classic stages `first` to `last` in order on the active save slot, in a game of
    // its own over the installed host; `onStage` hears each result as it comes. Stops at a
    // stage that cannot be loaded.
    std::vector<StageResult> play(int first, int last,
                                  const std::function<void(const StageResult&)>& onStage = {});

private:
    std::uint32_t seed_;
    unsigned giveUpFrames_;
};

// --autoplay: a MenuPlayer's run on a fresh slot kept in memory, so a player's saves are never
// touched; prints one line per try of a stage (for a stage given up, what it waits for on
// standard error) and a summary, or the survival result. Exit code 0 when every stage of the
// range was cleared, or the survival hero fell with a score.
int runAutoplay(const LaunchOptions& options);
