/*
 * Turns the missile along its current speed on each step in flight.
 */
#include "combat/Missile.h"

#include <cmath>
#include <numbers>

Missile* Missile::create() { return ink::createAutoreleased<Missile>(); }

bool Missile::init() { return initProjectile("missile.png", {0.5f, 0.5f}); }

void Missile::step(float) {
    if (!flyOrBurst()) return;
    // With x first, atan2 measures from straight up: flight to the right gives 90, so rotation 0;
    // straight up gives -90.
    const float degrees = std::atan2(currentSpeed_.x, currentSpeed_.y) * 180 / std::numbers::pi_v<float>;
    setRotation(degrees - 90);
}
