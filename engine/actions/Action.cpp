/*
 * Supplies the default life cycle of actions: a start binds the target and rewinds, steps turn
 * time into progress, and stop unbinds.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace ink {

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

bool Action::isDone() const { return true; }

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    elapsed_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    // A zero duration skips the division; 0.6 s into a 0.5 s action gives 1, not 1.2.
    update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

}  // namespace ink
