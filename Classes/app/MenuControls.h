#pragma once
// Keys and gamepad in the menus: arrows, W A S D, the d-pad and the left stick move the focus;
// Enter, Space and pad A press the focused button; pad B, Back and Start are the Back key (as
// Escape and Backspace are). The stage's own controls come first: the application hands these
// only what the stage did not take, and while the stage's controls take presses only Back acts
// (Start pauses), so no focus mark wanders over a fight. The player may bind others (see
// ControlBindings).

#include <functional>
#include <vector>

#include "app/ControlBindings.h"
#include "app/DefaultBindings.h"
#include "engine/ui/FocusNavigator.h"

class MenuControls {
public:
    // Pad inputs include the stick's sides (see PadAxisInputs): one push, one step.
    void keyChanged(int key, bool down);
    void padButtonChanged(int button, bool down);
    // While `stageTakesInput` holds the keys are the stage's: only Back acts, and no focus mark shows.
    explicit MenuControls(std::function<bool()> stageTakesInput);
    // A real finger or the mouse: the focus mark hides.
    void pointerUsed() { navigator_.pointerUsed(); }
    // The Back key (Escape, Backspace, pad B, Back or Start): what it opens shows the focus mark.
    void backPressed();
    // As new: no mark, no focus, no press, both sticks at rest.
    void reset();

    ink::FocusNavigator& navigator() { return navigator_; }

private:
    void inputChanged(bool pad, int code, bool down);

    std::function<bool()> stageTakesInput_;
    ink::FocusNavigator navigator_;
};
