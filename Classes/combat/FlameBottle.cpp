/*
 * Turns the bottle by a fixed 30 degrees per step while flyOrBurst reports flight, whatever time
 * has passed.
 */
#include "combat/FlameBottle.h"

namespace {
constexpr float kSpinPerStep = 30;
}  // namespace

FlameBottle* FlameBottle::create() { return ink::createAutoreleased<FlameBottle>(); }

bool FlameBottle::init() { return initProjectile("flameBottle.png", {0.5f, 0}); }

void FlameBottle::step(float) {
    if (flyOrBurst()) setRotation(getRotation() + kSpinPerStep);
}
