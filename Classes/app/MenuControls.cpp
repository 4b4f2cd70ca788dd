/*
 * Turns key and pad changes into focus moves, presses and Back, looking each input up in the
 * menus' bindings as it arrives. Keys and pad buttons share one path, and an input the group does
 * not bind is dropped. Whether the stage takes input is asked anew for each bound input.
 */
#include "app/MenuControls.h"

#include <utility>

#include "app/ControlInputs.h"
#include "engine/scene/Director.h"

using ink::FocusDirection;

MenuControls::MenuControls(std::function<bool()> stageTakesInput) : stageTakesInput_(std::move(stageTakesInput)) {
    // Uses the member, since the parameter has already been moved from.
    navigator_.setQuietWhile(stageTakesInput_);
}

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
    const bool menusTakeInput = !stageTakesInput_();
    switch (const auto command = static_cast<MenuCommand>(binding->command)) {
        // Held arrows repeat through the platform's key repeat.
        case MenuCommand::FocusLeft:
        case MenuCommand::FocusRight:
        case MenuCommand::FocusUp:
        case MenuCommand::FocusDown: {
            constexpr FocusDirection kDirections[] = {FocusDirection::Left, FocusDirection::Right,
                                                      FocusDirection::Up, FocusDirection::Down};
            // The command's value is the index, so the directions above must keep the order of
            // MenuCommand's first four entries: FocusUp is 2 and picks Up.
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
