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

}  // namespace

const std::vector<ControlBinding>& DesktopControls::defaultBindings() {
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

bool DesktopControls::keyChanged(int key, bool down) { return inputChanged(false, key, down); }

bool DesktopControls::padButtonChanged(int button, bool down) { return inputChanged(true, button, down); }

void DesktopControls::releaseAll() {
    held_.clear();
    while (!fingers_.empty()) lift(fingers_.back().command);
}

bool DesktopControls::inputChanged(bool pad, int code, bool down) {
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [&](const Held& h) { return h.pad == pad && h.code == code; });
    if (!down) {
        if (held == held_.end()) return false;
        const short command = held->command;
        held_.erase(held);
        const bool stillHeld =
            std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.command == command; });
        if (!stillHeld) lift(command);
        return true;
    }
    if (held != held_.end()) return true;  // the platform repeated itself
    const ControlBinding* binding = ControlBindings::shared().actionFor(ControlGroup::Stage, pad, code);
    if (!binding) return false;
    const short command = static_cast<short>(binding->command);
    const bool fingerDown =
        std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.command == command; });
    if (!fingerDown && !press(command)) return false;
    held_.push_back({pad, code, command});
    return true;
}

bool DesktopControls::stageTakesInput() {
    const HUDLayer* controls = runningControls();
    // A popup over the fight (a guide, the end panel) takes the keys.
    return controls && controls->isVisible() && !ink::Director::shared().isPaused() && !ink::topPopup();
}

bool DesktopControls::press(short command) {
    if (!stageTakesInput()) return false;
    HUDLayer* controls = runningControls();
    const HUDButton* button = controls->btn(command);
    if (!button) return false;
    const ink::Rect box = button->getBoundingBox();
    const ink::Vec2 centre = controls->convertToWorldSpace({box.getMidX(), box.getMidY()});
    fingers_.push_back({command, centre});
    ink::Director::shared().getTouchDispatcher().dispatch({{ink::TouchPhase::Began, kFingerIdBase + command, centre}});
    return true;
}

void DesktopControls::lift(short command) {
    const auto finger = std::find_if(fingers_.begin(), fingers_.end(),
                                     [&](const Finger& f) { return f.command == command; });
    if (finger == fingers_.end()) return;
    const ink::Vec2 at = finger->at;
    fingers_.erase(finger);
    // Away from the stage the finger is only withdrawn, so no other screen takes it for a tap.
    const ink::TouchPhase phase = runningControls() ? ink::TouchPhase::Ended : ink::TouchPhase::Cancelled;
    ink::Director::shared().getTouchDispatcher().dispatch({{phase, kFingerIdBase + command, at}});
}

HUDLayer* DesktopControls::runningControls() {
    const ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (ink::Node* child : scene->getChildren())
        if (auto* controls = dynamic_cast<HUDLayer*>(child)) return controls;
    return nullptr;
}
