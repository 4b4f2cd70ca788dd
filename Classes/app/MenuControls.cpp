#include "app/MenuControls.h"

#include "engine/scene/Director.h"
#include "stage/DesktopControls.h"

using ink::FocusDirection;

namespace {

// The order of a move input's codes.
constexpr FocusDirection kMoveDirections[] = {FocusDirection::Left, FocusDirection::Right, FocusDirection::Up,
                                              FocusDirection::Down};

}  // namespace

const std::vector<MenuBinding>& MenuControls::bindings() {
    namespace k = control_key;
    namespace p = control_pad;
    static const std::vector<MenuBinding> table = {
        {MenuCommand::Move, "move the focus",
         {{"arrows", {k::Left, k::Right, k::Up, k::Down}}, {"W A S D", {k::A, k::D, k::W, k::S}}},
         {{"d-pad", {p::DpadLeft, p::DpadRight, p::DpadUp, p::DpadDown}},
          {"left stick", {p::StickLeft, p::StickRight, p::StickUp, p::StickDown}}}},
        {MenuCommand::Press, "press the focused button", {{"Enter", {k::Return, k::KeypadEnter}}, {"Space", {k::Space}}},
         {{"A", {p::A}}}},
        // The desktop window makes these two the Back key itself; they stand here so the table
        // tells it all.
        {MenuCommand::Back, "back", {{"Escape", {k::Escape}}, {"Backspace", {k::Backspace}}},
         {{"B", {p::B}}, {"Back", {p::Back}}, {"Start", {p::Start}}}},
    };
    return table;
}

void MenuControls::keyChanged(int key, bool down) { inputChanged(false, key, down); }

void MenuControls::padButtonChanged(int button, bool down) { inputChanged(true, button, down); }

void MenuControls::padAxisMoved(int axis, int value) {
    if (axis != control_pad::AxisLeftX && axis != control_pad::AxisLeftY) return;
    const bool horizontal = axis == control_pad::AxisLeftX;
    int& side = horizontal ? stickSideX_ : stickSideY_;
    const int before = side;
    side = control_pad::stickSide(before, value);
    if (side == before || side == 0) return;
    // One push, one step: a stick held over stays where it went until it comes back to rest.
    if (horizontal) inputChanged(true, side < 0 ? control_pad::StickLeft : control_pad::StickRight, true);
    else inputChanged(true, side < 0 ? control_pad::StickUp : control_pad::StickDown, true);
}

void MenuControls::reset() {
    navigator_.reset();
    stickSideX_ = stickSideY_ = 0;
}

void MenuControls::inputChanged(bool pad, int code, bool down) {
    for (const MenuBinding& binding : bindings()) {
        for (const MenuInput& input : pad ? binding.pad : binding.keys) {
            for (std::size_t i = 0; i < input.codes.size(); ++i) {
                if (input.codes[i] != code) continue;
                const bool menusTakeInput = !DesktopControls::stageTakesInput();
                switch (binding.command) {
                    // Held arrows repeat through the platform's key repeat.
                    case MenuCommand::Move:
                        if (down && menusTakeInput) navigator_.move(kMoveDirections[i]);
                        break;
                    // A press begun always gets its end.
                    case MenuCommand::Press:
                        if (menusTakeInput || !down) navigator_.press(down);
                        break;
                    case MenuCommand::Back:
                        if (down) ink::Director::shared().dispatchBackKey();
                        break;
                }
                // The press or Back that resumed a stage leaves no mark over the fight (the
                // navigator hides it as it does for a pointer).
                if (DesktopControls::stageTakesInput()) navigator_.pointerUsed();
                return;
            }
        }
    }
}
