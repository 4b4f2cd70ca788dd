/*
 * Builds the on-screen buttons and turns touches on them into buffered commands. Each touch
 * handler passes through handlingTouch, which offers every touch to every button and stamps each
 * press with clock_. Once per frame step advances that clock and then moves the button states on,
 * so touches arriving between two steps share one stamp. A button's tag is its command, and btn,
 * isHeld, showRage and touchButton all find their button by it.
 */
#include "stage/HUDLayer.h"

#include "combat/CombatTypes.h"
#include "engine/scene/Director.h"
#include "stage/DeadlyAttackButton.h"

namespace {

// A point no button contains: a touch that just began has come from nowhere.
const ink::Vec2 kNowhere(-100, -100);

// Space between neighbouring buttons in the bottom row.
constexpr float kGap = 10;
constexpr float kStartingRage = 30;

}  // namespace

HUDLayer* HUDLayer::create() { return ink::createAutoreleased<HUDLayer>(); }

bool HUDLayer::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    setupButtons();
    return true;
}

HUDButton* HUDLayer::btn(short tag) const {
    for (HUDButton* button : buttons_)
        if (button->getTag() == tag) return button;
    return nullptr;
}

// A fresh press does not count yet: the button is BUTTON_PRESSED until the next step turns it into
// BUTTON_HELD. False too when no button has this command.
bool HUDLayer::isHeld(short command) const {
    const HUDButton* button = btn(command);
    return button && button->getStatus() == BUTTON_HELD;
}

void HUDLayer::showRage(float percent) {
    if (auto* rageButton = dynamic_cast<DeadlyAttackButton*>(btn(COMMAND_DEADLY_ATTACK))) rageButton->setRage(percent);
}

HUDButton* HUDLayer::addButton(const std::string& normalImage, const std::string& pushedImage, short tag) {
    HUDButton* button = HUDButton::createWithImages(normalImage, pushedImage);
    addButton(button, tag, 0);
    return button;
}

// The z-order affects drawing only; touches are tested in the order buttons were added to
// buttons_.
void HUDLayer::addButton(HUDButton* button, short tag, int zOrder) {
    addChild(button, zOrder, tag);
    buttons_.push_back(button);
    // Lets a finger slide from one button to another, say from arrow to arrow, without lifting.
    button->enableMovingIn(true);
}

void HUDLayer::setupButtons() {
    const ink::Size win = ink::Director::shared().getWinSize();
    auto place = [](HUDButton* button, ink::Vec2 anchor, ink::Vec2 position) {
        button->setAnchorPoint(anchor);
        button->setPosition(position);
    };
    const ink::Vec2 bottomLeft(0, 0), bottomRight(1, 0), topLeft(0, 1);

    HUDButton* left = addButton("images/btnArrow.png", "images/btnArrow.png", COMMAND_LEFT);
    place(left, bottomLeft, {15, 10});
    HUDButton* right = addButton("images/btnArrow.png", "images/btnArrow.png", COMMAND_RIGHT);
    right->setFlipX(true);
    place(right, bottomLeft, {125, 10});
    HUDButton* kick = addButton("images/btnKick.png", "images/btnKickPushed.png", COMMAND_KICK);
    place(kick, bottomRight, {win.width, 10});
    HUDButton* punch = addButton("images/btnPunch.png", "images/btnPunchPushed.png", COMMAND_PUNCH);
    // Measured from the kick button's left edge, so kick must be placed first, as punch must be
    // before hold. With a window 480 wide and a kick picture 60 wide, kick starts at 420 and punch
    // ends at 410.
    place(punch, bottomRight, {kick->getBoundingBox().getMinX() - kGap, 10});
    HUDButton* hold = addButton("images/btnHold.png", "images/btnHoldPushed.png", COMMAND_HOLD);
    place(hold, bottomRight, {punch->getBoundingBox().getMinX() - kGap, 10});
    HUDButton* jump = addButton("images/btnJump.png", "images/btnJumpPushed.png", COMMAND_JUMP);
    place(jump, bottomRight, {win.width, 80});
    DeadlyAttackButton* deadly = DeadlyAttackButton::create();
    addButton(deadly, COMMAND_DEADLY_ATTACK, 1);
    place(deadly, topLeft, {14, win.height - 15});

    deadly->setRage(kStartingRage);
    // Each call links both ways. Jump is paired with hold alone, so it can be down together with
    // punch or kick.
    hold->addExclusiveBtn(punch);
    hold->addExclusiveBtn(kick);
    hold->addExclusiveBtn(jump);
    left->addExclusiveBtn(right);
    punch->addExclusiveBtn(kick);
}

void HUDLayer::handlingTouch(const ink::TouchSet& touches, int touchType) {
    // Stays at kNowhere for a touch that began, so no button takes it for one that was already
    // inside.
    ink::Vec2 previous = kNowhere;
    for (const ink::Touch* touch : touches) {
        // Touches come in design points; the buttons stand in this layer's space.
        if (touchType != TOUCH_BEGAN) previous = convertToNodeSpace(touch->getPreviousLocation());
        const ink::Vec2 current = convertToNodeSpace(touch->getLocation());
        // No early exit: one touch can press several buttons where their areas overlap, and each
        // press adds its own item.
        for (HUDButton* button : buttons_)
            if (button->processTouchWithPreviousPoint(previous, current, touchType))
                buffer_.push_back(HUDBufferItem::createWithCommand(static_cast<short>(button->getTag()), clock_));
    }
}

void HUDLayer::touchButton(short command, int touchType) {
    const HUDButton* button = btn(command);
    if (!button) return;
    const ink::Rect box = button->getBoundingBox();
    // The box is in this layer's space; it goes out to world space because handlingTouch converts
    // it back.
    ink::Touch finger(command, convertToWorldSpace({box.getMidX(), box.getMidY()}));
    handlingTouch({&finger}, touchType);
}

void HUDLayer::step(float dt) {
    if (partnerControls_) partnerControls_->step(dt);
    clock_ += dt;
    for (HUDButton* button : buttons_) {
        // A press or a release thus lasts until the next step, then becomes held or idle.
        switch (button->getStatus()) {
            case BUTTON_PRESSED:
            // Held again, so a partner pressed since the last frame is released.
            case BUTTON_HELD: button->setStatus(BUTTON_HELD); break;
            case BUTTON_RELEASED: button->setStatus(BUTTON_IDLE); break;
            default: break;
        }
    }
}

void HUDLayer::touchesBegan(const ink::TouchSet& touches) { handlingTouch(touches, TOUCH_BEGAN); }

void HUDLayer::touchesMoved(const ink::TouchSet& touches) { handlingTouch(touches, TOUCH_MOVED); }

void HUDLayer::touchesEnded(const ink::TouchSet& touches) { handlingTouch(touches, TOUCH_ENDED); }

// A touch the system took away (focus lost, a gesture) lets go of its buttons like a lifted
// finger; otherwise an arrow would stay held and the hero walk on by itself.
void HUDLayer::touchesCancelled(const ink::TouchSet& touches) { handlingTouch(touches, TOUCH_ENDED); }
