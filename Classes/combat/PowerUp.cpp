/*
 * Hands a resting power-up to the hero who touches it.
 */
#include "combat/PowerUp.h"

#include "base/SoundManager.h"
#include "combat/Stickman.h"

void PowerUp::processItemWithCharacter(Character* character) {
    if (!isResting() || !dynamic_cast<Stickman*>(character)) return;
    // Must come before the removal, so that the list's reference already keeps the power-up alive.
    character->addPowerUp(this);
    owner_ = character;
    SoundManager::sharedInstance().add("sound/hpUp.wav");
    // It lives on in the hero's list.
    removeFromParentCallback(this);
}

void PowerUp::activate(float now) {
    active_ = true;
    activationTime_ = now;
}
