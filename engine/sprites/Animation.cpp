/*
 * Builds frame lists and copies them; copies share the frame objects but own their list, so
 * reversing one leaves its source as it was.
 */
#include "engine/sprites/Animation.h"

#include <algorithm>

namespace ink {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    return createAutoreleased<Animation>(frames, delayPerUnit);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit) {
    frames_.assign(frames.begin(), frames.end());
    // A negative delay becomes 0, so the duration is never negative.
    delay_ = std::max(0.0f, delayPerUnit);
    return true;
}

Animation* Animation::clone() const {
    // Created empty and filled afterwards, because create takes raw pointers while frames_ holds
    // RefPtrs.
    Animation* copy = create({}, delay_);
    copy->frames_ = frames_;
    copy->restoreOriginalFrame_ = restoreOriginalFrame_;
    return copy;
}

Animation* Animation::reversed() const {
    Animation* copy = clone();
    std::reverse(copy->frames_.begin(), copy->frames_.end());
    return copy;
}

}  // namespace ink
