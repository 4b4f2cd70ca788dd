#pragma once
// Holds while another ally stands on almost the same spot as the owner, doing the same thing
// the same way round: the two would move as one, so one of them should step aside.

#include "ai/BehaviorCondition.h"
#include "combat/GameObject.h"

class DuplicatePositionCondition : public BehaviorCondition {
public:
    static DuplicatePositionCondition* create(GameObjectList* allies, Character* owner, Character* target);
    bool init(GameObjectList* allies, Character* owner, Character* target);

    bool evaluate() const override;

protected:
    ~DuplicatePositionCondition() override = default;

private:
    GameObjectList* allies_ = nullptr;  // the stage's enemy list, not owned
};
