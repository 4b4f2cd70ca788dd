/*
 * Shows the rage gauge by laying a disabled picture over a glowing button and clipping that
 * picture from below as the rage grows. setRage() stores the value, starts or stops the pulse and
 * the blinking hand, and then has the clip recomputed. The clip follows the button's bounding box,
 * so a change of position must recompute it too.
 */
#include "stage/DeadlyAttackButton.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "ui/ClipNode.h"

namespace {

constexpr const char* kGlowImage = "images/btnDeadlyAttack_glow.png";
constexpr const char* kDisabledImage = "images/btnDeadlyAttack_disabled.png";
constexpr const char* kClickIconImage = "images/iconClick.png";

// Points of glow that show even with an empty gauge, so the button never vanishes.
constexpr float kEmptyGlow = 5;

}  // namespace

DeadlyAttackButton* DeadlyAttackButton::create() { return ink::createAutoreleased<DeadlyAttackButton>(); }

bool DeadlyAttackButton::init() {
    if (!initWithImages(kGlowImage, "")) return false;
    enableMovingIn(true);

    clipNode_ = ClipNode::create();
    clipNode_->setPosition(0, 0);
    clipNode_->setScale(1);
    clipNode_->setClipsToBounds(true);
    addChild(clipNode_);

    ink::Size disabledSize;
    if (ink::Sprite* disabled = ink::Sprite::create(kDisabledImage)) {
        disabled->setAnchorPoint({0, 0});
        clipNode_->addChild(disabled);
        disabledSize = disabled->getContentSize();
    }

    clickIcon_ = ink::Sprite::create(kClickIconImage);
    if (clickIcon_) {
        clickIcon_->setAnchorPoint({0, 1});
        // The hand's top left corner sits 20 points left of and 20 above the middle of the
        // disabled picture.
        clickIcon_->setPosition(disabledSize.width * 0.5f - 20, disabledSize.height * 0.5f + 20);
        clickIcon_->setVisible(false);
        addChild(clickIcon_);
    }
    // Held by a RefPtr, so the same action outlives stopAllActions() and can run again at the next
    // full gauge.
    blinkAction_ = ink::RepeatForever::create(ink::Blink::create(1, 4));
    return true;
}

bool DeadlyAttackButton::processTouchWithPreviousPoint(const ink::Vec2& previous, const ink::Vec2& current,
                                                       int touchType) {
    return processTouchInArea(getTouchArea(), previous, current, touchType);
}

ink::Rect DeadlyAttackButton::getTouchArea() const {
    const ink::Rect box = getBoundingBox();
    const float w = box.size.width, h = box.size.height;
    // A box at (100, 50) of 60 by 40 gives (70, 30, 140, 120): 30 points more on the left, 50 on
    // the right, 20 below and 60 above.
    return {box.origin.x - w / 2, box.origin.y - h / 2, w + 2 * h, 3 * h};
}

void DeadlyAttackButton::setPosition(const ink::Vec2& position) {
    HUDButton::setPosition(position);
    updateClippingRegion();
}

void DeadlyAttackButton::setRage(float percent) {
    rage_ = percent;
    if (rage_ >= 100) {
        // Once the pulse runs, later calls leave it (and the blinking) alone.
        if (getNumberOfRunningActions() == 0) {
            stopAllActions();
            ink::ScaleBy* grow = ink::ScaleBy::create(0.2f, 1.1f);
            runAction(ink::RepeatForever::create(ink::Sequence::create(grow, grow->reverse())));
            if (clickIcon_) {
                clickIcon_->stopAllActions();
                clickIcon_->runAction(blinkAction_);
            }
        }
    } else {
        stopAllActions();
        // The pulse may be cut off anywhere between scale 1 and 1.1, so the scale is put back
        // before the clip is measured from the bounding box.
        setScale(1);
        if (clickIcon_) {
            clickIcon_->stopAllActions();
            clickIcon_->setVisible(false);
        }
    }
    updateClippingRegion();
}

void DeadlyAttackButton::updateClippingRegion() {
    if (!clipNode_) return;  // placed during the sprite's own set-up, before the clip exists
    const ink::Rect box = getBoundingBox();
    // With a height of 105, rage 0 gives 5, rage 50 gives 55 and rage 100 gives 105, where the
    // region starts at the button's top edge and the disabled picture is gone.
    const float off = (box.size.height - kEmptyGlow) / 100 * rage_ + kEmptyGlow;
    clipNode_->setClippingRegion({box.origin.x, box.origin.y + off, box.size.width, box.size.height});
}
