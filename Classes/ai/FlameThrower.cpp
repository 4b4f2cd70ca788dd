/*
 * Adds a projectile to the shared enemy: when the throwing frame shows during an attack, one
 * bottle is launched from above the head towards the side he faces.
 */
#include "ai/FlameThrower.h"

#include "ai/FlameThrowerBehavior.h"
#include "combat/FlameBottle.h"
#include "base/StringUtils.h"

namespace {

constexpr ink::Point kThrowSpeed{400, 600};

}  // namespace

FlameThrower* FlameThrower::create() { return ink::createAutoreleased<FlameThrower>(); }

void FlameThrower::step(float dt) {
    // Tested before Enemy::step, so it judges the frame left showing by the previous step.
    if (firesOnFrame(throwFrame_.get()))
        throwFlameBottle({isFacingLeft() ? -kThrowSpeed.x : kThrowSpeed.x, kThrowSpeed.y});
    Enemy::step(dt);
}

bool FlameThrower::init() {
    if (!initWithStats({"flameThrower_standing0.png", "flameThrowerMovements.xml", "flameThrowerCombinations.xml", 120,
                        180, 50, 1.0f, 200, false, 0, std::nullopt}))
        return false;
    throwFrame_ = frameNamed(kThrowFrame);
    return true;
}

void FlameThrower::initAI() { behavior_ = FlameThrowerBehavior::create(this, target_, allies_); }

void FlameThrower::throwFlameBottle(const ink::Point& speed) {
    FlameBottle* bottle = FlameBottle::create();
    if (!bottle) return;
    // Power 10 leaves the bottle's damage as it is and 20 doubles it; multiplying as double keeps
    // fractions until the final truncation.
    bottle->setDamage(StringUtils::truncate(static_cast<double>(bottle->getDamage()) * power_ / 10));
    bottle->setThrower(this);
    launch(bottle, dropPoint(), speed);
}
