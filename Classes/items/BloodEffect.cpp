/*
 * Plays a short splash animation as a sprite that removes itself when done. Each init moves a
 * process-wide look counter on by one and builds its frames from it, so a replay must restore the
 * counter before the first splash to see the same looks.
 */
#include "items/BloodEffect.h"

#include <string>
#include <vector>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr int kLooks = 3;
int lastLook = 0;

}  // namespace

int BloodEffect::getLastLook() { return lastLook; }

// The remainder of a negative number is negative in C++, so 3 is added before the second one: -1
// becomes 2.
void BloodEffect::setLastLook(int look) { lastLook = ((look % kLooks) + kLooks) % kLooks; }

BloodEffect* BloodEffect::create() { return ink::createAutoreleased<BloodEffect>(); }

std::string BloodEffect::frameName(int look, int frame) {
    static constexpr const char* kLookNames[kLooks] = {"a", "c", "d"};
    return std::string("blood_") + kLookNames[look % kLooks] + "_000" + std::to_string(frame) + ".png";
}

bool BloodEffect::init() {
    ink::SpriteFrameCache& cache = ink::SpriteFrameCache::shared();
    // Without the sheet the splash is an empty sprite that still cleans up after itself.
    if (!Sprite::init()) return false;
    setDisplayFrame(cache.spriteFrameByName(frameName(0, 0)));
    setAnchorPoint({0.5f, 0.5f});

    // Advances before use, so the counter names the look now playing. Starting from 0, the first
    // splash takes look 1, the "c" frames.
    lastLook = (lastLook + 1) % kLooks;
    std::vector<ink::SpriteFrame*> frames;
    for (int i = 0; i < kFrameCount; ++i) frames.push_back(cache.spriteFrameByName(frameName(lastLook, i)));
    runAction(ink::Sequence::create(ink::Animate::create(ink::Animation::create(frames, kFrameDelay)),
                                    ink::CallFuncN::create([](ink::Node* self) {
                                        self->stopAllActions();
                                        self->removeFromParent(true);
                                    })));
    return true;
}
