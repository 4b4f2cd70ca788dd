/*
 * Turns key and pad changes into touches on the stage's buttons. inputChanged finds the binding
 * and keeps two lists: held_ has an entry for each input taken, fingers_ one for each player and
 * command pressed. press adds the finger for the first input of a command and lift removes it
 * after the last. The running scene is searched afresh on each use, so no pointer to a stage
 * outlives it here.
 */
#include "stage/DesktopControls.h"

#include <algorithm>

#include "combat/CombatTypes.h"
#include "engine/scene/Director.h"
#include "engine/scene/Popup.h"
#include "engine/scene/Scene.h"
#include "stage/GameScene.h"
#include "stage/HUDLayer.h"

namespace {

// Far above the ids of the mouse and of real fingers.
constexpr int kFingerIdBase = 0x10000;

// The running scene's first layer of type T, or null.
template <class T>
T* runningChild() {
    // Only direct children are searched, in child order, and a class derived from T matches too.
    const ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (ink::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

}  // namespace

bool DesktopControls::keyChanged(int key, bool down) { return inputChanged(false, key, down, 0); }

bool DesktopControls::padButtonChanged(int button, bool down, int player) {
    return inputChanged(true, button, down, player);
}

void DesktopControls::releaseAll() {
    // Cleared first, so a key still physically down is no longer known and its later release
    // returns false. The loop ends because lift erases the finger it is given.
    held_.clear();
    while (!fingers_.empty()) lift(fingers_.back().player, fingers_.back().command);
}

bool DesktopControls::inputChanged(bool pad, int code, bool down, int padPlayer) {
    // A key is matched without its player: keyChanged passes 0, yet the entry may hold 1 when the
    // second player's bindings took the key.
    const auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
        return h.pad == pad && h.code == code && (!pad || h.player == padPlayer);
    });
    if (!down) {
        if (held == held_.end()) return false;
        const Held was = *held;
        held_.erase(held);
        // With two keys on one command, releasing the first leaves the finger down; releasing the
        // second lifts it.
        const bool stillHeld = std::any_of(held_.begin(), held_.end(), [&](const Held& h) {
            return h.player == was.player && h.command == was.command;
        });
        if (!stillHeld) lift(was.player, was.command);
        return true;
    }
    if (held != held_.end()) return true;  // the platform repeated itself
    const ControlBindings& bindings = ControlBindings::shared();
    int player = pad ? padPlayer : 0;
    const auto groupOf = [](int of) { return of == 0 ? ControlGroup::Stage : ControlGroup::SecondPlayer; };
    const ControlBinding* binding = bindings.actionFor(groupOf(player), pad, code);
    // A key bound for both players goes to the first; a pad button never falls back to the other
    // group.
    if (!binding && !pad) {
        binding = bindings.actionFor(ControlGroup::SecondPlayer, pad, code);
        player = 1;
    }
    if (!binding) return false;
    // Nobody plays the second player's hero yet (GameApp lets them join).
    if (player == 1 && !partnerControls()) return false;
    const short command = static_cast<short>(binding->command);
    const bool fingerDown = std::any_of(fingers_.begin(), fingers_.end(),
                                        [&](const Finger& f) { return f.player == player && f.command == command; });
    // A further input for a finger already down joins it without a new press. A refused press
    // records nothing, so the release of that input is refused as well.
    if (!fingerDown && !press(player, command)) return false;
    held_.push_back({pad, code, player, command});
    return true;
}

bool DesktopControls::stageTakesInput() {
    const HUDLayer* controls = runningControls();
    // A popup over the fight (a guide, the end panel) takes the keys.
    return controls && controls->isVisible() && !ink::Director::shared().isPaused() && !ink::topPopup();
}

HUDLayer* DesktopControls::partnerControls() {
    const HUDLayer* controls = runningControls();
    return controls ? controls->getPartnerControls() : nullptr;
}

bool DesktopControls::press(int player, short command) {
    if (!stageTakesInput()) return false;
    HUDLayer* controls = player == 0 ? runningControls() : partnerControls();
    const HUDButton* button = controls ? controls->btn(command) : nullptr;
    if (!button) return false;
    const ink::Rect box = button->getBoundingBox();
    // The bounding box is in the coordinates of the controls layer, while touches are dispatched
    // in world coordinates.
    const ink::Vec2 centre = controls->convertToWorldSpace({box.getMidX(), box.getMidY()});
    fingers_.push_back({player, command, centre});
    // The id depends on the command alone, so lift can end the same touch; the second player's
    // presses skip the dispatcher and cannot clash with it.
    if (player == 0)
        ink::Director::shared().getTouchDispatcher().dispatch({{ink::TouchPhase::Began, kFingerIdBase + command, centre}});
    else
        controls->touchButton(command, TOUCH_BEGAN);
    return true;
}

void DesktopControls::lift(int player, short command) {
    const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                     [&](const Finger& f) { return f.player == player && f.command == command; });
    if (finger == fingers_.end()) return;
    // Copied before the erase, which invalidates the iterator. The finger is gone from the list
    // before the touch is sent, so a handler that calls releaseAll does not end it twice.
    const ink::Vec2 at = finger->at;
    fingers_.erase(finger);
    if (player != 0) {
        // If the second player's controls have gone meanwhile, the finger is simply forgotten.
        if (HUDLayer* controls = partnerControls()) controls->touchButton(command, TOUCH_ENDED);
        return;
    }
    // Away from the stage the finger is only withdrawn, so no other screen takes it for a tap.
    const ink::TouchPhase phase = runningControls() ? ink::TouchPhase::Ended : ink::TouchPhase::Cancelled;
    ink::Director::shared().getTouchDispatcher().dispatch({{phase, kFingerIdBase + command, at}});
}

GameScene* DesktopControls::runningStage() { return runningChild<GameScene>(); }

HUDLayer* DesktopControls::runningControls() { return runningChild<HUDLayer>(); }
