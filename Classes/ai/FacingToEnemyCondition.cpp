/*
 * Tests whether the target's side and the owner's facing disagree.
 */
#include "ai/FacingToEnemyCondition.h"

#include "ai/Surroundings.h"
#include "combat/Character.h"

FacingToEnemyCondition* FacingToEnemyCondition::create(Character* owner, Character* target) {
    return ink::createAutoreleased<FacingToEnemyCondition>(owner, target);
}

bool FacingToEnemyCondition::evaluate() const {
    // Target on the right, owner facing left: true == true, so it holds.
    return isTargetOnTheRight(target_, owner_) == owner_->isFacingLeft();
}
