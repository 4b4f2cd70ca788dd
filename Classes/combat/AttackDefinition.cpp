/*
 * Creates attack windows and copies them field by field, so a change to the twin leaves the source
 * window as it was.
 */
#include "combat/AttackDefinition.h"

AttackDefinition* AttackDefinition::create() { return ink::createAutoreleased<AttackDefinition>(); }

AttackDefinition* AttackDefinition::copy() const {
    AttackDefinition* twin = create();
    twin->startFrame = startFrame;
    twin->frameCount = frameCount;
    twin->point = point;
    twin->knockBack = knockBack;
    twin->damage = damage;
    twin->jump = jump;
    twin->sound = sound;
    return twin;
}
