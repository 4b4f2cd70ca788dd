#pragma once

#include <string>
#include <vector>

#include "content/characters/CharacterArt.h"
#include "content/characters/Movement.h"
#include "content/characters/Rig.h"

// The movement library: the movements every fighter has, shaped by its stance, and a builder
// for blows (anticipation, strike, follow-through, recovery).
namespace assetgen::content::characters {

// How a fighter holds itself and moves.
struct Stance {
    Pose guard;               // the standing pose
    double breathe = 1.2;     // points the body sinks while breathing
    double walkStride = 14;   // points each foot swings forward and back
    double walkLean = 4;
    double runLean = 14;
    double speed = 1;         // frame delays are divided by this
};

// A fighting pose built from the guard: the helper keeps feet planted when the hips move.
Pose fromGuard(const Stance& stance, Point hip = {}, double lean = 0);

// A guard-based pose with the hands placed anew.
Pose with(const Stance& stance, Point hip, double lean, Point frontHand, Point backHand);

// standing, holding, walking, running, hold_walking, jump, situp, down, hit, airHit,
// knockdown, block and throwing.
std::vector<Movement> basicMovements(const Build& build, const Stance& stance);

// Frames spent going into the wind-up, into the strike, holding it and recovering.
struct Timing {
    int windup = 3, strike = 2, hold = 2, recover = 4;
};

struct Blow {
    std::string name;
    Pose windup, strike;
    Extremity striker = Extremity::frontHand;
    Window window;            // start and end are filled in from the timing
    Timing timing;
    double frameDelay = 0.04;
    Point move{0, 0};
    double reach = 0;
};

Movement blow(const Stance& stance, const Blow& blow);

// A character with the basic movements of its stance followed by its own groups of movements.
CharacterArt assemble(std::string fileName, std::string framePrefix, const Build& build, const Stance& stance,
                      const std::vector<std::vector<Movement>>& groups, std::vector<Combo> combos);

// A pose lying on the back, `above` points off the ground, tipped by `turn` degrees.
Pose lying(const Build& build, double turn = 90, double above = 0);

}  // namespace assetgen::content::characters
