/*
 * Turns raw pad events into changes per player. Axis motion is reduced to input presses that join
 * the buttons in one held set per pad, and a change reaches the callback only if no other pad of
 * the same player holds that input.
 */
#include "app/PadPlayers.h"

#include <vector>

void PadPlayers::buttonChanged(int pad, int input, bool down, const Changed& changed) {
    std::set<int>& inputs = held_[pad];
    // A repeat of the state already known is dropped, so only real edges go on.
    if (down == (inputs.count(input) != 0)) return;
    if (down) inputs.insert(input);
    else inputs.erase(input);
    const int player = playerOf(pad);
    if (!heldByOthers(player, pad, input)) changed(player, input, down);
}

void PadPlayers::axisMoved(int pad, int axis, int value, const Changed& changed) {
    axes_[pad].axisMoved(axis, value, [&](int input, bool down) { buttonChanged(pad, input, down, changed); });
}

bool PadPlayers::removed(int pad, const Changed& changed) {
    // Released while partnerPad_ still names this pad, so the right player lets go.
    releaseAllOf(pad, changed);
    held_.erase(pad);
    axes_.erase(pad);
    if (pad != partnerPad_) return false;
    partnerPad_ = -1;
    return true;
}

void PadPlayers::reset() {
    held_.clear();
    for (auto& [pad, axes] : axes_) axes.reset();
}

void PadPlayers::givePartner(int pad, const Changed& changed) {
    releaseAllOf(pad, changed);
    partnerPad_ = pad;
}

bool PadPlayers::heldByOthers(int player, int except, int input) const {
    for (const auto& [pad, inputs] : held_)
        if (pad != except && playerOf(pad) == player && inputs.count(input)) return true;
    return false;
}

void PadPlayers::releaseAllOf(int pad, const Changed& changed) {
    const auto found = held_.find(pad);
    if (found == held_.end()) return;
    // A copy, because buttonChanged erases from the very set being released.
    const std::vector<int> inputs(found->second.begin(), found->second.end());
    for (int input : inputs) buttonChanged(pad, input, false, changed);
    if (const auto axes = axes_.find(pad); axes != axes_.end()) axes->second.reset();
}
