/*
 * Holds one process-wide state, the keyboard callbacks and the pad family, which setters replace
 * and lookups consult afresh on each call.
 */
#include "engine/io/InputNames.h"

#include <utility>

namespace ink {
namespace {

struct State {
    InputNames::Keyboard keyboard;
    PadFamily padFamily = PadFamily::Letters;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void InputNames::setKeyboard(Keyboard keyboard) { state().keyboard = std::move(keyboard); }

std::string InputNames::keyName(int scanCode) {
    const Keyboard& keyboard = state().keyboard;
    // Calling an empty std::function throws, so a missing callback is answered with an empty name
    // instead.
    return keyboard.nameAt ? keyboard.nameAt(scanCode) : std::string();
}

std::optional<int> InputNames::placeOf(int keyCode) {
    const Keyboard& keyboard = state().keyboard;
    return keyboard.placeOf ? keyboard.placeOf(keyCode) : std::nullopt;
}

void InputNames::setPadFamily(PadFamily family) { state().padFamily = family; }

PadFamily InputNames::padFamily() { return state().padFamily; }

}  // namespace ink
