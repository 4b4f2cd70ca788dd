#include "app/MenuControls.h"

#include "app/ControlInputs.h"
#include "engine/scene/Director.h"
#include "stage/DesktopControls.h"

using ink::FocusDirection;

const std::vector<ControlBinding>& MenuControls::defaultBindings() {
    namespace k = control_key;
    namespace p = control_pad;
    auto command = [](MenuCommand c) { return static_cast<int>(c); };
    static const std::vector<ControlBinding> table = {
        {command(MenuCommand::FocusLeft), "focus left", {k::Left, k::A}, {p::DpadLeft, p::StickLeft}},
        {command(MenuCommand::FocusRight), "focus right", {k::Right, k::D}, {p::DpadRight, p::StickRight}},
        {command(MenuCommand::FocusUp), "focus up", {k::Up, k::W}, {p::DpadUp, p::StickUp}},
        {command(MenuCommand::FocusDown), "focus down", {k::Down, k::S}, {p::DpadDown, p::StickDown}},
        {command(MenuCommand::Press), "press", {k::Return, k::KeypadEnter, k::Space}, {p::A}},
        // The desktop window makes Escape and Backspace the Back key itself; they stand here
        // so the table tells it all.
        {command(MenuCommand::Back), "back", {k::Escape, k::Backspace}, {p::B, p::Back, p::Start}},
    };
    return table;
}

// No mark over a fight: the keys are the stage's there.
MenuControls::MenuControls() { navigator_.setQuietWhile(&DesktopControls::stageTakesInput); }

void MenuControls::backPressed() {
    ink::Director::shared().dispatchBackKey();
    navigator_.reveal();
}

void MenuControls::keyChanged(int key, bool down) { inputChanged(false, key, down); }

void MenuControls::padButtonChanged(int button, bool down) { inputChanged(true, button, down); }

void MenuControls::reset() { navigator_.reset(); }

void MenuControls::inputChanged(bool pad, int code, bool down) {
    const ControlBinding* binding = ControlBindings::shared().actionFor(ControlGroup::Menus, pad, code);
    if (!binding) return;
    const bool menusTakeInput = !DesktopControls::stageTakesInput();
    switch (const auto command = static_cast<MenuCommand>(binding->command)) {
        // Held arrows repeat through the platform's key repeat.
        case MenuCommand::FocusLeft:
        case MenuCommand::FocusRight:
        case MenuCommand::FocusUp:
        case MenuCommand::FocusDown: {
            constexpr FocusDirection kDirections[] = {FocusDirection::Left, FocusDirection::Right,
                                                      FocusDirection::Up, FocusDirection::Down};
            if (down && menusTakeInput) navigator_.move(kDirections[static_cast<int>(command)]);
            break;
        }
        // A press begun always gets its end.
        case MenuCommand::Press:
            if (menusTakeInput || !down) navigator_.press(down);
            break;
        case MenuCommand::Back:
            if (down) backPressed();
            break;
    }
}
