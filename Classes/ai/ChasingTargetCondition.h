#pragma once
// Holds while the target has its back to the owner: it is walking away and worth chasing.

#include "ai/BehaviorCondition.h"

class ChasingTargetCondition : public BehaviorCondition {
public:
    static ChasingTargetCondition* create(Character* owner, Character* target);
    bool init(Character* owner, Character* target) { return BehaviorCondition::init(owner, target); }

    bool evaluate() const override;

protected:
    ~ChasingTargetCondition() override = default;
};
