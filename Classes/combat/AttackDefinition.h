#pragma once
// One attack window of a movement: the frames in which it strikes and what it deals.

#include <string>

#include "combat/CombatTypes.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

class AttackDefinition : public ink::Ref {
public:
    static AttackDefinition* create();

    virtual AttackDefinition* copy() const;
    virtual bool init() { return true; }

    int startFrame = 0;  // first frame index of the window
    int frameCount = 0;
    short point = 0;         // ATTACK_POINT_TOP ... ATTACK_POINT_OTHER
    ink::Point knockBack;    // x: distance or speed in points; y: height in body heights
    float damage = 0;
    float jump = 0;          // the attacker's own upward impulse, in body heights
    std::string sound;       // "" when the window has none
};
