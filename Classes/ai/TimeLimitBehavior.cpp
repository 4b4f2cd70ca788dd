#include "ai/TimeLimitBehavior.h"

TimeLimitBehavior* TimeLimitBehavior::create(Behavior* inner, float timeLimit) {
    return ink::createAutoreleased<TimeLimitBehavior>(inner, timeLimit);
}

bool TimeLimitBehavior::init(Behavior* inner, float timeLimit) {
    timeLimit_ = timeLimit;
    return wrap(inner);
}

Behavior* TimeLimitBehavior::updateBehavior(float now) {
    // A start time of 0 means the inner node was never chosen.
    const float chosenAt = inner_->getStartTime();
    if (chosenAt != 0 && timeLimit_ > now - chosenAt) return nullptr;
    return inner_->updateBehavior(now);
}
