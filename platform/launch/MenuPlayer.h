#pragma once
// The autoplayer as a player plays: from launch on the title, through character select (a new
// game at the chosen difficulty) and the opening, then stage after stage chosen on the stage
// select (its pages turned as needed) and fought by a StageBot. A win's next leads over the
// upgrade screens, where an UpgradeShopper spends the coins, back to the stage select; a loss
// is retried from the end panel, a stage that cannot end restarted from the pause menu, up to
// kTriesPerStage tries. Or one survival map, until the hero falls. Every step is a tap on a real
// screen's button; the save slot changes only as the screens change it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/launch/Autoplayer.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/UpgradeShopper.h"

class GameScene;
class MenuFinger;

struct StageTry {
    StageResult result;
    int attempt = 1;
    std::vector<Purchase> bought = {};  // after a win, on the way to the next stage
    int coinsLeft = 0;             // after them
};

// The stage's line and "try 2"; after a win that led to the shop, what it bought and the
// coins left.
std::string describe(const StageTry& stageTry);

struct SurvivalResult {
    int map = 0;
    bool fell = false;  // false: still standing when the run was given up, or never started
    float seconds = 0;
    long score = 0;
    int waves = 0;
    int kills = 0;
};

// "survival 1: the hero fell after 312.4 s, wave 7, 58 kills, score 12345".
std::string describe(const SurvivalResult& result);

class MenuPlayer {
public:
    static constexpr int kTriesPerStage = 3;
    // Half an hour of stage clock: a survival hero still standing then is not falling.
    static constexpr unsigned kSurvivalGiveUpFrames = 60 * 60 * 30;

    // The bot's own choices follow `seed`; the game's randomness is the caller's to seed.
    MenuPlayer(std::uint32_t seed, Difficulty difficulty, unsigned giveUpFrames = Autoplayer::kGiveUpFrames)
        : seed_(seed), difficulty_(difficulty), giveUpFrames_(giveUpFrames) {}

    // A new game in slot 0, then classic stages 1 to `last`, each till it is cleared or its
    // tries are spent; `onTry` hears every try as it ends. Stops early at a stage given up, at
    // one that cannot be loaded, or where the menus did not follow (see problem()).
    std::vector<StageTry> playCampaign(int last, const std::function<void(const StageTry&)>& onTry = {});
    // A new game, then survival map `map` (1 or 2) until the hero falls.
    SurvivalResult playSurvival(int map);

    // Where the menus did not do what a tap asked, or which stage could not be loaded; empty
    // when they always did.
    const std::string& problem() const { return problem_; }

private:
    // Launches the game over the installed host and runs `play` on it.
    void run(const std::function<void(MenuFinger&)>& play);
    bool startNewGame(MenuFinger& finger);
    bool chooseStage(MenuFinger& finger, int stage, int mode);
    bool turnToPage(MenuFinger& finger, int page);
    // Fights the stage the loading scene brings in, with a bot of its own, until its end
    // panel shows or it is given up after `giveUpFrames`; `played` is null when no stage came.
    StageResult fight(MenuFinger& finger, int stage, int mode, std::uint32_t botSeed, unsigned giveUpFrames,
                      GameScene*& played);
    bool retry(MenuFinger& finger, GameScene& stage);
    bool fail(const std::string& where);

    std::uint32_t seed_;
    Difficulty difficulty_;
    unsigned giveUpFrames_;
    bool loadFailed_ = false;
    std::string problem_;
};
