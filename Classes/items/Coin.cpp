/*
 * Pays a pickup's value to the character that takes it and shows the amount floating up. The three
 * factories differ only in their picture; the value is set separately. Taking it adds the money,
 * plays the sound, shows the label and then removes the coin.
 */
#include "items/Coin.h"

#include "base/SoundManager.h"
#include "combat/Character.h"
#include "combat/Stickman.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/math/Saturating.h"
#include "engine/ui/LabelBMFont.h"
#include "combat/ItemLooks.h"

namespace {

constexpr const char* kValueFont = "images/impact_20.fnt";
constexpr int kValueZOrder = 7;

}  // namespace

Coin* Coin::coin() { return ink::createAutoreleased<Coin>(std::string("coin.png")); }

Coin* Coin::moneySack() { return ink::createAutoreleased<Coin>(std::string("moneyPocket.png")); }

Coin* Coin::bill() { return ink::createAutoreleased<Coin>(std::string("money.png")); }

bool Coin::init(const std::string& frameName) {
    if (!initWithFrameName(frameName)) return false;
    pulseUntilGone();
    return true;
}

void Coin::processItemWithCharacter(Character* character) {
    if (!character || !isResting()) return;
    // The sum stops at the int limit instead of wrapping into a negative purse.
    const int purse = ink::saturatingAdd(character->getCoins(), value_);
    if (auto* hero = dynamic_cast<Stickman*>(character)) hero->setCoinsWithNoSave(purse);
    else character->setCoins(purse);
    SoundManager::sharedInstance().add("sound/coin.wav");
    // Must come before the removal, because the label's place is worked out through the coin's
    // parent.
    showValue();
    removeFromParentCallback(this);
}

void Coin::showValue() {
    // The coin lies in an object batch; the stage holds the batches.
    ink::Node* batch = getParent();
    ink::Node* stage = batch ? batch->getParent() : nullptr;
    if (!stage) return;
    ink::LabelBMFont* label = ink::LabelBMFont::create(std::to_string(value_), kValueFont);
    // The coin's position is relative to its batch, so it goes through world space into the
    // stage's own coordinates. As a child of the stage, the label outlives the coin.
    label->setPosition(stage->convertToNodeSpace(batch->convertToWorldSpace(getPosition())));
    stage->addChild(label, kValueZOrder);
    label->runAction(ink::Sequence::create(ink::MoveBy::create(0.5f, {0, 100}), ink::FadeOut::create(0.1f),
                                           removeWhenDone()));
}
