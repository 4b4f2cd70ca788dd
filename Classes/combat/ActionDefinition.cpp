/*
 * Builds movements and copies them deeply: attacks and animation are duplicated, while the plain
 * values are assigned across.
 */
#include "combat/ActionDefinition.h"

#include "engine/actions/CompositeActions.h"
#include "engine/sprites/Animate.h"

ActionDefinition* ActionDefinition::create() { return ink::createAutoreleased<ActionDefinition>(); }

ActionDefinition* ActionDefinition::copy() const {
    ActionDefinition* twin = create();
    for (const auto& attack : attacks) twin->attacks.emplace_back(attack->copy());
    // Going through setAnimation() gives the twin a new action bound to the cloned animation;
    // copying runnableAction would leave it playing the source's. Without an animation both stay
    // null.
    if (animation) twin->setAnimation(animation->clone(), repeatForever);
    twin->frameDelay = frameDelay;
    twin->move = move;
    twin->easeInRate = easeInRate;
    twin->startFrame = startFrame;
    twin->name = name;
    twin->boxes = boxes;
    twin->attackBounds = attackBounds;
    twin->offsets = offsets;
    return twin;
}

void ActionDefinition::setAnimation(ink::Animation* played, bool forever) {
    animation = played;
    repeatForever = forever;
    // The action is tied to this animation, so a later change of animation has to come through
    // here too.
    ink::FiniteTimeAction* animate = ink::Animate::create(played);
    runnableAction = forever ? ink::RepeatForever::create(animate) : animate;
}

MovementDictionary copyMovements(const MovementDictionary& movements) {
    MovementDictionary copies;
    for (const auto& [name, movement] : movements) copies.emplace(name, movement->copy());
    return copies;
}
