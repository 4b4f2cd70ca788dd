/*
 * Compares the side the target stands on with the way it faces.
 */
#include "ai/ChasingTargetCondition.h"

#include "ai/Surroundings.h"
#include "combat/Character.h"

ChasingTargetCondition* ChasingTargetCondition::create(Character* owner, Character* target) {
    return ink::createAutoreleased<ChasingTargetCondition>(owner, target);
}

bool ChasingTargetCondition::evaluate() const {
    // On the right and facing right gives true != false, so it holds.
    return isTargetOnTheRight(target_, owner_) != target_->isFacingLeft();
}
