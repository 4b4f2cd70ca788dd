/*
 * Builds food from a picture and a heal percentage, the two values in which the factories differ;
 * whether it rests decides both its pose in step and whether a character can eat it.
 */
#include "items/Food.h"

#include <algorithm>

#include "base/SoundManager.h"
#include "combat/Character.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "combat/ItemLooks.h"

Food* Food::create() { return cola(); }

Food* Food::chicken() { return ink::createAutoreleased<Food>(std::string("chicken.png"), 60); }

Food* Food::pizza() { return ink::createAutoreleased<Food>(std::string("pizza.png"), 30); }

Food* Food::cola() { return ink::createAutoreleased<Food>(std::string("cola.png"), 10); }

bool Food::init(const std::string& frameName, int healPercent) {
    if (!initWithFrameName(frameName)) return false;
    healPercent_ = healPercent;
    // The timer starts here rather than at landing, so flight counts toward it.
    runAction(ink::Sequence::create(ink::DelayTime::create(5), ink::Blink::create(1, 5), removeWhenDone()));
    return true;
}

void Food::step(float dt) {
    Pickup::step(dt);
    if (isResting()) {
        setRotation(0);
        setAnchorPoint({0.5f, 0});
    } else {
        setAnchorPoint({0.5f, 0.5f});
        setRotation(getRotation() + 10);
    }
}

void Food::processItemWithCharacter(Character* character) {
    if (!character || !isResting()) return;
    const int maxHp = character->getMaxHp();
    // At 50 of 125 hit points a cola gives 50 + 12.5, cut to 62; the next line caps the sum at
    // full health.
    const int healed = static_cast<int>(character->getHP() + static_cast<double>(maxHp) * healPercent_ / 100);
    character->setHP(std::min(healed, maxHp));
    SoundManager::sharedInstance().add("sound/hpUp.wav");
    removeFromParentCallback(this);
}
