/*
 * Compares the owner's current hit points with a threshold given in points, not as a share of the
 * maximum; a value equal to the threshold holds too.
 */
#include "ai/MinHPCondition.h"

#include "combat/Character.h"

MinHPCondition* MinHPCondition::create(float hpThreshold, Character* owner, Character* target) {
    return ink::createAutoreleased<MinHPCondition>(hpThreshold, owner, target);
}

bool MinHPCondition::init(float hpThreshold, Character* owner, Character* target) {
    hpThreshold_ = hpThreshold;
    return BehaviorCondition::init(owner, target);
}

bool MinHPCondition::evaluate() const { return static_cast<float>(owner_->getHP()) <= hpThreshold_; }
