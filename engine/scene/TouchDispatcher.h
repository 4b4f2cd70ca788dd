#pragma once
// Delivers a frame's touches: first to single-touch claimers in priority order (lower first;
// a claimer that swallows keeps its touches from everyone after it), then the rest, as one set
// per phase, to the multi-touch delegates.
//
// A touch that begins while a popup shows (see Node::PopupRole) belongs to that popup: only
// delegates inside it (or drawn over it) ever hear of it, whatever their priority or order of
// arrival; one begun before keeps going where it went, so a finger held through the popup's
// coming still ends.

#include <vector>

#include "engine/scene/Touch.h"

namespace ink {

class Node;

// The node a delegate listens for: where it stands in the scene, which a popup asks about.
// None stands for the screen as a whole.
class TouchListener {
public:
    virtual ~TouchListener() = default;
    virtual const Node* listeningNode() const { return nullptr; }
};

class MultiTouchDelegate : public TouchListener {
public:
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
};

class SingleTouchDelegate : public TouchListener {
public:
    // True claims the touch: its later phases come to this delegate.
    virtual bool touchBegan(Touch*) { return false; }
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase;
    int id;
    Vec2 location;  // design points
};

class TouchDispatcher {
public:
    ~TouchDispatcher();

    void addMultiTouchDelegate(MultiTouchDelegate* delegate, int priority);
    void addSingleTouchDelegate(SingleTouchDelegate* delegate, int priority, bool swallows);
    void removeDelegate(const void* delegate);

    // One frame's events; touches of each phase reach each delegate as one call.
    void dispatch(const std::vector<TouchEvent>& events);
    // Ends every live touch as cancelled, e.g. when the window loses focus.
    void cancelAll();

    std::size_t liveTouchCount() const { return live_.size(); }

private:
    struct Single {
        SingleTouchDelegate* delegate;
        int priority;
        bool swallows;
        std::vector<Touch*> claimed;
        bool removed;
    };
    struct Multi {
        MultiTouchDelegate* delegate;
        int priority;
        bool removed;
    };

    struct Live {
        Touch* touch;        // retained
        Node* popup;   // the popup it began under, retained; null: none showed
    };

    void deliver(TouchPhase phase, TouchSet touches);
    Touch* liveTouch(int id) const;
    // Whether the touch may reach the listener: always, unless it began under a popup the
    // listener is not inside.
    bool reaches(const Touch* touch, const TouchListener& listener) const;
    void endLive(Touch* touch);

    std::vector<Single> singles_;
    std::vector<Multi> multis_;
    std::vector<Live> live_;
};

}  // namespace ink
