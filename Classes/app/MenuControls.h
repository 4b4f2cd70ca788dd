#pragma once
// Keys and gamepad in the menus: arrows, W A S D, the d-pad and the left stick move the focus;
// Enter, Space and pad A press the focused button; pad B, Back and Start are the Back key (as
// Escape and Backspace are). The stage's own controls come first: the application hands these
// only what the stage did not take.
//
// Codes are the desktop backend's, as for the stage controls.

#include "engine/ui/FocusNavigator.h"

class MenuControls {
public:
    void keyChanged(int key, bool down);
    void padButtonChanged(int button, bool down);
    // Every stick movement, so the stick's rest is known; `act` false while the stage plays.
    void padAxisMoved(int axis, int value, bool act);
    // A real finger or the mouse: the focus mark hides.
    void pointerUsed() { navigator_.pointerUsed(); }

    ink::FocusNavigator& navigator() { return navigator_; }

private:
    ink::FocusNavigator navigator_;
    // The stick counts as pushed one way until it comes back to rest.
    bool stickPushedX_ = false, stickPushedY_ = false;
};
