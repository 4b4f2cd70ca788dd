#pragma once
// The inputs a control can be bound to, by the desktop backend's codes (SDL scan codes for keys:
// a key's place on the keyboard, whatever the layout prints on it; SDL game-controller
// numbering for pad buttons and axes, by their place too: A is the bottom face button), and the
// names they are kept by in the preferences, the README and --help: a key by the name of its
// place on a US keyboard ("Z" is the key left of X), a pad input by SDL's name. Every code has
// a name that reads back to it. What players read on screen is the label the layout or the
// pad's family gives (keyLabel, padInputLabel).

#include <array>
#include <optional>
#include <string>

namespace control_key {
enum : int {
    A = 4, B = 5, C = 6, D = 7, F = 9, G = 10, H = 11, I = 12, J = 13, K = 14, L = 15, O = 18, P = 19, Q = 20,
    R = 21, S = 22, T = 23, U = 24, V = 25, W = 26, X = 27, Y = 28, Z = 29,
    Digit1 = 30, Digit2 = 31, Digit4 = 33,
    Return = 40,
    Escape = 41,
    Backspace = 42,
    Tab = 43,
    Space = 44,
    Period = 55,
    F11 = 68,
    Right = 79,
    Left = 80,
    Down = 81,
    Up = 82,
    KeypadEnter = 88,
    Keypad1 = 89, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, Keypad0,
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
// The key code a US layout gives the key at this place: what older games stored bindings by.
int usLayoutKeyCode(int code);
// The key as the player's keyboard layout names it ("W" for the key at Z's place on a French
// keyboard); keyName where the layout is unknown (headless).
std::string keyLabel(int code);
// "A", "d-pad left", "stick left", "right trigger"; others read "button N".
std::string padInputName(int code);
std::optional<int> padInputNamed(const std::string& name);
// The pad input as the controller in hand labels it: the face buttons read "cross", "circle",
// "square", "triangle" on one family and swap A with B and X with Y on another.
std::string padInputLabel(int code);
