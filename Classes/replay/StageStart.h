#pragma once
// What a stage starts from besides its files: the screen's design size, the save slot in play
// (as stored and as held in memory), the data store's own values, the preferences that change play (the control
// bindings: the recorded keys mean what they meant to the player), the process-wide turns of
// the weak guys' shirts and the blood splashes, and where the random source stands. A recording takes it as the stage is
// built; its replay puts it back at the same moment, so both build and play the same stage.

#include <string_view>

struct Replay;

// Whether a stage plays differently by the preference under `key`.
bool changesPlay(std::string_view key);

// A system random source is first swapped for a freshly seeded generator, whose state can then
// be taken (the game is no less random for it).
void captureStageStart(Replay& replay);
// The second player's slot as they drop in mid-stage: a replay keeps it for that moment.
void capturePartnerJoining(Replay& replay);
void restoreStageStart(const Replay& replay);
