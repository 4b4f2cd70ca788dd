/*
 * Turns hits into drinks. A damaging hit takes one from a budget that step refills with time; when
 * the budget runs out, hit drops a cola through dropBeverage, refills the budget and counts the
 * drink. The last drink marks the machine dead and starts its removal, after which hits do
 * nothing.
 */
#include "items/VendingMachine.h"

#include <algorithm>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Random.h"
#include "items/Food.h"
#include "combat/ItemLooks.h"

namespace {

constexpr const char* kLightFrame = "light.png";
constexpr const char* kFlashFrame = "flash02.png";
constexpr const char* kForegroundBatch = "fgObject";
const ink::Point kLightPosition{77, 79};
// Where a drink comes out, from the machine's corner.
const ink::Point kSlot{45, 10};
constexpr float kShakeDistance = 5;

}  // namespace

VendingMachine* VendingMachine::create() { return ink::createAutoreleased<VendingMachine>(); }

bool VendingMachine::init() { return initWithFrameName(kFrame); }

bool VendingMachine::initWithFrameName(const std::string& frameName) {
    if (!GameObject::init() || !showFrameNamed(*this, frameName)) return false;
    setAnchorPoint({0, 0});
    setLandable(true);
    if (ink::Sprite* light = ink::Sprite::createWithSpriteFrameName(kLightFrame)) {
        light->setPosition(kLightPosition);
        addChild(light);
        // Show makes sure the light is visible for the second after its blink.
        light->runAction(ink::RepeatForever::create(
            ink::Sequence::create(ink::Blink::create(0.5f, 1), ink::Show::create(), ink::DelayTime::create(1))));
    }
    return true;
}

// At one blow a second the budget climbs back to 5 between blows and no drink comes; at two a
// second each blow nets half a point, 4, 3.5, 3, and the ninth brings it to 0.
void VendingMachine::step(float dt) { hitBudget_ = std::min(hitBudget_ + dt, kHitsPerDrink); }

bool VendingMachine::hit(float damage, ink::Point, bool attackerFacesRight) {
    if (status_ == STATUS_DEAD) return false;
    // Ends the last shake before a new one. The dead check must come first, or a late hit would
    // cancel the removal.
    stopAllActions();
    shake(attackerFacesRight);
    if (damage == 0) return false;
    showEffect();
    hitBudget_ -= 1;
    if (hitBudget_ > 0 || drinksLeft_ <= 0) return true;

    dropBeverage(attackerFacesRight);
    --drinksLeft_;
    hitBudget_ = kHitsPerDrink;
    if (drinksLeft_ > 0) return true;
    runAction(ink::Sequence::create(ink::Blink::create(1, 5), removeWhenDone()));
    status_ = STATUS_DEAD;
    return true;
}

void VendingMachine::shake(bool toRight) {
    // A shake cut short by the next hit would leave the machine off its place: start from it.
    setPosition(objPosition_);
    auto* push = ink::MoveBy::create(0.05f, {toRight ? kShakeDistance : -kShakeDistance, 0});
    runAction(ink::Sequence::create(push, push->reverse()));
}

void VendingMachine::showEffect() {
    ink::Node* batch = stage_ ? stage_->getBatchNodeWithKey(kForegroundBatch) : nullptr;
    ink::Sprite* flash = batch ? ink::Sprite::createWithSpriteFrameName(kFlashFrame) : nullptr;
    if (!flash) return;
    const ink::Size& size = getContentSize();
    // The flash is a child of the batch, not of the machine, so the centre goes through world
    // space into the batch's.
    flash->setPosition(batch->convertToNodeSpace(convertToWorldSpace({size.width / 2, size.height / 2})));
    flash->setScale(1);
    batch->addChild(flash, 100);
    flash->runAction(ink::Sequence::create(
        ink::Spawn::create(ink::ScaleTo::create(0.2f, 2), ink::FadeOut::create(0.2f)), removeWhenDone()));
}

void VendingMachine::dropBeverage(bool toRight) {
    Food* cola = Food::cola();
    if (!cola || !stage_) return;
    cola->setObjPosition(objPosition_ + kSlot);
    const auto sideways = static_cast<float>(ink::randomU32() % 400);
    cola->setCurrentSpeed({toRight ? sideways : -sideways, 600});
    stage_->addObjectToLevel(cola);
}
