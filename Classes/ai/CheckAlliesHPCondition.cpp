/*
 * Measures the owner's distance once, then searches the list for one ally that is both healthy
 * enough and nearer.
 */
#include "ai/CheckAlliesHPCondition.h"

#include "ai/Surroundings.h"
#include "combat/Character.h"

CheckAlliesHPCondition* CheckAlliesHPCondition::create(GameObjectList* allies, float hpPercent,
                                                       Character* owner, Character* target) {
    return ink::createAutoreleased<CheckAlliesHPCondition>(allies, hpPercent, owner, target);
}

bool CheckAlliesHPCondition::init(GameObjectList* allies, float hpPercent, Character* owner,
                                  Character* target) {
    allies_ = allies;
    hpPercent_ = hpPercent;
    return BehaviorCondition::init(owner, target);
}

bool CheckAlliesHPCondition::evaluate() const {
    const float ownDistance = getDistanceX(target_, owner_);
    return findAlly(allies_, [&](Character& ally) {
        // With 30 percent of a maximum of 180 the mark is 54: an ally at 54 fails, one at 55
        // passes.
        const bool healthy = ally.getHP() > static_cast<double>(ally.getMaxHp()) * hpPercent_ / 100;
        // Strictly nearer, so the owner's own entry in the list cannot match.
        return healthy && getDistanceX(target_, &ally) < ownDistance;
    });
}
