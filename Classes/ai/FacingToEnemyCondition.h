#pragma once
// Holds while the owner has its back to the target: it should turn before it attacks.

#include "ai/BehaviorCondition.h"

class FacingToEnemyCondition : public BehaviorCondition {
public:
    static FacingToEnemyCondition* create(Character* owner, Character* target);
    bool init(Character* owner, Character* target) { return BehaviorCondition::init(owner, target); }

    bool evaluate() const override;

protected:
    ~FacingToEnemyCondition() override = default;
};
