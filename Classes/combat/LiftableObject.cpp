/*
 * Takes a liftable object from rest through being carried and thrown back to rest, and a
 * projectile from launch to burst. The status drives both: step follows the thrower while lifted
 * and turns the object while thrown, until its vertical speed is zero and restoreToDefault counts
 * a use, then rests or retires it. Projectiles start out thrown through initProjectile, which also
 * prepares the explosion that flyOrBurst sets off once.
 */
#include "combat/LiftableObject.h"

#include "base/SoundManager.h"
#include "combat/Character.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kHintBob = 5;
constexpr float kHintBobSeconds = 0.5f;
constexpr float kUsedUpBlinkSeconds = 1;
constexpr unsigned kUsedUpBlinks = 5;
constexpr float kHeadInset = 10;
constexpr float kBurstFrameDelay = 0.04f;
constexpr int kBurstFrames = 5;
const ink::Point kProjectileLaunchSpeed{0, 100};

}  // namespace

LiftableObject* LiftableObject::create() { return ink::createAutoreleased<LiftableObject>(); }

LiftableObject* LiftableObject::create(const std::string& normalFrame, const std::string& liftedFrame, bool landable) {
    return ink::createAutoreleased<LiftableObject>(normalFrame, liftedFrame, landable);
}

bool LiftableObject::init() {
    if (!GameObject::init()) return false;
    sound_.clear();
    thrower_ = nullptr;
    originalParent_ = nullptr;
    hitObjects_.clear();
    hitCount_ = 0;
    return true;
}

bool LiftableObject::init(const std::string& normalFrame, const std::string& liftedFrame, bool landable) {
    // The qualified call keeps to this class's own set-up, whatever a subclass overrides.
    if (!LiftableObject::init()) return false;
    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    normalFrame_ = frames.spriteFrameByName(normalFrame);
    if (!normalFrame_) return false;
    // A missing lifted picture falls back to the normal one; asking first avoids a failed lookup.
    liftedFrame_ = frames.hasSpriteFrame(liftedFrame) ? frames.spriteFrameByName(liftedFrame) : normalFrame_.get();
    setDisplayFrame(normalFrame_);
    liftable_ = true;
    physicsEnabled_ = true;
    originalLandable_ = landable;
    setLandable(landable);
    status_ = STATUS_IDLE_OBJECT;
    setAnchorPoint({0.5f, 0});

    if (frames.hasSpriteFrame(kHintFrame)) {
        hint_ = ink::Sprite::createWithSpriteFrameName(kHintFrame);
        hint_->setAnchorPoint({0.5f, 0});
        hint_->setPosition(getContentSize().width / 2, getContentSize().height);
        // Half the period goes up and half down: 5 points in 0.25 seconds, then back, so a full
        // bob takes 0.5.
        auto* up = ink::MoveBy::create(kHintBobSeconds / 2, {0, kHintBob});
        hint_->runAction(ink::RepeatForever::create(ink::Sequence::create(up, up->reverse())));
        addChild(hint_);
    }
    return true;
}

// Asking also records: insertion succeeds the first time, giving false, and fails for a repeat,
// giving true, until step empties the set on landing.
bool LiftableObject::isObjectHit(GameObject* object) { return !hitObjects_.insert(object).second; }

void LiftableObject::step(float) {
    if (status_ == STATUS_LIFTED) {
        setDisplayFrame(liftedFrame_);
        if (hint_) hint_->setVisible(false);
        setRotation(0);
        // Riding on the holder's head.
        if (thrower_)
            setObjPosition({thrower_->getCollisionBound().getMidX(), thrower_->getBoundingBox().getMaxY() - kHeadInset});
    } else if (status_ == STATUS_THROWN) {
        if (getParent()) getParent()->reorderChild(this, 0);
        setDisplayFrame(liftedFrame_);
        // A vertical speed of exactly zero is what counts as landed.
        if (currentSpeed_.y != 0) {
            setRotation(getRotation() + 1);
            return;
        }
        // Must come before restoreToDefault, which may set STATUS_DEAD; the other way round, a
        // used-up object would become idle again.
        status_ = STATUS_IDLE_OBJECT;
        restoreToDefault();
        setRotation(0);
        hitObjects_.clear();
        thrower_ = nullptr;
    }
}

void LiftableObject::restoreToDefault() {
    setDisplayFrame(normalFrame_);
    if (originalParent_) {
        if (getParent() != originalParent_) {
            // Leaving the parent may drop the last reference, so this one keeps the object alive
            // until the original parent has taken it.
            const ink::RefPtr<LiftableObject> keep(this);
            removeFromParent(false);
            originalParent_->addChild(this);
        }
        setAnchorPoint(originalAnchor_);
    }
    setLandable(originalLandable_);
    ++uses_;
    hitCount_ = 0;
    // With the default maximum of 2, the first landing makes uses_ 1 and the object rests again;
    // the second makes it 2 and the object is retired.
    if (uses_ < maxUses_) {
        if (hint_) hint_->setVisible(showHint_);
        return;
    }
    status_ = STATUS_DEAD;
    if (hint_) hint_->setVisible(false);
    // The dead object stays on its parent for the second of blinking and is removed only
    // afterwards.
    runAction(ink::Sequence::create(ink::Blink::create(kUsedUpBlinkSeconds, kUsedUpBlinks),
                                    ink::CallFuncN::create([this](ink::Node* node) { removeFromParentCallback(node); })));
}

// --- projectiles ---

bool LiftableObject::initProjectile(const std::string& frame, const ink::Point& anchor) {
    if (!LiftableObject::init()) return false;
    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    normalFrame_ = liftedFrame_ = frames.spriteFrameByName(frame);
    if (!normalFrame_) return false;
    setDisplayFrame(normalFrame_);
    setAnchorPoint(anchor);
    sound_ = "sound/dynamite.mp3";
    damage_ = 15;
    maxHits_ = 1;
    physicsEnabled_ = true;
    status_ = STATUS_THROWN;
    // The rise must not be zero, or flyOrBurst would take the projectile for landed on its first
    // step.
    currentSpeed_ = kProjectileLaunchSpeed;

    std::vector<ink::SpriteFrame*> burstFrames;
    // Missing pictures are skipped; all five, explosion0.png to explosion4.png, play for 0.2
    // seconds.
    for (int i = 0; i < kBurstFrames; ++i) {
        const std::string name = "explosion" + std::to_string(i) + ".png";
        if (frames.hasSpriteFrame(name)) burstFrames.push_back(frames.spriteFrameByName(name));
    }
    // The object holds this action itself, so the callback captures a plain pointer; a retaining
    // one would form a cycle.
    auto* removal = ink::CallFuncN::create([this](ink::Node* node) { removeFromParentCallback(node); });
    // Without any burst picture the removal runs alone, so the projectile still leaves the stage.
    if (burstFrames.empty())
        explosion_ = removal;
    else
        explosion_ = ink::Sequence::create(ink::Animate::create(ink::Animation::create(burstFrames, kBurstFrameDelay)), removal);
    return true;
}

bool LiftableObject::flyOrBurst() {
    // Once exploding, later steps stop here, so the burst and its sound are not started again.
    if (status_ == STATUS_EXPLODING) return false;
    if (hitCount_ < maxHits_ && status_ == STATUS_THROWN && currentSpeed_.y != 0) return true;
    burst();
    return false;
}

void LiftableObject::burst() {
    setRotation(0);
    status_ = STATUS_EXPLODING;
    physicsEnabled_ = false;
    // Has to precede runAction, or it would stop the explosion as well.
    stopAllActions();
    runAction(explosion_);
    SoundManager::sharedInstance().add(sound_);
}
