/*
 * Calls back targets on a scaled clock, first the per-frame updates in priority order, then the
 * keyed timers. While update() runs, removal only marks an entry dead and new entries wait in
 * incoming_, so indices stay valid; both are settled after the loops. A removed entry therefore
 * falls silent at once, and one added by a callback first runs in the next update. Targets are
 * bare addresses and are not owned.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace ink {

template <class F>
void Scheduler::forTarget(const void* target, F&& f) {
    // Includes incoming_, so an entry scheduled during an update can be paused or removed before
    // it joins its list.
    for (auto* list : {&updates_, &timers_, &incoming_})
        for (Entry& e : *list)
            if (e.target == target && !e.dead) f(e);
}

void Scheduler::add(Entry entry) {
    if (updating_) {
        incoming_.push_back(std::move(entry));
        return;
    }
    if (entry.key.empty()) {
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry.priority,
                                   [](int p, const Entry& e) { return p < e.priority; });
        updates_.insert(at, std::move(entry));
    } else {
        timers_.push_back(std::move(entry));
    }
}

Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) {
    Entry* found = nullptr;
    forTarget(target, [&](Entry& e) { if (e.key == key) found = &e; });
    return found;
}

const Scheduler::Entry* Scheduler::find(const void* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->find(target, key);
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, Callback callback) {
    // Marking the old entry dead keeps one live entry per target and key. It is erased at the end
    // of the next update.
    if (Entry* existing = find(target, {})) existing->dead = true;
    add({target, {}, std::move(callback), priority, 0, kRepeatForever, 0, 0, paused, false});
}

void Scheduler::unscheduleUpdate(const void* target) { unschedule(target, {}); }

void Scheduler::schedule(const void* target, const std::string& key, Callback callback,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (Entry* existing = find(target, key)) existing->dead = true;
    add({target, key, std::move(callback), 0, std::max(0.0f, interval), repeat, delay, 0, paused, false});
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Entry* e = find(target, key)) e->dead = true;
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::unscheduleAll(const void* target) {
    forTarget(target, [](Entry& e) { e.dead = true; });
}

void Scheduler::pauseTarget(const void* target) {
    forTarget(target, [](Entry& e) { e.paused = true; });
}

void Scheduler::resumeTarget(const void* target) {
    forTarget(target, [](Entry& e) { e.paused = false; });
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;

    // Index loops: a callback may schedule or unschedule, which only marks or queues entries.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].dead || updates_[i].paused) continue;
        Callback callback = updates_[i].callback;  // the entry may be replaced while it runs
        callback(dt);
    }

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Entry* e = &timers_[i];
        // A paused timer gathers no time, so it resumes where it stopped.
        if (e->dead || e->paused) continue;
        e->elapsed += dt;
        // Time beyond the delay counts towards the first interval. With delay 1, interval 0.5 and
        // frames of 0.75, the second frame reaches 1.5, calls once for the delay and once more in
        // the loop below.
        if (e->delay > 0) {
            if (e->elapsed < e->delay) continue;
            e->elapsed -= e->delay;
            e->delay = 0;
            Callback callback = e->callback;
            // Counted before the call, so a callback on its last run already finds itself
            // unscheduled. A repeat of 2 gives three calls.
            if (e->repeatsLeft == 0) e->dead = true;
            else if (e->repeatsLeft != kRepeatForever) --e->repeatsLeft;
            callback(e->interval > 0 ? e->interval : dt);
            e = &timers_[i];
            if (e->dead) continue;
        }
        // Keeps its cadence: the remainder carries over, so an interval callback fires on
        // average once per interval whatever the frame times.
        const float period = e->interval > 0 ? e->interval : dt;
        // With interval 1 and frames of 0.75, the timer fires in frames two, three and four,
        // leaving 0.5, 0.25 and 0. The test for a positive period stops a zero dt from looping
        // forever.
        while (!e->dead && !e->paused && e->elapsed >= period && period > 0) {
            e->elapsed -= period;
            Callback callback = e->callback;
            if (e->repeatsLeft == 0) e->dead = true;
            else if (e->repeatsLeft != kRepeatForever) --e->repeatsLeft;
            callback(period);
            e = &timers_[i];
            // An every-frame timer fires at most once here, even if time left from its delay
            // exceeds a short frame.
            if (e->interval <= 0) break;
        }
    }

    // Has to be cleared before the queue is replayed, or add() would put the entries back into
    // incoming_.
    updating_ = false;
    std::erase_if(updates_, [](const Entry& e) { return e.dead; });
    std::erase_if(timers_, [](const Entry& e) { return e.dead; });
    std::vector<Entry> incoming;
    incoming.swap(incoming_);
    for (Entry& e : incoming)
        if (!e.dead) add(std::move(e));
}

}  // namespace ink
