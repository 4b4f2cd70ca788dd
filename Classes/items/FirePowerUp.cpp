/*
 * Waits in the street as a pulsing pickup, then joins the hero's power-ups and supplies a new
 * flame whenever an effect is asked for. The burn strength set on it is turned into damage per
 * frame at that moment, so a later change affects only new flames.
 */
#include "items/FirePowerUp.h"

#include <algorithm>
#include <cmath>

#include "base/SoundManager.h"
#include "combat/ItemLooks.h"
#include "combat/Stickman.h"
#include "items/FlameEffect.h"

FirePowerUp* FirePowerUp::create() { return ink::createAutoreleased<FirePowerUp>(std::string(kFrame)); }

bool FirePowerUp::init(const std::string& frameName) {
    if (!initWithFrameName(frameName)) return false;
    hasAdditionalEffect_ = true;
    duration_ = kDuration;
    pulseUntilGone();
    return true;
}

AdditionalEffect* FirePowerUp::getAdditionalEffect() {
    FlameEffect* flame = FlameEffect::create();
    // Assumes 60 frames a second: 100 a second gives 1.67, rounded to 2, while 20 gives 0.33,
    // which rounds to 0 and is raised to 1.
    if (flame) flame->setUnitDamage(std::max(1, static_cast<int>(std::lround(damagePerSecond_ / 60.0))));
    return flame;
}

void FirePowerUp::resetFrame() { showFrameNamed(*this, kFrame); }

void FirePowerUp::combine(PowerUp* other) {
    auto* fire = dynamic_cast<FirePowerUp*>(other);
    if (!fire) return;
    damagePerSecond_ = std::max(damagePerSecond_, fire->getDamagePerSecond());
    PowerUp::combine(fire);
}

void FirePowerUp::processItemWithCharacter(Character* character) {
    if (!isResting() || !dynamic_cast<Stickman*>(character)) return;
    character->addPowerUp(this);
    owner_ = character;
    SoundManager::sharedInstance().add("sound/hpUp.wav");
    // It lives on in the hero's list.
    removeFromParentCallback(this);
}
