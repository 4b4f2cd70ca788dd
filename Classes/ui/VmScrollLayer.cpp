/*
 * Scrolls by moving the layer itself: the buttons keep their places in the row, and their world x
 * tells how far each is from the window's centre. A drag shifts the layer freely; release, cancel
 * and steering then go through glideTo, which ends by calling onActive. activeIndex changes when a
 * glide starts, so steering and the focus frame already work from the destination.
 */
#include "ui/VmScrollLayer.h"

#include <cmath>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Visibility.h"

namespace {

// A button counts as centred this close to the centre, whatever the sums of the glide left.
constexpr float kCentredTolerance = 0.5f;

}  // namespace

VmScrollLayer* VmScrollLayer::create() { return ink::createAutoreleased<VmScrollLayer>(); }

bool VmScrollLayer::init() {
    if (!Layer::init()) return false;
    spacing = ink::Director::shared().getWinSize().width / 2;
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void VmScrollLayer::addButton(VmScrollLayerButton* button) {
    if (!button) return;
    const ink::Size win = ink::Director::shared().getWinSize();
    // The place comes from the count so far: with a window 960 wide and the default spacing of
    // 480, the third button stands at 2 * 480 + 480 = 1440.
    button->setPosition(static_cast<float>(buttons.size()) * spacing + win.width / 2, win.height / 2);
    addChild(button);
    buttons.emplace_back(button);
}

VmScrollLayerButton* VmScrollLayer::addButton(const std::string& name, VmScrollLayerButton::Handler clicked) {
    VmScrollLayerButton* button = VmScrollLayerButton::createEmpty(name);
    if (!button) return nullptr;
    button->setTargetAction(std::move(clicked));
    addButton(button);
    return button;
}

ink::Vec2 VmScrollLayer::centringPosition(int index) const {
    const float centre = ink::Director::shared().getWinSize().width / 2;
    return {-(buttons[index]->getPositionX() - centre), 0};
}

void VmScrollLayer::setActiveItem(int index) {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return;
    // A glide still running would go on moving the row and then report once more.
    stopAllActions();
    setPosition(centringPosition(index));
    activeIndex = index;
    buttons[index]->onActive();
}

float VmScrollLayer::windowX(const VmScrollLayerButton& button) const {
    return convertToWorldSpace(button.getPosition()).x;
}

// The button must be centred, so a release after dragging it 30 points away does not click it.
// Bounding boxes are in the layer's space, hence the converted touch.
VmScrollLayerButton* VmScrollLayer::hasClickedButton(ink::Touch* touch) const {
    const float centre = ink::Director::shared().getWinSize().width / 2;
    const ink::Vec2 local = convertToNodeSpace(touch->getLocation());
    for (const auto& button : buttons)
        if (std::fabs(windowX(*button) - centre) < kCentredTolerance && button->getBoundingBox().containsPoint(local))
            return button.get();
    return nullptr;
}

void VmScrollLayer::onActive() {
    const float centre = ink::Director::shared().getWinSize().width / 2;
    for (const auto& button : buttons) {
        if (std::fabs(windowX(*button) - centre) < kCentredTolerance) {
            button->onActive();
            return;
        }
    }
}

void VmScrollLayer::update(float) {
    const float centre = ink::Director::shared().getWinSize().width / 2;
    for (const auto& button : buttons) {
        const float distance = std::fabs(windowX(*button) - centre);
        // Halfway to a spacing of 480, at 240, the default scales give 1 - 0.5 * 240 / 480 = 0.75.
        // A spacing of zero never reaches the division.
        button->setScale(distance < spacing ? maxScale + (minScale - maxScale) * distance / spacing : minScale);
    }
}

// --- touches ---

bool VmScrollLayer::touchBegan(ink::Touch*) {
    // A glide in progress stops where it is and the drag takes over.
    stopAllActions();
    return true;
}

void VmScrollLayer::touchMoved(ink::Touch* touch) {
    const float dx = touch->getLocation().x - touch->getPreviousLocation().x;
    setPosition(getPositionX() + dx, getPositionY());
}

void VmScrollLayer::touchEnded(ink::Touch* touch) {
    // The hit test needs the row where the finger left it, so it precedes the glide. A tap on a
    // centred button starts a glide of no length, which reports that button active after its
    // click.
    if (VmScrollLayerButton* button = hasClickedButton(touch)) button->clicked(touch);
    glideTo(nearestButton());
}

// A finger taken away (the window lost focus) must not leave the row between two buttons.
void VmScrollLayer::touchCancelled(ink::Touch*) { glideTo(nearestButton()); }

int VmScrollLayer::nearestButton() const {
    const float width = ink::Director::shared().getWinSize().width;
    float best = width;
    int nearest = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float distance = std::fabs(windowX(*buttons[i]) - width / 2);
        if (distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

void VmScrollLayer::glideTo(int index) {
    stopAllActions();
    if (index < 0) return;
    activeIndex = index;
    const ink::Vec2 target = centringPosition(index);
    // The time follows the distance left: 250 points take 0.25 s. onActive comes after the move
    // because it looks for a centred button, and a glide stopped midway does not report.
    const float duration = std::fabs(getPositionX() - target.x) / kGlideSpeed;
    runAction(
        ink::Sequence::create(ink::MoveTo::create(duration, target), ink::CallFunc::create([this] { onActive(); })));
}

// --- focus ---

bool VmScrollLayer::canTakeFocus() const {
    return !buttons.empty() && isTouchEnabled() && ink::isShownInRunningTree(*this);
}

ink::Rect VmScrollLayer::focusFrame() const {
    if (activeIndex < 0) return {};
    // The button as it will rest, centred and whole, so that the mark does not trail a glide.
    const VmScrollLayerButton& button = *buttons[activeIndex];
    const ink::Rect shown = button.shownFrameInWorld();
    const ink::Vec2 place = convertToWorldSpace(button.getPosition());
    // Replaces the current scale and adds the rest of the glide: at scale 0.75 an edge 90 points
    // from the place moves out to 120, and a row at -760 bound for -960 shifts the frame by -200.
    const float growth = button.getScale() > 0 ? maxScale / button.getScale() : 1;
    const float offset = centringPosition(activeIndex).x - getPositionX();
    return {place.x + offset + (shown.getMinX() - place.x) * growth, place.y + (shown.getMinY() - place.y) * growth,
            shown.size.width * growth, shown.size.height * growth};
}

bool VmScrollLayer::steerFocus(ink::FocusDirection direction) {
    if (direction != ink::FocusDirection::Left && direction != ink::FocusDirection::Right) return false;
    const int next = activeIndex + (direction == ink::FocusDirection::Right ? 1 : -1);
    // The first test is needed by itself: with no active button, Right would give 0, a valid
    // index. During a glide a second press counts on from the destination.
    if (activeIndex < 0 || next < 0 || next >= static_cast<int>(buttons.size())) return false;
    glideTo(next);
    return true;
}
