#pragma once
// A node standing in front of one inner node: its choice is the inner node's, it stands as
// long as the inner node's does, and the references it is given pass on to the inner node.

#include "ai/Behavior.h"

class WrapperBehavior : public Behavior {
public:
    Behavior* updateBehavior(float now) override;
    bool valid(float now) const override;
    void setReferences(Character* owner, Character* target, GameObjectList* allies) override;

    Behavior* getInner() const { return inner_.get(); }

protected:
    ~WrapperBehavior() override = default;
    // False without an inner node.
    bool wrap(Behavior* inner);

    ink::RefPtr<Behavior> inner_;
};
