/*
 * Replaces the common hit, delay and sit-up handling with that of a zombie that slides until its
 * health runs out.
 */
#include "ai/ZombieGuy.h"

#include "ai/ZombieGuyBehavior.h"
#include "base/SoundManager.h"
#include "combat/GameObjectMoveBy.h"
#include "engine/actions/EaseActions.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kSlideEaseRate = 0.7f;
constexpr float kLaunchingSlide = 1.5f;

}  // namespace

ZombieGuy* ZombieGuy::create() { return ink::createAutoreleased<ZombieGuy>(); }

bool ZombieGuy::init() {
    return initWithStats({"zombieGuy_standing0.png", "zombieGuyMovements.xml", "zombieGuyCombinations.xml", 50, 600, 100,
                          1.0f, 300, false, 0, ink::Color3B{109, 145, 101}});
}

void ZombieGuy::backToDefaultState() {
    waitTime_ = 0;
    Enemy::backToDefaultState();
}

bool ZombieGuy::hit(float damage, ink::Point knockBack, bool attackerFacesRight) {
    const bool launching = knockBack.y > 0;
    const bool landed = damage > 0;
    if (landed) showHitEffect(launching);
    // With no health left, a hit still shows its effect but neither slides the body nor pays
    // experience again.
    if (hp_ <= 0) return landed;

    // A launching knock-back of 40 from an attacker facing left gives 40 * -1 * 1.5, a slide of
    // -60.
    const float dx = knockBack.x * (attackerFacesRight ? 1.0f : -1.0f) * (launching ? kLaunchingSlide : 1.0f);
    hp_ = hpAfterHit(damage);
    runAction(ink::EaseIn::create(GameObjectMoveBy::create(kSlideSeconds, {dx, 0}), kSlideEaseRate));
    if (hp_ >= 1) return landed;

    // The killing blow: down where it stands.
    if (target_) target_->setExperience(target_->getExperience() + experience_);
    status_ = STATUS_HURT;
    // Also ends the slide begun above, and comes before the fall, which it would otherwise stop.
    stopAllActions();
    pendingDown_ = true;
    isLying_ = false;
    runMovement("down");
    SoundManager::sharedInstance().add("sound/scream.wav");
    return landed;
}

void ZombieGuy::processInput(float dt) { processInputAfterDelay(dt, waitTime_); }

void ZombieGuy::situp() {
    isLying_ = false;
    stopAllActions();
    // Going through the default state restarts the reaction delay after it rises.
    backToDefaultState();
}

void ZombieGuy::initAI() { behavior_ = ZombieGuyBehavior::create(this, target_, allies_); }
