/*
 * Puts stepping aside first, then bands from near to far that share their border numbers, so a
 * change to nearest or farthest moves both neighbours.
 */
#include "ai/QuickGuyBehavior.h"

QuickGuyBehavior* QuickGuyBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<QuickGuyBehavior>(owner, target, allies);
}

void QuickGuyBehavior::build() {
    const int nearest = widths(2.5f);
    const int farthest = widths(3);
    addStepAsideWhenCrowded();
    addBand({0, nearest}, leaf(BEHAVIOR_RETREAT, 0.2f));
    addKeepDistanceBand({nearest, farthest}, leaf(BEHAVIOR_ATTACK));
    addCloseInBand({farthest, 200}, 150, 1);
    addChaseFromAfar(200);
}
