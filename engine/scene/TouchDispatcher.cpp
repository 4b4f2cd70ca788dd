#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

namespace ink {
namespace {

template <class List>
void insertByPriority(List& list, typename List::value_type entry) {
    auto at = std::upper_bound(list.begin(), list.end(), entry.priority,
                               [](int p, const auto& e) { return p < e.priority; });
    list.insert(at, std::move(entry));
}

void erase(TouchSet& set, Touch* touch) {
    std::erase(set, touch);
}

bool holds(const TouchSet& set, const Touch* touch) {
    return std::find(set.begin(), set.end(), touch) != set.end();
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    for (Touch* t : live_) t->release();
}

void TouchDispatcher::addMultiTouchDelegate(MultiTouchDelegate* delegate, int priority) {
    for (const Multi& m : multis_)
        if (m.delegate == delegate && !m.removed) return;
    insertByPriority(multis_, Multi{delegate, priority, false});
}

void TouchDispatcher::addSingleTouchDelegate(SingleTouchDelegate* delegate, int priority, bool swallows) {
    for (const Single& s : singles_)
        if (s.delegate == delegate && !s.removed) return;
    insertByPriority(singles_, Single{delegate, priority, swallows, {}, false});
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    // Only marked here: the dispatch loop may be running; compacted at the next dispatch.
    for (Single& s : singles_)
        if (s.delegate == delegate) s.removed = true;
    for (Multi& m : multis_)
        if (m.delegate == delegate) m.removed = true;
}

Touch* TouchDispatcher::liveTouch(int id) const {
    for (Touch* t : live_)
        if (t->getID() == id) return t;
    return nullptr;
}

void TouchDispatcher::dispatch(const std::vector<TouchEvent>& events) {
    std::erase_if(singles_, [](const Single& s) { return s.removed; });
    std::erase_if(multis_, [](const Multi& m) { return m.removed; });

    // Runs of one phase travel together, so a frame's touches arrive as one set per phase.
    std::size_t i = 0;
    while (i < events.size()) {
        const TouchPhase phase = events[i].phase;
        TouchSet touches;
        for (; i < events.size() && events[i].phase == phase; ++i) {
            const TouchEvent& e = events[i];
            Touch* touch = liveTouch(e.id);
            if (phase == TouchPhase::Began) {
                if (touch) continue;  // a platform repeat; the finger is already down
                touch = new Touch(e.id, e.location);
                live_.push_back(touch);
            } else {
                if (!touch) continue;  // began before we were listening
                touch->moveTo(e.location);
            }
            if (!holds(touches, touch)) touches.push_back(touch);
        }
        if (!touches.empty()) deliver(phase, std::move(touches));
    }
}

void TouchDispatcher::cancelAll() {
    if (live_.empty()) return;
    deliver(TouchPhase::Cancelled, live_);
}

void TouchDispatcher::deliver(TouchPhase phase, TouchSet touches) {
    const TouchSet all = touches;
    for (std::size_t s = 0; s < singles_.size(); ++s) {
        for (Touch* touch : TouchSet(touches)) {
            Single& single = singles_[s];
            if (single.removed) break;
            bool mine = holds(single.claimed, touch);
            switch (phase) {
                case TouchPhase::Began:
                    mine = single.delegate->touchBegan(touch);
                    if (mine) singles_[s].claimed.push_back(touch);
                    break;
                case TouchPhase::Moved:
                    if (mine) single.delegate->touchMoved(touch);
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Cancelled:
                    if (!mine) break;
                    erase(single.claimed, touch);
                    if (phase == TouchPhase::Ended) single.delegate->touchEnded(touch);
                    else single.delegate->touchCancelled(touch);
                    break;
            }
            if (mine && singles_[s].swallows) erase(touches, touch);
        }
    }

    if (!touches.empty()) {
        for (std::size_t m = 0; m < multis_.size(); ++m) {
            if (multis_[m].removed) continue;
            MultiTouchDelegate* delegate = multis_[m].delegate;
            switch (phase) {
                case TouchPhase::Began: delegate->touchesBegan(touches); break;
                case TouchPhase::Moved: delegate->touchesMoved(touches); break;
                case TouchPhase::Ended: delegate->touchesEnded(touches); break;
                case TouchPhase::Cancelled: delegate->touchesCancelled(touches); break;
            }
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (Touch* touch : all) {
            erase(live_, touch);
            touch->release();
        }
    }
}

}  // namespace ink
