#pragma once
// The inputs a control can be bound to, by the desktop backend's codes (SDL key codes for keys,
// SDL game-controller numbering for pad buttons and axes; the platform layer passes them
// through as plain ints), and the names players read them by: on the CONTROLS page, in the
// preferences, in the README and in --help. Every code has a name that reads back to it.

#include <array>
#include <optional>
#include <string>

namespace control_key {
enum : int {
    Backspace = '\b',
    Tab = '\t',
    Return = '\r',
    Escape = 0x1B,
    Space = ' ',
    A = 'a', B = 'b', C = 'c', D = 'd', F = 'f', G = 'g', H = 'h', I = 'i', J = 'j', K = 'k', L = 'l', O = 'o', P = 'p', Q = 'q', R = 'r', S = 's',
    T = 't', U = 'u', V = 'v', W = 'w', X = 'x', Y = 'y', Z = 'z',
    Right = 0x4000004F,
    Left = 0x40000050,
    Down = 0x40000051,
    Up = 0x40000052,
    KeypadEnter = 0x40000058,
    Keypad1 = 0x40000059, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
    F11 = 0x40000044,
};
}  // namespace control_key

namespace control_pad {
enum : int {
    A = 0, B = 1, X = 2, Y = 3,
    Back = 4, Start = 6,
    LeftShoulder = 9, RightShoulder = 10,
    DpadUp = 11, DpadDown = 12, DpadLeft = 13, DpadRight = 14,
    // Axes pushed far enough count as buttons of their own: the left stick pushed to a side,
    // and the triggers.
    StickLeft = 100, StickRight = 101, StickUp = 102, StickDown = 103,
    LeftTrigger = 104, RightTrigger = 105,
};
// Axes and their range; the vertical one grows downwards, the triggers go from 0 to the top.
enum : int { AxisLeftX = 0, AxisLeftY = 1, AxisTriggerLeft = 4, AxisTriggerRight = 5, kAxes = 6 };
constexpr int kAxisMax = 32767;

// The side a stick axis counts as pushed to once it moves to `value`, given the side it was
// pushed to before (-1 towards the negative end, 0 centred, 1 towards the positive end). It
// counts as pushed past half way and as centred again below 30 % (so a thumb resting near the
// threshold does not flicker, and a worn stick's drift never counts); a flick across the
// centre lets go of the side it left at once.
int stickSide(int before, int value);
}  // namespace control_pad

// Turns the pad's axes into the presses and releases of the stick sides and the triggers, so
// that the rest of the game sees them as pad buttons.
class PadAxisInputs {
public:
    // `changed(input, down)` runs for each input the move lets go of, then for one it presses.
    template <class Changed>
    void axisMoved(int axis, int value, Changed&& changed) {
        const int negative = inputOf(axis, -1), positive = inputOf(axis, 1);
        if (positive < 0) return;  // an axis nothing is made of (the right stick)
        int& side = sides_[static_cast<std::size_t>(axis)];
        int now = control_pad::stickSide(side, value);
        if (negative < 0 && now < 0) now = 0;  // a trigger has one way only
        if (now == side) return;
        if (side != 0) changed(side < 0 ? negative : positive, false);
        side = now;
        if (side != 0) changed(side < 0 ? negative : positive, true);
    }
    // Everything back at rest, without a word: for when the inputs were let go of elsewhere.
    void reset() { sides_.fill(0); }

private:
    // The input of `axis` pushed to `side`; -1 for none.
    static int inputOf(int axis, int side);

    std::array<int, control_pad::kAxes> sides_{};
};

// "Left arrow", "Z", "keypad Enter"; a key without a name of its own reads "key N", N its code.
std::string keyName(int code);
// The key a name stands for, whatever its letter case; none for a name no key has.
std::optional<int> keyNamed(const std::string& name);
// "A", "d-pad left", "stick left", "right trigger"; others read "button N".
std::string padInputName(int code);
std::optional<int> padInputNamed(const std::string& name);
