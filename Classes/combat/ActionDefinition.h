#pragma once
// One movement of a character: its animation and the action that plays it, the per-frame
// boxes and offsets, the body move and the attack windows.

#include <map>
#include <string>
#include <vector>

#include "combat/AttackDefinition.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/sprites/Animation.h"

class ActionDefinition : public ink::Ref {
public:
    static ActionDefinition* create();

    // A deep copy whose runnable action plays the copy's own animation, so the displayed
    // frame it records is the one on this character's screen.
    virtual ActionDefinition* copy() const;
    virtual bool init() { return true; }

    // Takes `animation` and builds the runnable action on it.
    void setAnimation(ink::Animation* animation, bool repeatForever);

    std::vector<ink::RefPtr<AttackDefinition>> attacks;
    ink::RefPtr<ink::FiniteTimeAction> runnableAction;
    ink::RefPtr<ink::Animation> animation;
    bool repeatForever = false;
    float frameDelay = 0;
    ink::Point move;
    float easeInRate = 0;
    int startFrame = 0;
    std::string name;
    std::vector<ink::Rect> boxes;
    std::vector<ink::Rect> attackBounds;
    std::vector<ink::Point> offsets;

protected:
    ~ActionDefinition() override = default;
};

// A character's movements by name.
using MovementDictionary = std::map<std::string, ink::RefPtr<ActionDefinition>>;
MovementDictionary copyMovements(const MovementDictionary& movements);
