#pragma once
// Actions that reshape the pace of another action.

#include "engine/actions/CompositeActions.h"

namespace ink {

// Plays its inner action at progress t^rate: slow at first, then faster for rates above 1.
// The reverse eases the reversed inner action with rate 1/rate.
class EaseIn : public WrapperAction {
public:
    static EaseIn* create(FiniteTimeAction* inner, float rate);
    bool init(FiniteTimeAction* inner, float rate);

    void update(float t) override;
    EaseIn* clone() const override;
    EaseIn* reverse() const override;

private:
    float rate_ = 1;
};

}  // namespace ink
