#pragma once
// What the hero can pick up: coins, food and power-ups. A pickup falls with physics, shows its
// landed frame once it rests on something, waits a few seconds and is gone; touched by the hero
// while resting, it gives what it holds. Each look is a frame "name.png" with its landed frame
// "name_shadow.png".

#include <string>

#include "combat/GameObject.h"
#include "combat/Gettable.h"
#include "engine/core/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

class Pickup : public GameObject, public Gettable {
public:
    // Shows the landed frame while the pickup rests.
    void step(float dt) override;

    ink::SpriteFrame* getShadowFrame() const { return shadowFrame_.get(); }
    void setShadowFrame(ink::SpriteFrame* frame) { shadowFrame_ = frame; }
    // Only a resting pickup can be taken: one still rising or falling cannot, nor one at the
    // top of its toss, whose vertical speed is 0 for a frame in mid-air. Without physics it
    // stays where it was put.
    bool isResting() const { return currentSpeed_.y == 0 && (grounded_ || !physicsEnabled_); }

protected:
    ~Pickup() override = default;

    // The common set-up: shows `frameName`, keeps its landed frame, physics on, standing on its
    // bottom edge. False when the frame is missing; a missing landed frame only leaves the
    // pickup looking the same once it rests.
    bool initWithFrameName(const std::string& frameName);
    // Pulses 20 times (0.4 s each) and leaves the stage: an untouched pickup lasts 8 s.
    void pulseUntilGone();

private:
    ink::RefPtr<ink::SpriteFrame> shadowFrame_;
};
