#pragma once
// The stage buttons as the bot presses them: through the desktop controls' keys, so the touches
// that land on the buttons are the ones a player's keyboard makes, plus taps on the screen for
// what has no key (a guide's button).

#include "app/ControlBindings.h"
#include "combat/CombatTypes.h"
#include "engine/math/Geometry.h"

namespace ink {
class HeadlessBackend;
}

class StageButtons {
public:
    // The first player's keys, or with `group` the second player's.
    explicit StageButtons(ink::HeadlessBackend& backend, ControlGroup group = ControlGroup::Stage)
        : backend_(backend), group_(group) {}

    // One arrow held down (COMMAND_NONE lifts it); another one held before is let go.
    void holdArrow(short arrow);
    // Two quick presses and the arrow held: the hero runs.
    void runToward(short arrow);
    // Down and up within one frame: the press is buffered all the same.
    void tap(short command);
    void tapScreen(ink::Vec2 designPoint);
    // The hold button kept down (the hero guards with nothing to lift) or let go.
    void holdGuard(bool down);
    void releaseAll() {
        holdArrow(COMMAND_NONE);
        holdGuard(false);
    }

private:
    void key(short command, bool down);

    ink::HeadlessBackend& backend_;
    ControlGroup group_;
    short arrow_ = COMMAND_NONE;
    bool guard_ = false;
};
