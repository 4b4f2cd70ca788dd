#pragma once
// Chooses a child by weighted chance. Each child is wrapped in a ProbabilityBehavior holding
// its slice of the weights. The draw tests only the upper end of each slice, so the drawn
// child is asked first and, if it refuses, every later child in order; earlier ones never.

#include "ai/Behavior.h"

class ProbabilitySelectorBehavior : public Behavior {
public:
    static ProbabilitySelectorBehavior* create();

    Behavior* updateBehavior(float now) override;

    // Weight 1.
    void addChild(Behavior* child) override;
    void addChild(Behavior* child, int weight);

    int getTotalWeight() const { return totalWeight_; }

protected:
    ~ProbabilitySelectorBehavior() override = default;

private:
    int totalWeight_ = 0;
};
