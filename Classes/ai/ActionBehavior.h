#pragma once
// A leaf: what the enemy should do (`state`) and for how long the choice stands (`duration`;
// 0 means it is decided again at the next request). Moving leaves work out their direction
// from where the target stands at the moment they are chosen.

#include "ai/Behavior.h"

class ActionBehavior : public Behavior {
public:
    static ActionBehavior* create(BehaviorState state);
    bool init(BehaviorState state);

    // Itself when its conditions hold.
    Behavior* updateBehavior(float now) override;
    bool valid(float now) const override;

protected:
    ~ActionBehavior() override = default;
};
