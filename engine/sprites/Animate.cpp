/*
 * Turns an action's progress into a frame index and shows that frame on the target sprite.
 * Starting notes the sprite and perhaps its current frame, each update shows a frame when the
 * index changes, and stopping restores the noted frame and lets go of the sprite.
 */
#include "engine/sprites/Animate.h"

#include <algorithm>

#include "engine/sprites/Sprite.h"

namespace ink {

Animate* Animate::create(Animation* animation) { return createAutoreleased<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->getDisplayFrame() : nullptr;
    // Matches no index, so the first update shows its frame even when that is frame 0.
    shownIndex_ = -1;
}

void Animate::update(float t) {
    const auto& frames = animation_->getFrames();
    if (!sprite_ || frames.empty()) return;
    // A hair over the product, so that a step landing exactly on a frame's start shows it.
    const int count = static_cast<int>(frames.size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which is held to the last index, 3.
    const int index = std::min(count - 1, static_cast<int>(t * static_cast<float>(count) + 1e-4f));
    if (index == shownIndex_) return;
    shownIndex_ = index;
    sprite_->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
    animation_->setDisplayedFrameIndex(index);
}

void Animate::stop() {
    if (sprite_ && originalFrame_) sprite_->setDisplayFrame(originalFrame_.get());
    sprite_ = nullptr;
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

Animate* Animate::clone() const { return create(animation_.get()); }

Animate* Animate::reverse() const { return create(animation_->reversed()); }

}  // namespace ink
