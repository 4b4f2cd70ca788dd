#pragma once
// What --autoplay prints of a run through the menus: a line for each stage it played, then the
// run in a line or two (what it cleared, the stage clock it took, how often the hero died, and
// where and why it stopped short), or a survival map's end.

#include <string>
#include <vector>

#include "platform/launch/MenuPlayer.h"

// "stage 3: cleared in 77.2 s, 3 stars, 2958 coins, 509 hp left, 1 try, bought hp+2 ➜➜P, 48
// coins left"; the tries before the last in brackets after their count.
std::string describe(const StagePlay& play);

struct CampaignSummary {
    int first = 0, last = 0;  // the stages asked for
    int cleared = 0;          // of those
    int deaths = 0;           // over every try of the run, the stages before `first` too
    float seconds = 0;        // of stage clock, likewise
    int stoppedAt = 0;        // the stage the run got no further than; 0 when none
    bool gaveUp = false;      // there, because its tries were spent
    bool endingPlayed = false;
    std::string problem = {};  // where the menus did not follow, if they did not
    std::string slot = {};     // the hero as the run left it, for a run stopped short

    bool succeeded() const { return stoppedAt == 0 && problem.empty(); }
};

CampaignSummary summarize(const std::vector<StagePlay>& stages, int first, int last);
// "cleared 40 of 40 stages (1 to 40) in 7479.9 s of stage time, 0 deaths", then the ending or
// where the run stopped.
std::string describe(const CampaignSummary& summary);

// The active slot's hero: level, hit points, stat levels, coins and stars.
std::string describeActiveSlot();

// "survival 1: the hero fell after 312.4 s, wave 7, 58 kills, score 12345".
std::string describe(const SurvivalResult& result);
