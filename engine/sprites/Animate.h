#pragma once
// Plays an animation on a sprite: frame i from elapsed i * delay, each shown frame recorded
// in the animation's displayed-frame index.

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/sprites/Animation.h"

namespace ink {

class Sprite;

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Puts the frame shown before back when the animation asks for it.
    void stop() override;
    // Plays the very same animation, so its displayed-frame index follows this copy too.
    Animate* clone() const override;
    // The frames backwards, on a new animation.
    Animate* reverse() const override;

private:
    RefPtr<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    RefPtr<SpriteFrame> originalFrame_;
    int shownIndex_ = -1;
};

}  // namespace ink
