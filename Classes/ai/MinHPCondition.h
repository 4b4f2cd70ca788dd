#pragma once
// Holds while the owner's hit points are at most a threshold: the enemy is badly hurt.

#include "ai/BehaviorCondition.h"

class MinHPCondition : public BehaviorCondition {
public:
    static MinHPCondition* create(float hpThreshold, Character* owner, Character* target);
    bool init(float hpThreshold, Character* owner, Character* target);

    bool evaluate() const override;

    float getHpThreshold() const { return hpThreshold_; }

protected:
    ~MinHPCondition() override = default;

private:
    float hpThreshold_ = 0;
};
