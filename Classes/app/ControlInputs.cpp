#include "app/ControlInputs.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/io/InputNames.h"

namespace {

constexpr int kStickPush = control_pad::kAxisMax / 2;
constexpr int kStickRest = control_pad::kAxisMax * 3 / 10;

struct Named {
    int code;
    const char* name;
};

// Keys by place, with the code a US layout gives each (a character, or for keys without one
// the place with bit 30 set, as SDL codes them).
struct NamedKey {
    int code;
    int usCode;
    const char* name;
};
constexpr int kNoCharacter = 0x40000000;

// No name holds a comma or a bar: the preferences list names between them.
constexpr NamedKey kKeyNames[] = {
    {control_key::Space, ' ', "Space"}, {control_key::Return, '\r', "Enter"}, {control_key::Tab, '\t', "Tab"},
    {control_key::Backspace, '\b', "Backspace"}, {control_key::Escape, 0x1B, "Escape"}, {76, 0x7F, "Delete"},
    {54, ',', "Comma"}, {control_key::Period, '.', "Period"}, {56, '/', "Slash"}, {51, ';', "Semicolon"},
    {52, '\'', "Apostrophe"}, {47, '[', "Left bracket"}, {48, ']', "Right bracket"}, {49, '\\', "Backslash"},
    {45, '-', "Minus"}, {46, '=', "Equals"}, {53, '`', "Backquote"},
    {control_key::Left, kNoCharacter | 80, "Left arrow"}, {control_key::Right, kNoCharacter | 79, "Right arrow"},
    {control_key::Up, kNoCharacter | 82, "Up arrow"}, {control_key::Down, kNoCharacter | 81, "Down arrow"},
    {57, kNoCharacter | 57, "Caps Lock"}, {70, kNoCharacter | 70, "Print Screen"},
    {71, kNoCharacter | 71, "Scroll Lock"}, {72, kNoCharacter | 72, "Pause"}, {73, kNoCharacter | 73, "Insert"},
    {74, kNoCharacter | 74, "Home"}, {75, kNoCharacter | 75, "Page Up"}, {77, kNoCharacter | 77, "End"},
    {78, kNoCharacter | 78, "Page Down"}, {83, kNoCharacter | 83, "Num Lock"}, {84, kNoCharacter | 84, "keypad /"},
    {85, kNoCharacter | 85, "keypad *"}, {86, kNoCharacter | 86, "keypad -"}, {87, kNoCharacter | 87, "keypad +"},
    {control_key::KeypadEnter, kNoCharacter | 88, "keypad Enter"}, {99, kNoCharacter | 99, "keypad ."},
    {101, kNoCharacter | 101, "Menu"},
    {224, kNoCharacter | 224, "Left Ctrl"}, {225, kNoCharacter | 225, "Left Shift"},
    {226, kNoCharacter | 226, "Left Alt"}, {227, kNoCharacter | 227, "Left Super"},
    {228, kNoCharacter | 228, "Right Ctrl"}, {229, kNoCharacter | 229, "Right Shift"},
    {230, kNoCharacter | 230, "Right Alt"}, {231, kNoCharacter | 231, "Right Super"},
};

// Places in ranges: the letters, the digits 1 to 9 then 0, F1 to F12, keypad 1 to 9 then 0.
constexpr int kFirstLetter = 4, kLastLetter = 29, kDigit1 = 30, kDigit0 = 39, kF1 = 58, kF12 = 69, kKeypad1 = 89,
              kKeypad0 = 98;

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
    if (error != std::errc() || end != last || code < 0) return std::nullopt;
    return code;
}

}  // namespace

int control_pad::stickSide(int before, int value) {
    if (value <= -kStickPush) return -1;
    if (value >= kStickPush) return 1;
    // Measured towards the side held, so a stick gone past the centre has let go of it.
    return before * value < kStickRest ? 0 : before;
}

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
    for (const NamedKey& key : kKeyNames)
        if (key.code == code) return key.name;
    if (code >= kFirstLetter && code <= kLastLetter) return std::string(1, static_cast<char>('A' + code - kFirstLetter));
    if (code >= kDigit1 && code <= kDigit0) return std::string(1, code == kDigit0 ? '0' : static_cast<char>('1' + code - kDigit1));
    if (code >= kF1 && code <= kF12) return numberedName("F", code - kF1 + 1);
    if (code >= kKeypad1 && code <= kKeypad0) return numberedName("keypad ", code == kKeypad0 ? 0 : code - kKeypad1 + 1);
    return numberedName("key ", code);
}

std::optional<int> keyNamed(const std::string& name) {
    for (const NamedKey& key : kKeyNames)
        if (sameLetters(key.name, name)) return key.code;
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0])))
        return kFirstLetter + std::tolower(static_cast<unsigned char>(name[0])) - 'a';
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
        return name[0] == '0' ? kDigit0 : kDigit1 + name[0] - '1';
    if (std::optional<int> f = numbered(name, "F"); f && *f >= 1 && *f <= 12) return kF1 + *f - 1;
    if (std::optional<int> digit = numbered(name, "keypad "); digit && *digit <= 9)
        return *digit == 0 ? kKeypad0 : kKeypad1 + *digit - 1;
    return numbered(name, "key ");
}

int usLayoutKeyCode(int code) {
    for (const NamedKey& key : kKeyNames)
        if (key.code == code) return key.usCode;
    if (code >= kFirstLetter && code <= kLastLetter) return 'a' + code - kFirstLetter;
    if (code >= kDigit1 && code <= kDigit0) return code == kDigit0 ? '0' : '1' + code - kDigit1;
    return kNoCharacter | code;
}

std::string keyLabel(int code) {
    std::string label = ink::InputNames::keyName(code);
    return label.empty() ? keyName(code) : label;
}

std::string padInputName(int code) {
    if (const char* name = nameIn(kPadNames, code)) return name;
    return numberedName("button ", code);
}

std::string padInputLabel(int code) {
    static constexpr const char* kShapes[] = {"cross", "circle", "square", "triangle"};
    static constexpr const char* kSwapped[] = {"B", "A", "Y", "X"};
    if (code >= control_pad::A && code <= control_pad::Y) {
        switch (ink::InputNames::padFamily()) {
            case ink::PadFamily::Shapes: return kShapes[code - control_pad::A];
            case ink::PadFamily::SwappedLetters: return kSwapped[code - control_pad::A];
            case ink::PadFamily::Letters: break;
        }
    }
    return padInputName(code);
}

std::optional<int> padInputNamed(const std::string& name) {
    if (std::optional<int> code = codeIn(kPadNames, name)) return code;
    return numbered(name, "button ");
}
