#pragma once
// One skill level of a combo node: the movement it plays and what the level costs.

#include <string>

#include "engine/core/Ref.h"

class ActionDescriptor : public ink::Ref {
public:
    static ActionDescriptor* create();

    virtual ActionDescriptor* copy() const;
    virtual bool init() { return true; }

    std::string name;  // movement in the character's movement file
    float damageMultiplier = 1.0f;
    int cost = 0;   // coins to reach this level
    int stars = 0;  // star score needed to reach this level
};
