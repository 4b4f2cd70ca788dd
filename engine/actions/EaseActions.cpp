#include "engine/actions/EaseActions.h"

#include <cmath>

#include "engine/core/Log.h"

namespace ink {

EaseIn* EaseIn::create(FiniteTimeAction* inner, float rate) { return createAutoreleased<EaseIn>(inner, rate); }

bool EaseIn::init(FiniteTimeAction* inner, float rate) {
    // Rates come from data files: one that would send the progress off [0, 1] plays linearly.
    rate_ = std::isfinite(rate) && rate >= 0 ? rate : 1.0f;
    if (rate_ != rate) log("EaseIn: rate %g is not a number of 0 or more; played linearly", static_cast<double>(rate));
    return initWithInner(inner, "EaseIn");
}

void EaseIn::update(float t) { inner_->update(std::pow(t, rate_)); }

EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }

// Rate 0 jumps to the end at once, and so does its reverse.
EaseIn* EaseIn::reverse() const { return create(inner_->reverse(), rate_ > 0 ? 1.0f / rate_ : 0.0f); }

}  // namespace ink
