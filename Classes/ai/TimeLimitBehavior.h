#pragma once
// A cool-down around a node: once the inner node has been chosen, it is refused until
// `timeLimit` seconds have passed since. The inner node gets this node's references, so any
// leaf can sit behind a cool-down.

#include "ai/WrapperBehavior.h"

class TimeLimitBehavior : public WrapperBehavior {
public:
    // None when `inner` is none.
    static TimeLimitBehavior* create(Behavior* inner, float timeLimit);
    bool init(Behavior* inner, float timeLimit);

    Behavior* updateBehavior(float now) override;

    float getTimeLimit() const { return timeLimit_; }

protected:
    ~TimeLimitBehavior() override = default;

private:
    float timeLimit_ = 0;
};
