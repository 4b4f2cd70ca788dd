#pragma once
// Keys and gamepad in the menus: arrows, W A S D, the d-pad and the left stick move the focus;
// Enter, Space and pad A press the focused button; pad B, Back and Start are the Back key (as
// Escape and Backspace are). The stage's own controls come first: the application hands these
// only what the stage did not take, and while the stage's controls take presses only Back acts
// (Start pauses), so no focus mark wanders over a fight.
//
// Codes are the desktop backend's, as for the stage controls.

#include <vector>

#include "engine/ui/FocusNavigator.h"

enum class MenuCommand { Move, Press, Back };

// One named input, such as "arrows" (four keys) or "A" (one button). A move's codes go left,
// right, up, down.
struct MenuInput {
    const char* name;
    std::vector<int> codes;
};

struct MenuBinding {
    MenuCommand command;
    const char* action;
    std::vector<MenuInput> keys;
    std::vector<MenuInput> pad;
};

class MenuControls {
public:
    // The one table of menu bindings, in the README's order.
    static const std::vector<MenuBinding>& bindings();

    void keyChanged(int key, bool down);
    void padButtonChanged(int button, bool down);
    // Every stick movement, so the stick's rest is known.
    void padAxisMoved(int axis, int value);
    // A real finger or the mouse: the focus mark hides.
    void pointerUsed() { navigator_.pointerUsed(); }
    // As new: no mark, no focus, no press, both sticks at rest.
    void reset();

    ink::FocusNavigator& navigator() { return navigator_; }

private:
    void inputChanged(bool pad, int code, bool down);

    ink::FocusNavigator navigator_;
    // The side each stick axis is pushed to (see control_pad::stickSide).
    int stickSideX_ = 0, stickSideY_ = 0;
};
