/*
 * Sets up the hero with plain hit testing and shows his special attack as a short dust animation
 * on the background layer. The cloud is added only once the base class has accepted the attack,
 * and it removes itself when played.
 */
#include "combat/Slash.h"

#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {
constexpr int kDustFrames = 6;
constexpr float kDustFrameDelay = 0.06f;
}  // namespace

bool Slash::init() {
    if (!initHero(kSheet, kReferenceFrame, kMovementFile)) return false;
    simpleHitTest_ = true;
    return true;
}

void Slash::deadlyAttack() {
    if (!startDeadlyAttack(kSpecialAttackSound)) return;
    raiseDustCloud();
    Stickman::deadlyAttack();
}

void Slash::raiseDustCloud() {
    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    std::vector<ink::SpriteFrame*> dust;
    for (int i = 0; i < kDustFrames; ++i) {
        const std::string name = "jump-dust0000" + std::to_string(i) + ".png";
        // Absent frames are left out, so the cloud plays shorter; all six last 6 * 0.06 = 0.36 s.
        if (frames.hasSpriteFrame(name)) dust.push_back(frames.spriteFrameByName(name));
    }
    ink::Node* layer = stageBatch("bgObject");
    if (!layer || dust.empty()) return;
    ink::Sprite* cloud = ink::Sprite::createWithSpriteFrame(dust.front());
    const ink::Rect box = getBoundingBox();
    // Anchored at its bottom middle, the cloud stands on the lower edge of the hero's box.
    cloud->setAnchorPoint({0.5f, 0});
    cloud->setPosition(inSpaceOf(*layer, {box.getMidX(), box.getMinY()}));
    layer->addChild(cloud);
    cloud->runAction(ink::Sequence::create(ink::Animate::create(ink::Animation::create(dust, kDustFrameDelay)), removeWhenDone()));
}
