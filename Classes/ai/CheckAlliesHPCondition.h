#pragma once
// Holds while some ally healthier than `hpPercent` of its maximum stands nearer to the target
// than the owner: someone else can take over the fight.

#include "ai/BehaviorCondition.h"
#include "combat/GameObject.h"

class CheckAlliesHPCondition : public BehaviorCondition {
public:
    static CheckAlliesHPCondition* create(GameObjectList* allies, float hpPercent, Character* owner,
                                          Character* target);
    bool init(GameObjectList* allies, float hpPercent, Character* owner, Character* target);

    bool evaluate() const override;

    float getHpPercent() const { return hpPercent_; }

protected:
    ~CheckAlliesHPCondition() override = default;

private:
    GameObjectList* allies_ = nullptr;  // the stage's enemy list, not owned
    float hpPercent_ = 0;
};
