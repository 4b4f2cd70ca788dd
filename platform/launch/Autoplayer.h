#pragma once
// The developer's bot for balance and smoke runs, --autoplay: a MenuPlayer plays the game from
// launch as a player does, headless without drawing, as fast as the machine goes, and this is
// how a stage it fought came out.

#include <string>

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
    // The second player's hero, when one fought: their coins and hit points left.
    bool partner = false;
    int partnerCoins = 0;
    int partnerHp = 0;
    // Given up: what the stage still waits for, in lines (see StallReport.h); empty otherwise.
    std::string stall = {};
};

// One line: "stage 2: cleared in 95.3 s, 3 stars, 820 coins, 140 hp left".
std::string describe(const StageResult& result);

class GameScene;
// How the stage stands now: cleared, died, or (not ended yet) given up with its stall report.
StageResult stageResultOf(GameScene& stage, bool bossReached);

// --autoplay: a MenuPlayer's run over the installed host: a fresh slot kept in memory, so a
// player's saves are never touched, or with --data-dir that folder's, where it goes on with
// the game saved there and saves as it goes; prints one line per stage (for a try given up, what it waited for on standard
// error) and a summary, or the survival result. Exit code 0 when every stage of the range was
// cleared (and after the last stage the ending led to the title), or the survival hero fell.
int runAutoplay(const LaunchOptions& options);
