/*
 * Sets up a falling item with its first and its landed picture, and removes it after a fixed run
 * of pulses.
 */
#include "combat/Pickup.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "combat/ItemLooks.h"

namespace {

// "coin.png" becomes "coin_shadow.png", and so does a bare "coin".
std::string landedFrameName(const std::string& frameName) {
    const std::string stem = frameName.ends_with(".png") ? frameName.substr(0, frameName.size() - 4) : frameName;
    return stem + "_shadow.png";
}

}  // namespace

bool Pickup::initWithFrameName(const std::string& frameName) {
    if (!GameObject::init() || !showFrameNamed(*this, frameName)) return false;
    shadowFrame_ = ink::SpriteFrameCache::shared().spriteFrameByName(landedFrameName(frameName));
    physicsEnabled_ = true;
    setAnchorPoint({0.5f, 0});
    return true;
}

void Pickup::pulseUntilGone() {
    auto* pulse = ink::Sequence::create(ink::ScaleTo::create(0.2f, 1.05f), ink::ScaleTo::create(0.2f, 1.0f));
    runAction(ink::Sequence::create(ink::Repeat::create(pulse, 20), removeWhenDone()));
}

void Pickup::step(float) {
    // Nothing here restores the first picture, so a pickup that falls again keeps its landed look.
    if (isResting()) setDisplayFrame(shadowFrame_);
}
