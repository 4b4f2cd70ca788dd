#include "app/MenuControls.h"

#include <cstdlib>

#include "engine/scene/Director.h"
#include "stage/DesktopControls.h"

using ink::FocusDirection;

namespace {

// As for the stage: pushed past half way, at rest again below 30 %.
constexpr int kStickPush = control_pad::kAxisMax / 2;
constexpr int kStickRest = control_pad::kAxisMax * 3 / 10;

bool directionOfKey(int key, FocusDirection& direction) {
    namespace k = control_key;
    switch (key) {
        case k::Left: case k::A: direction = FocusDirection::Left; return true;
        case k::Right: case k::D: direction = FocusDirection::Right; return true;
        case k::Up: case k::W: direction = FocusDirection::Up; return true;
        case k::Down: case k::S: direction = FocusDirection::Down; return true;
        default: return false;
    }
}

bool directionOfPadButton(int button, FocusDirection& direction) {
    namespace p = control_pad;
    switch (button) {
        case p::DpadLeft: direction = FocusDirection::Left; return true;
        case p::DpadRight: direction = FocusDirection::Right; return true;
        case p::DpadUp: direction = FocusDirection::Up; return true;
        case p::DpadDown: direction = FocusDirection::Down; return true;
        default: return false;
    }
}

}  // namespace

void MenuControls::keyChanged(int key, bool down) {
    namespace k = control_key;
    FocusDirection direction;
    if (key == k::Return || key == k::KeypadEnter || key == k::Space) navigator_.press(down);
    // Held arrows repeat through the platform's key repeat.
    else if (down && directionOfKey(key, direction)) navigator_.move(direction);
}

void MenuControls::padButtonChanged(int button, bool down) {
    namespace p = control_pad;
    FocusDirection direction;
    if (button == p::A) navigator_.press(down);
    else if (button == p::B || button == p::Back || button == p::Start) {
        if (down) ink::Director::shared().dispatchBackKey();
    } else if (down && directionOfPadButton(button, direction)) navigator_.move(direction);
}

void MenuControls::padAxisMoved(int axis, int value, bool act) {
    if (axis != control_pad::AxisLeftX && axis != control_pad::AxisLeftY) return;
    const bool horizontal = axis == control_pad::AxisLeftX;
    bool& pushed = horizontal ? stickPushedX_ : stickPushedY_;
    if (std::abs(value) < kStickRest) {
        pushed = false;
        return;
    }
    if (pushed || std::abs(value) < kStickPush) return;
    pushed = true;
    if (!act) return;
    // The pad's vertical axis grows downwards.
    if (horizontal) navigator_.move(value < 0 ? FocusDirection::Left : FocusDirection::Right);
    else navigator_.move(value < 0 ? FocusDirection::Up : FocusDirection::Down);
}
