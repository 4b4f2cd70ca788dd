#pragma once
// A probability selector's wrapper around one child: the child's slice of the weights.

#include "ai/WrapperBehavior.h"
#include "combat/Range.h"

class ProbabilityBehavior : public WrapperBehavior {
public:
    // None when `inner` is none.
    static ProbabilityBehavior* create(Behavior* inner, Range chanceRange);
    bool init(Behavior* inner, Range chanceRange);

    Range getChanceRange() const { return chanceRange_; }

protected:
    ~ProbabilityBehavior() override = default;

private:
    Range chanceRange_;
};
