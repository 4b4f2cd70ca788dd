/*
 * Feeds his own sheet and movement file to the shared hero set-up, and adds a glow to the shared
 * special attack.
 */
#include "combat/Ryan.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/sprites/SpriteFrameCache.h"

bool Ryan::init() { return initHero(kSheet, kReferenceFrame, kMovementFile); }

void Ryan::deadlyAttack() {
    // A refused start changes neither the pose nor the blinking.
    if (!startDeadlyAttack(kSpecialAttackSound)) return;
    showGatheringGlow();
    Stickman::deadlyAttack();
}

void Ryan::showGatheringGlow() {
    // The glow gathers on his body: the special pose's box is wider and reaches higher.
    const ink::Rect box = getBoundingBox();
    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    if (frames.hasSpriteFrame(kSpecialPose)) setDisplayFrame(frames.spriteFrameByName(kSpecialPose));
    ink::Node* layer = stageBatch("bgObject");
    ink::Sprite* glow = layer ? ink::Sprite::createWithSpriteFrameName(kGlowFrame) : nullptr;
    // The glow is optional: without the batch or its picture the attack still goes on.
    if (!glow) return;
    glow->setPosition(inSpaceOf(*layer, {box.getMidX(), box.getMidY()}));
    glow->setScale(2);
    layer->addChild(glow);
    // It gathers, then pulses seven times: 1.4 s in all.
    auto* pulse = ink::Sequence::create(ink::ScaleTo::create(0.1f, 2.1f), ink::ScaleTo::create(0, 2));
    // The first pulse grows from 0.18, the other six from 2; the zero-length step snaps the scale
    // back.
    glow->runAction(ink::Sequence::create(ink::ScaleTo::create(0.7f, 0.18f), ink::Repeat::create(pulse, 7),
                                          removeWhenDone()));
}
