/*
 * Builds the three default tables, each once, on the first call that asks for it, and hands out a
 * reference that stays valid from then on. The second player's table is derived from the stage's,
 * so a change to the stage's actions or pad inputs carries over to it. Within each table no key
 * and no pad input appears twice, a rule new entries must keep.
 */
#include "app/DefaultBindings.h"

#include "app/ControlInputs.h"
#include "combos/Commands.h"

const std::vector<ControlBinding>& DefaultBindings::stage() {
    namespace key = control_key;
    namespace pad = control_pad;
    static const std::vector<ControlBinding> table = {
        {COMMAND_LEFT, "walk left", {key::Left, key::A}, {pad::DpadLeft, pad::StickLeft}},
        {COMMAND_RIGHT, "walk right", {key::Right, key::D}, {pad::DpadRight, pad::StickRight}},
        {COMMAND_PUNCH, "punch", {key::Z, key::J}, {pad::X}},
        {COMMAND_KICK, "kick", {key::X, key::K}, {pad::Y}},
        {COMMAND_JUMP, "jump", {key::C, key::Space, key::L}, {pad::A}},
        {COMMAND_HOLD, "hold", {key::V, key::I}, {pad::B}},
        {COMMAND_DEADLY_ATTACK, "special attack", {key::B, key::O}, {pad::RightShoulder}},
    };
    return table;
}

const std::vector<ControlBinding>& DefaultBindings::secondPlayer() {
    namespace key = control_key;
    // The lambda runs once, to fill in the static table; later calls return it as it is.
    static const std::vector<ControlBinding> table = [] {
        std::vector<ControlBinding> bindings = stage();
        const std::vector<std::vector<int>> keys = {
            {key::Keypad4, key::F}, {key::Keypad6, key::H}, {key::Keypad1, key::R}, {key::Keypad2, key::T},
            {key::Keypad0, key::G}, {key::Keypad3, key::Y}, {key::Keypad5, key::U},
        };
        // Keys are matched to actions by position: row 0, "walk left", gets keypad 4 and F, and
        // row 4, "jump", gets keypad 0 and G. Every row of stage() therefore needs its pair in the
        // list above, in the same order.
        for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i].keys = keys[i];
        return bindings;
    }();
    return table;
}

const std::vector<ControlBinding>& DefaultBindings::menus() {
    namespace k = control_key;
    namespace p = control_pad;
    // An enum class does not convert to int by itself; MenuControls casts the number back to a
    // MenuCommand.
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
