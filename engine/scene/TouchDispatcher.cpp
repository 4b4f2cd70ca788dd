#include "engine/scene/TouchDispatcher.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/scene/Popup.h"

namespace ink {
namespace {

// Drops removed delegates and puts the rest in priority order, equals in order of arrival.
template <class List>
void tidy(List& list) {
    std::erase_if(list, [](const auto& e) { return e.removed; });
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.priority < b.priority; });
}

void erase(TouchSet& set, Touch* touch) {
    std::erase(set, touch);
}

bool holds(const TouchSet& set, const Touch* touch) {
    return std::find(set.begin(), set.end(), touch) != set.end();
}

}  // namespace

TouchDispatcher::~TouchDispatcher() {
    while (!live_.empty()) endLive(live_.back().touch);
}

void TouchDispatcher::addMultiTouchDelegate(MultiTouchDelegate* delegate, int priority) {
    for (const Multi& m : multis_)
        if (m.delegate == delegate && !m.removed) return;
    // Appended, so that a delegate added by a handler shifts nobody in the dispatch under way;
    // it takes its place by priority at the next dispatch.
    multis_.push_back(Multi{delegate, priority, false});
}

void TouchDispatcher::addSingleTouchDelegate(SingleTouchDelegate* delegate, int priority, bool swallows) {
    for (const Single& s : singles_)
        if (s.delegate == delegate && !s.removed) return;
    singles_.push_back(Single{delegate, priority, swallows, {}, false});
}

void TouchDispatcher::removeDelegate(const void* delegate) {
    // Only marked here: the dispatch loop may be running; dropped at the next dispatch.
    for (Single& s : singles_)
        if (s.delegate == delegate) s.removed = true;
    for (Multi& m : multis_)
        if (m.delegate == delegate) m.removed = true;
}

Touch* TouchDispatcher::liveTouch(int id) const {
    for (const Live& l : live_)
        if (l.touch->getID() == id) return l.touch;
    return nullptr;
}

bool TouchDispatcher::reaches(const Touch* touch, const TouchListener& listener) const {
    const auto live = std::find_if(live_.begin(), live_.end(), [touch](const Live& l) { return l.touch == touch; });
    return live == live_.end() || !live->popup || popupLetsReach(live->popup, listener.listeningNode());
}

void TouchDispatcher::endLive(Touch* touch) {
    const auto live = std::find_if(live_.begin(), live_.end(), [touch](const Live& l) { return l.touch == touch; });
    if (live == live_.end()) return;
    if (live->popup) live->popup->release();
    live_.erase(live);
    touch->release();
}

void TouchDispatcher::dispatch(const std::vector<TouchEvent>& events) {
    tidy(singles_);
    tidy(multis_);

    // Runs of one phase travel together, so a frame's touches arrive as one set per phase.
    std::size_t i = 0;
    while (i < events.size()) {
        const TouchPhase phase = events[i].phase;
        TouchSet touches;
        std::vector<Vec2> locations;  // the last location of each touch in this run
        for (; i < events.size() && events[i].phase == phase; ++i) {
            const TouchEvent& e = events[i];
            Touch* touch = liveTouch(e.id);
            if (phase == TouchPhase::Began) {
                if (touch) continue;  // a platform repeat; the finger is already down
                touch = new Touch(e.id, e.location);
                Node* popup = topPopup();
                if (popup) popup->retain();
                live_.push_back({touch, popup});
            } else if (!touch) {
                continue;  // began before we were listening
            }
            const auto at = std::find(touches.begin(), touches.end(), touch);
            if (at == touches.end()) {
                touches.push_back(touch);
                locations.push_back(e.location);
            } else {
                locations[static_cast<std::size_t>(at - touches.begin())] = e.location;
            }
        }
        // One move per touch and frame: a finger reported twice keeps its previous location
        // from the last frame, so a drag adds up to the whole way the finger went.
        if (phase != TouchPhase::Began)
            for (std::size_t t = 0; t < touches.size(); ++t) touches[t]->moveTo(locations[t]);
        if (!touches.empty()) deliver(phase, std::move(touches));
    }
}

void TouchDispatcher::cancelAll() {
    TouchSet touches;
    for (const Live& l : live_) touches.push_back(l.touch);
    if (!touches.empty()) deliver(TouchPhase::Cancelled, std::move(touches));
}

void TouchDispatcher::deliver(TouchPhase phase, TouchSet touches) {
    const TouchSet all = touches;
    // Delegates added by a handler start listening with the next touch.
    const std::size_t singleCount = singles_.size(), multiCount = multis_.size();
    for (std::size_t s = 0; s < singleCount; ++s) {
        for (Touch* touch : TouchSet(touches)) {
            Single& single = singles_[s];
            if (single.removed) break;
            if (!reaches(touch, *single.delegate)) continue;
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

    for (std::size_t m = 0; m < multiCount && !touches.empty(); ++m) {
        if (multis_[m].removed) continue;
        MultiTouchDelegate* delegate = multis_[m].delegate;
        TouchSet heard;
        for (Touch* touch : touches)
            if (reaches(touch, *delegate)) heard.push_back(touch);
        if (heard.empty()) continue;
        switch (phase) {
            case TouchPhase::Began: delegate->touchesBegan(heard); break;
            case TouchPhase::Moved: delegate->touchesMoved(heard); break;
            case TouchPhase::Ended: delegate->touchesEnded(heard); break;
            case TouchPhase::Cancelled: delegate->touchesCancelled(heard); break;
        }
    }

    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
        for (Touch* touch : all) endLive(touch);
}

}  // namespace ink
