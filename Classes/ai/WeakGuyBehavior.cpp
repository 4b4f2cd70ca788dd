/*
 * The retreat limit of 10 and the chase limit of 200 are fixed distances; the one between them
 * follows the body width.
 */
#include "ai/WeakGuyBehavior.h"

WeakGuyBehavior* WeakGuyBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<WeakGuyBehavior>(owner, target, allies);
}

void WeakGuyBehavior::build() {
    addStepAsideWhenCrowded();
    addBand({0, 10}, leaf(BEHAVIOR_RETREAT, 0.2f));
    addTradeBlowsBand({10, widths(0.5f)}, 50, 50);
    addCloseInBand({widths(0.5f), 200}, 100, 1);
    addChaseFromAfar(200);
}
