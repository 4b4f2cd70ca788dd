#pragma once
// Chooses the first child, in order, that gives a leaf.

#include "ai/Behavior.h"

class SelectorBehavior : public Behavior {
public:
    static SelectorBehavior* create();

    Behavior* updateBehavior(float now) override;

protected:
    ~SelectorBehavior() override = default;
};
