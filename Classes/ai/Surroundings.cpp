#include "ai/Surroundings.h"

#include <cmath>

#include "combat/Character.h"

bool isTargetOnTheRight(Character* target, Character* owner) {
    // The body, not the drawn box: a frame wider than the body moves the box by the difference
    // when the owner turns, and a target bound starting inside that difference would be on the
    // other side after every turn, so the owner would turn on the spot frame after frame.
    const float back = owner->getObjPosition().x;
    const float bodyLeft = owner->isFacingLeft() ? back - frameWidth(*owner) : back;
    return bodyLeft < target->getCollisionBound().getMinX();
}

float getDistanceX(Character* target, Character* owner) {
    const ink::Rect targetBound = target->getCollisionBound();
    if (targetBound.intersectsRect(owner->getBoundingBox())) return 0;
    float ownerEdge = owner->getPositionX();
    float targetEdge = target->getPositionX();
    // Each position is moved to the front edge only if the character faces the other. An owner at
    // 100 facing right, 40 wide, reaches 140; a target at 300 facing left, 50 wide, reaches 250:
    // the gap is 110.
    if (isTargetOnTheRight(target, owner)) {
        if (!owner->isFacingLeft()) ownerEdge += frameWidth(*owner);
        if (target->isFacingLeft()) targetEdge -= targetBound.size.width;
    } else {
        if (owner->isFacingLeft()) ownerEdge -= frameWidth(*owner);
        if (!target->isFacingLeft()) targetEdge += targetBound.size.width;
    }
    return std::fabs(ownerEdge - targetEdge);
}

float frameWidth(const Character& character) {
    const ink::SpriteFrame* frame = character.getDefaultSpriteFrame();
    // Without a reference frame the width is 0, and the owner's edge stays at its position.
    return frame ? frame->getRect().size.width : 0;
}

Character* findAlly(const GameObjectList* allies, const std::function<bool(Character&)>& matches) {
    if (!allies) return nullptr;
    for (const auto& entry : *allies) {
        if (!entry) return nullptr;
        Character* ally = entry->asCharacter();
        if (ally && matches(*ally)) return ally;
    }
    return nullptr;
}
