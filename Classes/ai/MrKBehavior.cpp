/*
 * Hands the tree its bands from near to far, each opening with the width that closed the one
 * before, and the chase takes over from the last.
 */
#include "ai/MrKBehavior.h"

MrKBehavior* MrKBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<MrKBehavior>(owner, target, allies);
}

void MrKBehavior::build() {
    addFacingBand({0, widths(1)}, either(leaf(BEHAVIOR_IDLE, 0.5f), 10, leaf(BEHAVIOR_ATTACK), 90));
    addCloseInBand({widths(1), widths(1.5f)}, 100, 2, BEHAVIOR_APPROACH);
    addFacingBand({widths(1.5f), widths(2)}, leaf(BEHAVIOR_THROW));
    addChaseFromAfar(widths(2));
}
