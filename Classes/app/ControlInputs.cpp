/*
 * Translates key and pad codes into the names players read and back again, and decides when an
 * axis counts as pushed. Each lookup tries a name table first and falls back on patterns such as
 * "F11", "key 33" or "button 42", so a code outside the tables still gets a name that the reverse
 * lookup can read. Keys and pad inputs have separate tables because their numbers and names
 * overlap. The axis part keeps no state: the caller passes in the side held before.
 */
#include "app/ControlInputs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

// Integer division makes these two limits 16383 and 9830; between them the side held before
// decides.
constexpr int kStickPush = control_pad::kAxisMax / 2;
constexpr int kStickRest = control_pad::kAxisMax * 3 / 10;

// Keys that are not a letter or a digit; SDL codes keys without a character as their scan
// code with bit 30 set.
constexpr int scan(int scancode) { return scancode | 0x40000000; }

// Both lookups take the first row that matches, so within a table each code and each name, letter
// case aside, must appear once for the two directions to agree.
struct Named {
    int code;
    const char* name;
};

// No name holds a comma or a bar: the preferences list names between them.
constexpr Named kKeyNames[] = {
    {control_key::Space, "Space"}, {control_key::Return, "Enter"}, {control_key::Tab, "Tab"},
    {control_key::Backspace, "Backspace"}, {control_key::Escape, "Escape"}, {0x7F, "Delete"},
    {',', "Comma"}, {'.', "Period"}, {'/', "Slash"}, {';', "Semicolon"}, {'\'', "Apostrophe"},
    {'[', "Left bracket"}, {']', "Right bracket"}, {'\\', "Backslash"}, {'-', "Minus"}, {'=', "Equals"},
    {'`', "Backquote"},
    {control_key::Left, "Left arrow"}, {control_key::Right, "Right arrow"}, {control_key::Up, "Up arrow"},
    {control_key::Down, "Down arrow"},
    {scan(57), "Caps Lock"}, {scan(70), "Print Screen"}, {scan(71), "Scroll Lock"}, {scan(72), "Pause"},
    {scan(73), "Insert"}, {scan(74), "Home"}, {scan(75), "Page Up"}, {scan(77), "End"}, {scan(78), "Page Down"},
    {scan(83), "Num Lock"}, {scan(84), "keypad /"}, {scan(85), "keypad *"}, {scan(86), "keypad -"},
    {scan(87), "keypad +"}, {control_key::KeypadEnter, "keypad Enter"}, {scan(99), "keypad ."},
    {control_key::Keypad0, "keypad 0"}, {control_key::Keypad1, "keypad 1"}, {control_key::Keypad2, "keypad 2"},
    {control_key::Keypad3, "keypad 3"}, {control_key::Keypad4, "keypad 4"}, {control_key::Keypad5, "keypad 5"},
    {control_key::Keypad6, "keypad 6"}, {control_key::Keypad7, "keypad 7"}, {control_key::Keypad8, "keypad 8"},
    {control_key::Keypad9, "keypad 9"},
    {scan(101), "Menu"},
    {scan(224), "Left Ctrl"}, {scan(225), "Left Shift"}, {scan(226), "Left Alt"}, {scan(227), "Left Super"},
    {scan(228), "Right Ctrl"}, {scan(229), "Right Shift"}, {scan(230), "Right Alt"}, {scan(231), "Right Super"},
};

// The bare numbers are buttons without a constant in control_pad; without a row here, 5 would read
// "button 5". The codes from 100 up are the inputs PadAxisInputs makes out of axes.
constexpr Named kPadNames[] = {
    {control_pad::A, "A"}, {control_pad::B, "B"}, {control_pad::X, "X"}, {control_pad::Y, "Y"},
    {control_pad::Back, "Back"}, {5, "Guide"}, {control_pad::Start, "Start"},
    {7, "left stick click"}, {8, "right stick click"},
    {control_pad::LeftShoulder, "left shoulder"}, {control_pad::RightShoulder, "right shoulder"},
    {control_pad::DpadUp, "d-pad up"}, {control_pad::DpadDown, "d-pad down"},
    {control_pad::DpadLeft, "d-pad left"}, {control_pad::DpadRight, "d-pad right"},
    {15, "Misc"}, {16, "paddle 1"}, {17, "paddle 2"}, {18, "paddle 3"}, {19, "paddle 4"}, {20, "touchpad"},
    {control_pad::StickLeft, "stick left"}, {control_pad::StickRight, "stick right"},
    {control_pad::StickUp, "stick up"}, {control_pad::StickDown, "stick down"},
    {control_pad::LeftTrigger, "left trigger"}, {control_pad::RightTrigger, "right trigger"},
};

// The sizes are compared first because std::equal is given no end for b. The casts are needed
// since std::tolower is undefined for negative char values.
bool sameLetters(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

template <std::size_t N>
const char* nameIn(const Named (&table)[N], int code) {
    for (const Named& entry : table)
        if (entry.code == code) return entry.name;
    return nullptr;
}

template <std::size_t N>
std::optional<int> codeIn(const Named (&table)[N], const std::string& name) {
    for (const Named& entry : table)
        if (sameLetters(entry.name, name)) return entry.code;
    return std::nullopt;
}

// "<prefix>N". (Appended, not added: GCC 12 warns wrongly about a literal plus a number.)
std::string numberedName(const char* prefix, int number) {
    std::string name = prefix;
    name += std::to_string(number);
    return name;
}

// "<prefix>N" read back: N a whole number in the code's range.
std::optional<int> numbered(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || !sameLetters(name.substr(0, prefix.size()), prefix)) return std::nullopt;
    int code = 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, code);
    // A number too large for int sets the error, trailing characters as in "F1x" leave end short
    // of last, and from_chars accepts a minus sign, so negatives need their own check.
    if (error != std::errc() || end != last || code < 0) return std::nullopt;
    return code;
}

}  // namespace

// At 12000 a centred stick stays centred (0 * 12000 is below 9830), while one held to the positive
// side stays there. If that stick jumps to -12000 the product is negative and it returns 0; it
// counts as pushed the other way only from -16383 on.
int control_pad::stickSide(int before, int value) {
    if (value <= -kStickPush) return -1;
    if (value >= kStickPush) return 1;
    // Measured towards the side held, so a stick gone past the centre has let go of it.
    return before * value < kStickRest ? 0 : before;
}

// The -1 results steer axisMoved: no positive input makes it return before it indexes its array of
// sides, which also covers axis numbers out of range, and no negative input makes it treat a
// trigger's negative side as rest.
int PadAxisInputs::inputOf(int axis, int side) {
    switch (axis) {
        case control_pad::AxisLeftX: return side < 0 ? control_pad::StickLeft : control_pad::StickRight;
        case control_pad::AxisLeftY: return side < 0 ? control_pad::StickUp : control_pad::StickDown;
        case control_pad::AxisTriggerLeft: return side < 0 ? -1 : control_pad::LeftTrigger;
        case control_pad::AxisTriggerRight: return side < 0 ? -1 : control_pad::RightTrigger;
        default: return -1;
    }
}

std::string keyName(int code) {
    if (const char* name = nameIn(kKeyNames, code)) return name;
    // SDL's letter codes are the lower-case characters but players read capitals, so 'z' shows as
    // "Z"; keyNamed lowers it again.
    if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
    if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
    // F1 to F12 have consecutive scan codes: for F11 this is 68 - 58 + 1 = 11.
    if (code >= scan(58) && code <= scan(69)) return numberedName("F", code - scan(58) + 1);
    if (code >= scan(89) && code <= scan(97)) return numberedName("keypad ", code - scan(89) + 1);
    if (code == scan(98)) return "keypad 0";
    return numberedName("key ", code);
}

std::optional<int> keyNamed(const std::string& name) {
    if (std::optional<int> code = codeIn(kKeyNames, name)) return code;
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    // A number out of range, as in "F13", falls through to the last pattern, which refuses it, so
    // the name stands for no key.
    if (std::optional<int> f = numbered(name, "F"); f && *f >= 1 && *f <= 12) return scan(58) + *f - 1;
    if (std::optional<int> digit = numbered(name, "keypad "); digit && *digit <= 9)
        return *digit == 0 ? scan(98) : scan(89) + *digit - 1;
    return numbered(name, "key ");
}

std::string padInputName(int code) {
    if (const char* name = nameIn(kPadNames, code)) return name;
    return numberedName("button ", code);
}

std::optional<int> padInputNamed(const std::string& name) {
    if (std::optional<int> code = codeIn(kPadNames, name)) return code;
    return numbered(name, "button ");
}
