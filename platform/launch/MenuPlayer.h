#pragma once
// The autoplayer as a player plays: from launch on the title, through character select (a new
// game at the chosen difficulty) and the opening, then stage after stage chosen on the stage
// select (its pages turned as needed) and fought by a StageBot. A win's next leads over the
// upgrade screens, where an UpgradeShopper spends the coins, back to the stage select; the last
// stage's next plays the ending, which leads to the title. A loss is retried from the end
// panel, a stage that cannot end restarted from the pause menu, up to kTriesPerStage tries. Or
// one survival map, until the hero falls. Every step is a tap on a real screen's button; the
// save slot changes only as the screens change it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/launch/Autoplayer.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/UpgradeShopper.h"

class GameScene;
class MenuFinger;
namespace ink {
class HeadlessBackend;
}

// A stage as the run played it: its last try, the tries lost before it, and after a win what
// the upgrade screens sold on the way to the next stage.
struct StagePlay {
    StageResult result;                     // of the last try
    std::vector<StageResult> lost = {};     // the earlier tries, died or given up
    bool shopped = false;                   // the upgrade screens came after the win
    std::vector<Purchase> bought = {};
    std::vector<Purchase> partnerBought = {};  // on the second player's turn
    int coinsLeft = 0;                      // after the shopping

    int tries() const { return static_cast<int>(lost.size()) + 1; }
};

struct SurvivalResult {
    int map = 0;
    bool fell = false;  // false: still standing when the run was given up, or never started
    float seconds = 0;
    long score = 0;
    int waves = 0;
    int kills = 0;
    int heroes = 1;  // two in co-op: the run ends when both are down
};

class MenuPlayer {
public:
    static constexpr int kTriesPerStage = 3;
    // A stage still going after this many frames (a quarter of an hour, twelve minutes of the
    // stage clock, which runs slower) is given up: the bot is stuck, or the stage cannot end.
    // The last stages take six minutes of stage clock and their bosses a good part of it.
    static constexpr unsigned kGiveUpFrames = 60 * 60 * 15;
    // Half an hour of stage clock: a survival hero still standing then is not falling.
    static constexpr unsigned kSurvivalGiveUpFrames = 60 * 60 * 30;
    // The ending's story and credits run to the title well within this.
    static constexpr int kEndingFrames = 60 * 60 * 3;

    // The bot's own choices follow `seed`; the game's randomness is the caller's to seed.
    MenuPlayer(std::uint32_t seed, Difficulty difficulty, unsigned giveUpFrames = kGiveUpFrames)
        : seed_(seed), difficulty_(difficulty), giveUpFrames_(giveUpFrames) {}

    // A new game in slot 0, then classic stages 1 to `last`, each till it is cleared or its
    // tries are spent; `onStage` hears every stage as it is done with. When `last` is the last
    // stage of the game, its next plays the ending through to the title. Stops early at a
    // stage given up, at one that cannot be loaded, or where the menus did not follow (see
    // problem()).
    std::vector<StagePlay> playCampaign(int last, const std::function<void(const StagePlay&)>& onStage = {});
    // A new game, then survival map `map` (1 or 2) until the hero falls.
    SurvivalResult playSurvival(int map);

    // On: where the slot holds a saved game, character select's Load goes on with it instead
    // of a new game.
    void continueSavedGame(bool on) { continueSaved_ = on; }

    // Where the menus did not do what a tap asked, or which stage could not be loaded; empty
    // when they always did.
    const std::string& problem() const { return problem_; }
    // The ending ran and the title came after it.
    bool endingPlayed() const { return endingPlayed_; }

    // The hero the new game is for, by its place in character select's carousel (0 Ryan, the
    // first; 1 Slash): the carousel is turned to it before New is pressed.
    void setHero(int hero) { hero_ = hero; }

    // Hears every frame of every fight before the bot acts, with its try's number from 1: a
    // test's way to make a try go wrong inside the stage (the hero kept at one hit point, say)
    // and watch the run deal with it through the screens.
    void setFightHook(std::function<void(GameScene&, int attempt)> hook) { fightHook_ = std::move(hook); }
    // 2: a second player joins on character select (with a key of theirs) and a bot of their
    // own fights every stage with the other hero.
    void setPlayers(int players) { players_ = players; }
    // Every frame drawn on `backend` (the caller's, alive for the run) instead of run undrawn,
    // and `lookFrames` spent on a screen before each press on it: a bench's way to time the
    // frames a player would see on the way the bot goes.
    void drawOn(ink::HeadlessBackend* backend, int lookFrames) {
        drawnOn_ = backend;
        lookFrames_ = lookFrames;
    }

private:
    // Launches the game over the installed host and runs `play` on it.
    void run(const std::function<void(MenuFinger&)>& play);
    // A new game, or the saved one (see continueSavedGame), up to the stage select.
    bool startNewGame(MenuFinger& finger);
    bool turnCarousel(MenuFinger& finger);
    bool joinSecondPlayer(MenuFinger& finger);
    bool chooseStage(MenuFinger& finger, int stage, int mode);
    bool turnToPage(MenuFinger& finger, int page);
    // Fights the stage the loading scene brings in, with a bot of its own, until its end
    // panel shows or it is given up after `giveUpFrames`; `played` is null when no stage came.
    StageResult fight(MenuFinger& finger, int stage, int mode, std::uint32_t botSeed, unsigned giveUpFrames,
                      int attempt, GameScene*& played);
    // The stage's tries from the stage select on; false when the run goes no further.
    bool playStage(MenuFinger& finger, int stage, int last, StagePlay& play);
    bool retry(MenuFinger& finger, GameScene& stage);
    bool leaveWon(MenuFinger& finger, GameScene& stage, int last, StagePlay& play);
    bool watchEnding(MenuFinger& finger);
    bool fail(const std::string& where);

    std::uint32_t seed_;
    Difficulty difficulty_;
    int hero_ = 0;
    unsigned giveUpFrames_;
    std::function<void(GameScene&, int)> fightHook_;
    bool continueSaved_ = false;
    int players_ = 1;
    ink::HeadlessBackend* drawnOn_ = nullptr;
    int lookFrames_ = 0;
    bool loadFailed_ = false;
    bool endingPlayed_ = false;
    std::string problem_;
};
