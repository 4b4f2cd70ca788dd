/*
 * Shows life and experience as two full-size gauge pictures, each cut by a clip node to the
 * fraction reached. Children are added from back to front, the frame last. The clipping regions
 * are worked out only in update, from where the indicator stands at that moment, so after moving
 * or scaling it update must run again.
 */
#include "stage/StatusIndicator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "stage/ImageSprite.h"

using ink::Sprite;
using ink::Vec2;

StatusIndicator* StatusIndicator::create() { return ink::createAutoreleased<StatusIndicator>(); }

bool StatusIndicator::init() {
    if (!Node::init()) return false;
    Sprite* background = imageSprite("images/gaugeBg.png");
    background->setAnchorPoint({0, 0});
    background->setPosition(41, 20);
    addChild(background);
    lifeClip = addClippedGauge("images/lifeGauge.png", {41, 31}, lifeGauge);
    expClip = addClippedGauge("images/expGauge.png", {46, 20}, expGauge);
    Sprite* frame = imageSprite("images/lifeGaugeFrame.png");
    frame->setAnchorPoint({0, 0});
    addChild(frame);
    size = frame->getContentSize();
    update(1, 0);
    return true;
}

ClipNode* StatusIndicator::addClippedGauge(const char* image, const Vec2& position, Sprite*& gauge) {
    ClipNode* clip = ClipNode::create();
    clip->setClipsToBounds(true);
    // Unscaled and left at the origin, the clip shares the indicator's space, which clipGauge
    // relies on when it converts the gauge's position.
    clip->setScale(1);
    gauge = imageSprite(image);
    gauge->setAnchorPoint({0, 0});
    gauge->setPosition(position);
    clip->addChild(gauge);
    addChild(clip);
    return clip;
}

void StatusIndicator::update(float lifeFraction, float expFraction) {
    clipGauge(lifeClip, lifeGauge, lifeFraction);
    clipGauge(expClip, expGauge, expFraction);
}

void StatusIndicator::clipGauge(ClipNode* clip, const Sprite* gauge, float fraction) const {
    // The region is on the screen: the indicator sits on the HUD layer, which never scrolls.
    // It is measured through the indicator's scale, so a mirrored one fills from its right.
    const float width = std::max(0.0f, fraction) * gauge->getContentSize().width;
    const Vec2 from = convertToWorldSpace(gauge->getPosition());
    const Vec2 to = convertToWorldSpace(gauge->getPosition() + Vec2(width, 0));
    // For a gauge 100 wide at x 41, half full and unscaled at the screen's origin, the region runs
    // from 41 to 91; mirrored, from -91 to -41. min and fabs keep the width positive either way.
    clip->setClippingRegion({std::min(from.x, to.x), std::min(from.y, to.y), std::fabs(to.x - from.x),
                             ink::Director::shared().getWinSize().height});
}
