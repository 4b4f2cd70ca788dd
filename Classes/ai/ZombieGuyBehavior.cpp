/*
 * Attacks within a fifth of a body width; the same reach opens the closing-in band, so both change
 * together.
 */
#include "ai/ZombieGuyBehavior.h"

ZombieGuyBehavior* ZombieGuyBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<ZombieGuyBehavior>(owner, target, allies);
}

void ZombieGuyBehavior::build() {
    const int reach = widths(0.2f);
    addStepAsideWhenCrowded();
    addFacingBand({0, reach}, attackWithCoolDown());
    addCloseInBand({reach, 200}, 100, 2);
    addChaseFromAfar(200);
}
