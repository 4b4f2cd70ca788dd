#pragma once
// What the machine calls its inputs, as the window learns it: the name the keyboard's layout
// gives the key at a place (a scan code), the place a layout's key code stands at, and the
// family of the gamepad in hand. Headless there is no layout and no pad: the names are empty,
// the places unknown, the family the lettered one.

#include <functional>
#include <optional>
#include <string>

namespace ink {

// How a gamepad labels its four face buttons (bottom, right, left, top).
enum class PadFamily {
    Letters,         // A, B, X, Y
    Shapes,          // cross, circle, square, triangle
    SwappedLetters,  // B, A, Y, X
};

class InputNames {
public:
    struct Keyboard {
        // The layout's name of the key at a place; empty for none.
        std::function<std::string(int scanCode)> nameAt;
        // The place of the layout's key with this code; none when the layout has no such key.
        std::function<std::optional<int>(int keyCode)> placeOf;
    };
    // The window's keyboard; an empty one when it closes.
    static void setKeyboard(Keyboard keyboard);
    static std::string keyName(int scanCode);
    static std::optional<int> placeOf(int keyCode);

    static void setPadFamily(PadFamily family);
    static PadFamily padFamily();
};

}  // namespace ink
