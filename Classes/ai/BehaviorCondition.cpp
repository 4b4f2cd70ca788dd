/*
 * Keeps the two fighters that derived tests compare, without retaining either.
 */
#include "ai/BehaviorCondition.h"

bool BehaviorCondition::evaluate() const { return false; }

bool BehaviorCondition::init(Character* owner, Character* target) {
    owner_ = owner;
    target_ = target;
    return true;
}
