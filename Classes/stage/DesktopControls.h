#pragma once
// Keys and gamepad buttons play the stage through its on-screen buttons: an input held is a
// finger held on its button's centre (a touch of its own, begun when the first input of that
// button goes down and ended when the last comes up), so exclusive pairs and slide rules work
// exactly as with fingers. Inputs do nothing while no stage controls are on the screen, while
// they are hidden, while the game is paused or once the stage's end panel shows, so a key never
// taps a menu; they are then left to the menu controls.
//
// Codes are the desktop backend's: SDL key codes for keys, SDL game-controller numbering for
// pad buttons and axes (the platform layer passes them through as plain ints).

#include <string>
#include <vector>

#include "engine/math/Geometry.h"

class HUDLayer;

namespace control_key {
enum : int {
    Backspace = '\b',
    Return = '\r',
    Escape = 0x1B,
    Space = ' ',
    A = 'a', B = 'b', C = 'c', D = 'd', I = 'i', J = 'j', K = 'k', L = 'l', O = 'o', S = 's', V = 'v', W = 'w',
    X = 'x', Z = 'z',
    Right = 0x4000004F,
    Left = 0x40000050,
    Down = 0x40000051,
    Up = 0x40000052,
    KeypadEnter = 0x40000058,
};
}  // namespace control_key

namespace control_pad {
enum : int {
    A = 0, B = 1, X = 2, Y = 3,
    Back = 4, Start = 6,
    RightShoulder = 10,
    DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
    // The left stick pushed to a side, made from its axes.
    StickLeft = 100, StickRight = 101, StickUp = 102, StickDown = 103,
};
// Axes and their range; the vertical one grows downwards.
enum : int { AxisLeftX = 0, AxisLeftY = 1 };
constexpr int kAxisMax = 32767;

// The side a stick axis counts as pushed to once it moves to `value`, given the side it was
// pushed to before (-1 towards the negative end, 0 centred, 1 towards the positive end). It
// counts as pushed past half way and as centred again below 30 % (so a thumb resting near the
// threshold does not flicker, and a worn stick's drift never counts); a flick across the
// centre lets go of the side it left at once.
int stickSide(int before, int value);
}  // namespace control_pad

struct ControlInput {
    int code;
    const char* name;
};

struct ControlBinding {
    short command;  // the button's tag
    const char* action;
    std::vector<ControlInput> keys;
    std::vector<ControlInput> pad;
};

class DesktopControls {
public:
    // The one table of default bindings.
    static const std::vector<ControlBinding>& bindings();
    // One line per action, for the README and --help.
    static std::vector<std::string> describeBindings();

    // True when the stage took the input (or the release of one it took).
    bool keyChanged(int key, bool down);
    bool padButtonChanged(int button, bool down);
    void padAxisMoved(int axis, int value);
    // Whether stage controls on the screen take presses now.
    static bool stageTakesInput();
    // Lifts every finger the inputs hold, e.g. when the window loses focus or a pad is unplugged.
    void releaseAll();

private:
    struct Held {
        bool pad;
        int code;
        short command;
    };
    struct Finger {
        short command;
        ink::Vec2 at;
    };

    bool inputChanged(bool pad, int code, bool down);
    // False when no stage controls take presses now.
    bool press(short command);
    void lift(short command);
    static HUDLayer* runningControls();

    std::vector<Held> held_;
    std::vector<Finger> fingers_;
    int stickSide_ = 0;  // -1 left, 0 centred, 1 right
};
