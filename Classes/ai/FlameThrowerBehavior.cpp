/*
 * Lists the flame thrower's rules from near to far, each band opening with the number that closed
 * the one before, after a step-aside rule for crowds.
 */
#include "ai/FlameThrowerBehavior.h"

FlameThrowerBehavior* FlameThrowerBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<FlameThrowerBehavior>(owner, target, allies);
}

void FlameThrowerBehavior::build() {
    const int nearest = widths(3);
    const int farthest = widths(3.5f);
    addStepAsideWhenCrowded();
    addBand({0, nearest}, leaf(BEHAVIOR_RETREAT, 0.2f));
    addKeepDistanceBand({nearest, farthest}, attackWithCoolDown());
    addCloseInBand({farthest, 200}, 100, 1);
    addChaseFromAfar(200);
}
