#pragma once
// Holds while the distance to the target, truncated, is below the range's end. The start of
// the range is not tested: a nearer distance holds too, so trees list nearer bands first.

#include "ai/BehaviorCondition.h"
#include "combat/Range.h"

class RangeCondition : public BehaviorCondition {
public:
    static RangeCondition* create(Range distanceRange, Character* owner, Character* target);
    bool init(Range distanceRange, Character* owner, Character* target);

    bool evaluate() const override;

    Range getDistanceRange() const { return distanceRange_; }

protected:
    ~RangeCondition() override = default;

private:
    Range distanceRange_;
};
