/*
 * Turns the bot's choices into key events for the current frame, remembering the held arrow and
 * the guard so that asking again for the same state sends nothing.
 */
#include "platform/launch/StageButtons.h"

#include "engine/backends/headless/HeadlessBackend.h"

namespace {

// Far above the mouse, the desktop controls' fingers stay below it.
constexpr int kScreenFingerId = 0x20000;

// The first key bound to a button now.
int keyFor(ControlGroup group, short command) {
    // Returns 0 when the group has no such command; a binding found must have at least one key.
    for (const ControlBinding& binding : ControlBindings::shared().get(group))
        if (binding.command == command) return binding.keys.front();
    return 0;
}

}  // namespace

void StageButtons::holdArrow(short arrow) {
    if (arrow == arrow_) return;
    if (arrow_ != COMMAND_NONE) key(arrow_, false);
    arrow_ = arrow;
    if (arrow_ != COMMAND_NONE) key(arrow_, true);
}

void StageButtons::runToward(short arrow) {
    // Lifting first matters when this arrow is already held: otherwise the final holdArrow would
    // see no change and send no press.
    holdArrow(COMMAND_NONE);
    tap(arrow);
    holdArrow(arrow);
}

void StageButtons::holdGuard(bool down) {
    if (down == guard_) return;
    guard_ = down;
    key(COMMAND_HOLD, down);
}

void StageButtons::tap(short command) {
    key(command, true);
    key(command, false);
}

void StageButtons::tapScreen(ink::Vec2 designPoint) {
    backend_.tapAt(backend_.currentFrame(), designPoint, kScreenFingerId);
}

void StageButtons::key(short command, bool down) { backend_.keyAt(backend_.currentFrame(), keyFor(group_, command), down); }
