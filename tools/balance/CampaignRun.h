#pragma once
// One seed's campaign as --autoplay plays it, with the figures the game's data is tuned by,
// stage by stage: what the first try cost of the hero's hit points, the hits taken over all
// tries, the tries and deaths, the hero's level, the coins earned and what was left after the
// shopping, and whether everything the upgrade screens sell was owned by then.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/launch/CommandLine.h"

struct StageFigures {
    int stage = 0;
    int tries = 0;
    bool cleared = false;
    int deaths = 0;         // tries lost by falling
    int gaveUp = 0;         // tries stopped at the frame limit
    int hits = 0;           // over all tries
    int firstTryLost = 0;   // the hit points the first try's blows took, percent of the maximum (100 when lost)
    int level = 0;          // after the stage
    int earned = 0;         // coins picked up and paid for the stage
    int coinsLeft = 0;      // after the shopping
    bool statsOwned = false;   // every stat at its top level after the shopping
    bool skillsOwned = false;  // every skill at its top level after the shopping
    int bossLeft = -1;         // percent of the boss's hit points left at the end; -1 without a boss
    float seconds = 0;         // stage clock over all tries

    // One line of numbers and back, for the runs a pool plays in other processes.
    std::string record() const;
    static bool fromRecord(const std::string& line, StageFigures& figures);
};

struct RunOptions {
    Difficulty difficulty = Difficulty::Medium;
    int hero = 0;
    std::uint32_t seed = 1;
    int last = 40;
};

// Plays stages 1 to `options.last` on a fresh slot kept in memory; `onStage` hears each stage
// with the figures of that stage and a line saying how the run stands. The caller installs the
// host and the resources.
std::vector<StageFigures> playCampaign(const RunOptions& options,
                                       const std::function<void(const StageFigures&, const std::string&)>& onStage);

struct SurvivalFigures {
    float seconds = 0;
    int kills = 0;
    int waves = 0;
    bool fell = false;
};
SurvivalFigures playSurvival(const RunOptions& options, int map);
