/*
 * Stamps a leaf with its start time and walking direction at the moment its conditions pass, then
 * measures its remaining life against that stamp.
 */
#include "ai/ActionBehavior.h"

#include "ai/Surroundings.h"
#include "combat/CombatTypes.h"

ActionBehavior* ActionBehavior::create(BehaviorState state) {
    return ink::createAutoreleased<ActionBehavior>(state);
}

bool ActionBehavior::init(BehaviorState state) {
    state_ = state;
    return true;
}

Behavior* ActionBehavior::updateBehavior(float now) {
    if (!checkConditions()) return nullptr;
    startTime_ = now;
    if (state_ == BEHAVIOR_APPROACH || state_ == BEHAVIOR_CHASE || state_ == BEHAVIOR_RETREAT) {
        const bool towardsIsRight = isTargetOnTheRight(target_, owner_);
        const bool goRight = state_ == BEHAVIOR_RETREAT ? !towardsIsRight : towardsIsRight;
        direction_ = goRight ? DIRECTION_RIGHT : DIRECTION_LEFT;
    }
    return this;
}

// Strictly greater, so a leaf of 1 s chosen at 5.0 still stands at 5.5 and is over at 6.0.
bool ActionBehavior::valid(float now) const { return duration_ > now - startTime_; }
