#include "ai/PipeGuyBehavior.h"

PipeGuyBehavior* PipeGuyBehavior::create(Character* owner, Character* target, GameObjectList* allies) {
    return ink::createAutoreleased<PipeGuyBehavior>(owner, target, allies);
}

void PipeGuyBehavior::build() {
    addStepAsideWhenCrowded();
    // A range of length 0 never holds: the pipe guy does not retreat.
    addBand({0, 0}, leaf(BEHAVIOR_RETREAT, 0.2f));
    addTradeBlowsBand({0, widths(1)}, 20, 80);
    addCloseInBand({widths(1), 200}, 150, 1);
    addChaseFromAfar(200);
}
