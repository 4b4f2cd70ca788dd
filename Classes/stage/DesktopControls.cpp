#include "stage/DesktopControls.h"

#include <algorithm>

#include "combat/CombatTypes.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "stage/GameScene.h"
#include "stage/HUDLayer.h"

namespace {

// Far above the ids of the mouse and of real fingers.
constexpr int kFingerIdBase = 0x10000;

constexpr int kStickPush = control_pad::kAxisMax / 2;
constexpr int kStickRest = control_pad::kAxisMax * 3 / 10;

std::string join(const std::vector<ControlInput>& inputs) {
    std::string text;
    for (const ControlInput& input : inputs) {
        if (!text.empty()) text += ", ";
        text += input.name;
    }
    return text;
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size() + 1, width), ' ');
    return text;
}

}  // namespace

int control_pad::stickSide(int before, int value) {
    if (value <= -kStickPush) return -1;
    if (value >= kStickPush) return 1;
    // Measured towards the side held, so a stick gone past the centre has let go of it.
    return before * value < kStickRest ? 0 : before;
}

const std::vector<ControlBinding>& DesktopControls::bindings() {
    namespace key = control_key;
    namespace pad = control_pad;
    static const std::vector<ControlBinding> table = {
        {COMMAND_LEFT, "walk left", {{key::Left, "Left arrow"}, {key::A, "A"}},
         {{pad::DpadLeft, "d-pad left"}, {pad::StickLeft, "left stick"}}},
        {COMMAND_RIGHT, "walk right", {{key::Right, "Right arrow"}, {key::D, "D"}},
         {{pad::DpadRight, "d-pad right"}, {pad::StickRight, "left stick"}}},
        {COMMAND_PUNCH, "punch", {{key::Z, "Z"}, {key::J, "J"}}, {{pad::X, "X"}}},
        {COMMAND_KICK, "kick", {{key::X, "X"}, {key::K, "K"}}, {{pad::Y, "Y"}}},
        {COMMAND_JUMP, "jump", {{key::C, "C"}, {key::Space, "Space"}, {key::L, "L"}}, {{pad::A, "A"}}},
        {COMMAND_HOLD, "hold", {{key::V, "V"}, {key::I, "I"}}, {{pad::B, "B"}}},
        {COMMAND_DEADLY_ATTACK, "special attack", {{key::B, "B"}, {key::O, "O"}},
         {{pad::RightShoulder, "right shoulder"}}},
    };
    return table;
}

std::vector<std::string> DesktopControls::describeBindings() {
    std::vector<std::string> lines;
    for (const ControlBinding& binding : bindings())
        lines.push_back(padded(binding.action, 16) + padded(join(binding.keys), 24) + "pad: " + join(binding.pad));
    return lines;
}

bool DesktopControls::keyChanged(int key, bool down) { return inputChanged(false, key, down); }

bool DesktopControls::padButtonChanged(int button, bool down) { return inputChanged(true, button, down); }

void DesktopControls::padAxisMoved(int axis, int value) {
    if (axis != control_pad::AxisLeftX) return;
    const int side = control_pad::stickSide(stickSide_, value);
    if (side == stickSide_) return;
    if (stickSide_ != 0) inputChanged(true, stickSide_ < 0 ? control_pad::StickLeft : control_pad::StickRight, false);
    stickSide_ = side;
    if (side != 0) inputChanged(true, side < 0 ? control_pad::StickLeft : control_pad::StickRight, true);
}

void DesktopControls::releaseAll() {
    held_.clear();
    stickSide_ = 0;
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
    for (const ControlBinding& binding : bindings()) {
        const std::vector<ControlInput>& inputs = pad ? binding.pad : binding.keys;
        if (std::none_of(inputs.begin(), inputs.end(), [&](const ControlInput& i) { return i.code == code; }))
            continue;
        const bool fingerDown = std::any_of(fingers_.begin(), fingers_.end(),
                                            [&](const Finger& f) { return f.command == binding.command; });
        if (!fingerDown && !press(binding.command)) return false;
        held_.push_back({pad, code, binding.command});
        return true;
    }
    return false;
}

bool DesktopControls::stageTakesInput() {
    const HUDLayer* controls = runningControls();
    // The end panel hangs on the controls' layer: once it shows, the keys are the panel's.
    return controls && controls->isVisible() && !ink::Director::shared().isPaused() &&
           !controls->getChildByTag(GameScene::kEndPanelTag);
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
