/*
 * Tells whether the gap to the target lies below a band's far end.
 */
#include "ai/RangeCondition.h"

#include <cstdint>

#include "ai/Surroundings.h"
#include "base/StringUtils.h"

RangeCondition* RangeCondition::create(Range distanceRange, Character* owner, Character* target) {
    return ink::createAutoreleased<RangeCondition>(distanceRange, owner, target);
}

bool RangeCondition::init(Range distanceRange, Character* owner, Character* target) {
    distanceRange_ = distanceRange;
    return BehaviorCondition::init(owner, target);
}

bool RangeCondition::evaluate() const {
    // With a range starting at 100 and 50 long, 149.9 truncates to 149 and holds; 150 does not.
    const std::int64_t distance = StringUtils::truncate(getDistanceX(target_, owner_));
    return distance - distanceRange_.location < distanceRange_.length;
}
