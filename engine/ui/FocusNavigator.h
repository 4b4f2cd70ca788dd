#pragma once
// Keyboard and gamepad players in menus: a focus mark on one focusable of the running scene,
// moved by the arrows to the nearest focusable that way, and a press key that touches the
// focused one's centre through the touch dispatcher. The first focus key only shows the mark;
// a real finger or the mouse hides it again, so touch players never see it.

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/Focusable.h"

namespace ink {

class Node;

class FocusNavigator {
public:
    // Far above the ids of the mouse, real fingers and the stage's key fingers.
    static constexpr int kPressTouchId = 0x20000;

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The focused focusable uses the direction itself, or the focus moves to the nearest
    // focusable that way (none there: it stays).
    void move(FocusDirection direction);
    // The press key going down begins a touch on the focused centre; going up ends it there.
    void press(bool down);
    // A real finger or the mouse was used.
    void pointerUsed();
    // A key that is no arrow (Back) was used: the mark shows where the focus is now.
    void reveal();
    // While `quiet` holds (a fight under way), no mark shows; it comes back where the focus is
    // once it no longer holds.
    void setQuietWhile(std::function<bool()> quiet) { quiet_ = std::move(quiet); }
    // As new: no mark, no focus, no press under way (its touch is the dispatcher's to end).
    void reset();

    // Null while the mark is hidden or nothing can take the focus.
    Node* getFocused();
    bool isMarkShown() const { return markShown_; }
    // What can take the focus on the running scene now, in drawing order.
    static std::vector<Node*> focusables();

private:
    class Mark;

    // True when the focus (kept or chosen anew) stands on something that can take it.
    bool ensureFocus();
    void showMark();
    static Focusable* reachable(Node* node);
    void focusOn(Node* node);
    // Tells a focusable that marks itself when the mark comes to it or leaves it.
    void markItself(Node* focused);

    RefPtr<Node> focused_;
    std::vector<RefPtr<Node>> covered_;  // focuses a popup came over, the newest last
    RefPtr<Node> selfMarked_;            // the focusable that shows the mark itself now
    RefPtr<Mark> mark_;
    std::function<bool()> quiet_;
    bool markShown_ = false;
    bool pressing_ = false;
    Vec2 pressedAt_;
};

}  // namespace ink
