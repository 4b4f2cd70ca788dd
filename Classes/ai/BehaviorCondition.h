#pragma once
// A test on a behavior node: the node is chosen only while all of its conditions hold. Each
// kind looks at the enemy that owns the tree and at the character it fights.

#include "engine/core/Ref.h"

class Character;

class BehaviorCondition : public ink::Ref {
public:
    // The base condition never holds.
    virtual bool evaluate() const;

    Character* getOwner() const { return owner_; }
    Character* getTarget() const { return target_; }

protected:
    ~BehaviorCondition() override = default;
    bool init(Character* owner, Character* target);

    Character* owner_ = nullptr;   // not owned: conditions never outlive their enemy
    Character* target_ = nullptr;  // not owned
};
