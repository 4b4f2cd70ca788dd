/*
 * Builds larger actions out of smaller ones: in a row, side by side, or repeated. The composite
 * turns its own progress back into seconds, and from those works out each part's progress,
 * starting and stopping parts as their time comes. Any part's update may run a callback that stops
 * or restarts the whole composite. Every start and stop therefore changes a run number, and the
 * update loops compare it after a part has acted, giving up if it moved.
 */
#include "engine/actions/CompositeActions.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace ink {
namespace {

std::vector<RefPtr<FiniteTimeAction>> presentParts(const std::vector<FiniteTimeAction*>& parts, const char* owner) {
    std::vector<RefPtr<FiniteTimeAction>> present;
    present.reserve(parts.size());
    for (FiniteTimeAction* part : parts) {
        if (part) present.emplace_back(part);
        else log("%s: a missing part (null action) is skipped", owner);
    }
    return present;
}

// Returns raw pointers: the clones and reverses are autoreleased, so the caller must hand them to
// a new composite before the pool drains.
template <class Transform>
std::vector<FiniteTimeAction*> eachPart(const std::vector<RefPtr<FiniteTimeAction>>& parts, Transform transform) {
    std::vector<FiniteTimeAction*> out;
    out.reserve(parts.size());
    for (const auto& part : parts) out.push_back(transform(*part));
    return out;
}

// A part without length counts as complete, which also avoids dividing by zero.
float progress(float time, float duration) { return duration > 0 ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f; }

}  // namespace

// --- CompositeAction ---

void CompositeAction::startWithTarget(Node* target) {
    ++run_;
    ActionInterval::startWithTarget(target);
}

void CompositeAction::stop() {
    ++run_;
    ActionInterval::stop();
}

// --- WrapperAction ---

bool WrapperAction::initWithInner(FiniteTimeAction* inner, const char* owner) {
    if (!inner) {
        log("%s: no inner action", owner);
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void WrapperAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void WrapperAction::stop() {
    // Without a target the wrapper is not running, so a second stop does not reach the inner
    // action.
    if (getTarget()) inner_->stop();
    CompositeAction::stop();
}

// --- Sequence ---

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& parts) { return createAutoreleased<Sequence>(parts); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& parts) {
    parts_ = presentParts(parts, "Sequence");
    float end = 0;
    // Stores running totals: parts of 0.5, 0.25 and 0 s give ends of 0.5, 0.75 and 0.75.
    for (const auto& part : parts_) ends_.push_back(end += part->getDuration());
    return initWithDuration(end);
}

void Sequence::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_) parts_[current_]->stop();
    currentStarted_ = false;
    CompositeAction::stop();
}

void Sequence::update(float t) {
    const unsigned run = currentRun();
    const float now = t * duration_;
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_];
        if (!currentStarted_) {
            part->startWithTarget(target_);
            currentStarted_ = true;
        }
        const float begin = current_ > 0 ? ends_[current_ - 1] : 0.0f;
        // Strictly less, so a part ends exactly on its end time and an instant part runs in the
        // same call as the end of the one before it.
        if (now < ends_[current_]) {
            part->update(progress(now - begin, part->getDuration()));
            return;
        }
        part->update(1);
        // After a stop or restart from the callback, current_ and currentStarted_ belong to
        // another run and must not be advanced here.
        if (currentRun() != run) return;
        part->stop();
        currentStarted_ = false;
        ++current_;
    }
}

Sequence* Sequence::clone() const {
    return create(eachPart(parts_, [](const FiniteTimeAction& part) { return part.clone(); }));
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed = eachPart(parts_, [](const FiniteTimeAction& part) { return part.reverse(); });
    // Undoing A then B means undoing B first, so the order is turned round as well as each part.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// --- Spawn ---

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& parts) { return createAutoreleased<Spawn>(parts); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& parts) {
    parts_ = presentParts(parts, "Spawn");
    float longest = 0;
    for (const auto& part : parts_) longest = std::max(longest, part->getDuration());
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    finished_.assign(parts_.size(), false);
    for (const auto& part : parts_) part->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < finished_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
    // Marking everything finished makes a second stop leave the parts alone.
    finished_.assign(parts_.size(), true);
    CompositeAction::stop();
}

// Parts share one clock but end on their own. With parts of 1 and 0.5 s, t = 0.6 gives the first
// 0.6, while the second gets its final 1, is stopped and is skipped from then on.
void Spawn::update(float t) {
    const unsigned run = currentRun();
    const float now = t * duration_;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* part = parts_[i];
        const float length = part->getDuration();
        const bool ends = now >= length;
        part->update(ends ? 1.0f : progress(now, length));
        if (currentRun() != run) return;
        if (ends) {
            part->stop();
            finished_[i] = true;
        }
    }
}

Spawn* Spawn::clone() const {
    return create(eachPart(parts_, [](const FiniteTimeAction& part) { return part.clone(); }));
}

Spawn* Spawn::reverse() const {
    return create(eachPart(parts_, [](const FiniteTimeAction& part) { return part.reverse(); }));
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* inner, unsigned times) { return createAutoreleased<Repeat>(inner, times); }

bool Repeat::init(FiniteTimeAction* inner, unsigned times) {
    times_ = times;
    if (!initWithInner(inner, "Repeat")) return false;
    // initWithInner has set the length of a single run; this stretches it to all of them.
    duration_ *= static_cast<float>(times);
    return true;
}

// The inner action runs only while runs are left.
void Repeat::startWithTarget(Node* target) {
    runsDone_ = 0;
    if (times_ > 0) WrapperAction::startWithTarget(target);
    else CompositeAction::startWithTarget(target);
}

void Repeat::stop() {
    // Once all runs are done, update has already stopped the inner action, so only the composite's
    // own state is left to end.
    if (runsDone_ < times_) WrapperAction::stop();
    else CompositeAction::stop();
    runsDone_ = times_;
}

// Every run gets its final update(1), even when one frame spans several. For three runs of 0.5 s,
// t = 0.8 is 1.2 s: two runs are completed, and the third gets (1.2 - 1.0) / 0.5 = 0.4.
void Repeat::update(float t) {
    const unsigned run = currentRun();
    const float now = t * duration_;
    const float each = inner_->getDuration();
    while (runsDone_ < times_) {
        // Computed as the duration is, so the last run ends exactly at t = 1.
        const float end = each * static_cast<float>(runsDone_ + 1);
        if (now < end) {
            inner_->update(progress(now - (end - each), each));
            return;
        }
        inner_->update(1);
        if (currentRun() != run) return;
        inner_->stop();
        // Restarts the inner action only if another run follows; stop() relies on this to know
        // whether it is active.
        if (++runsDone_ < times_) inner_->startWithTarget(target_);
    }
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

Repeat* Repeat::reverse() const { return create(inner_->reverse(), times_); }

// --- RepeatForever ---

RepeatForever* RepeatForever::create(FiniteTimeAction* inner) { return createAutoreleased<RepeatForever>(inner); }

bool RepeatForever::init(FiniteTimeAction* inner) {
    return initWithInner(inner, "RepeatForever");
}

// Works on elapsed time directly, since there is no overall end to measure progress against.
void RepeatForever::step(float dt) {
    const unsigned run = currentRun();
    const float cycle = inner_->getDuration();
    elapsed_ += dt;
    while (elapsed_ >= cycle) {
        inner_->update(1);
        if (currentRun() != run) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        // An instant inner action runs once a frame, not endlessly.
        if (cycle <= 0) {
            elapsed_ = 0;
            return;
        }
        // Keeps the overshoot so that cycles do not drift: with a 0.5 s cycle, 0.4 + 0.2 s
        // completes one run and leaves 0.1 s, a progress of 0.2 in the next.
        elapsed_ -= cycle;
    }
    inner_->update(elapsed_ / cycle);
}

void RepeatForever::update(float t) { inner_->update(t); }

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const { return create(inner_->reverse()); }

}  // namespace ink
