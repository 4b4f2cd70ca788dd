#pragma once
// What a behavior node reads of the characters around its owner: where the target stands,
// how far away it is, and the owner's allies.

#include <functional>

#include "combat/GameObject.h"

class Character;

// True when the owner's body (its reference frame's width from its back edge, where a turn
// leaves it) starts left of the target's collision bound.
bool isTargetOnTheRight(Character* target, Character* owner);
// The horizontal gap between the edges the two turn towards each other (node positions sit on
// a character's back edge); 0 when the target's collision bound touches the owner's box.
float getDistanceX(Character* target, Character* owner);
// The width of the character's reference frame: its body width.
float frameWidth(const Character& character);
// The first character of `allies`, in list order, that `matches`; none when there is none. An
// empty entry ends the walk; objects that are not characters are passed over.
Character* findAlly(const GameObjectList* allies, const std::function<bool(Character&)>& matches);
