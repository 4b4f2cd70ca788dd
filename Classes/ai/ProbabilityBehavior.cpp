/*
 * Stores a child's slice of the weights; updates are inherited and go straight to the inner node.
 */
#include "ai/ProbabilityBehavior.h"

ProbabilityBehavior* ProbabilityBehavior::create(Behavior* inner, Range chanceRange) {
    return ink::createAutoreleased<ProbabilityBehavior>(inner, chanceRange);
}

bool ProbabilityBehavior::init(Behavior* inner, Range chanceRange) {
    chanceRange_ = chanceRange;
    return wrap(inner);
}
