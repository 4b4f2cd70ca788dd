/*
 * Looks for an ally whose box covers nearly the owner's whole width while both share status and
 * facing.
 */
#include "ai/DuplicatePositionCondition.h"

#include <algorithm>

#include "ai/Surroundings.h"
#include "combat/Character.h"

namespace {

float overlapWidth(const ink::Rect& a, const ink::Rect& b) {
    // Boxes apart only vertically would otherwise report a horizontal overlap, and boxes apart
    // sideways a negative one.
    if (!a.intersectsRect(b)) return 0;
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
}

}  // namespace

DuplicatePositionCondition* DuplicatePositionCondition::create(GameObjectList* allies, Character* owner,
                                                               Character* target) {
    return ink::createAutoreleased<DuplicatePositionCondition>(allies, owner, target);
}

bool DuplicatePositionCondition::init(GameObjectList* allies, Character* owner, Character* target) {
    allies_ = allies;
    return BehaviorCondition::init(owner, target);
}

bool DuplicatePositionCondition::evaluate() const {
    const ink::Rect ownBox = owner_->getBoundingBox();
    // For a frame 100 wide the shared width must exceed 90.
    const float crowded = 0.9f * frameWidth(*owner_);
    return findAlly(allies_, [&](Character& ally) {
        // The owner is ruled out first, since its box, status and facing would match themselves.
        return &ally != owner_ && overlapWidth(ownBox, ally.getBoundingBox()) > crowded &&
               ally.getStatus() == owner_->getStatus() && ally.isFacingLeft() == owner_->isFacingLeft();
    });
}
