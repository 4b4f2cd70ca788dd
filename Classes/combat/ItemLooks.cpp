/*
 * Looks up sprite frames by name in the shared cache and builds the closing action that clears
 * away a finished effect.
 */
#include "combat/ItemLooks.h"

#include "engine/sprites/SpriteFrameCache.h"

bool showFrameNamed(ink::Sprite& sprite, const std::string& frameName) {
    ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(frameName);
    // With no such frame the sprite keeps the picture it was showing.
    if (!frame) return false;
    sprite.setDisplayFrame(frame);
    return true;
}

std::vector<ink::SpriteFrame*> framesNamed(const std::vector<std::string>& frameNames) {
    std::vector<ink::SpriteFrame*> frames;
    frames.reserve(frameNames.size());
    for (const std::string& name : frameNames) frames.push_back(ink::SpriteFrameCache::shared().spriteFrameByName(name));
    return frames;
}

ink::CallFuncN* removeWhenDone() {
    return ink::CallFuncN::create([](ink::Node* node) {
        node->stopAllActions();
        node->removeFromParent(true);
    });
}
