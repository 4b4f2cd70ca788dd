#pragma once
// The special-attack button. It doubles as the rage gauge: the glowing picture shows the part
// of the gauge that is full, the disabled picture (clipped away from the bottom up) the rest.
// Full, it pulses and a blinking hand invites the tap.

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "stage/HUDButton.h"

class ClipNode;

class DeadlyAttackButton : public HUDButton {
public:
    static DeadlyAttackButton* create();
    bool init() override;

    // Judged against the enlarged area, which forgives a thumb that misses the small button.
    bool processTouchWithPreviousPoint(const ink::Vec2& previous, const ink::Vec2& current, int touchType) override;
    // (x - w/2, y - h/2, w + 2h, 3h) for the bounding box (x, y, w, h).
    ink::Rect getTouchArea() const;

    using HUDButton::setPosition;
    void setPosition(const ink::Vec2& position) override;

    // The gauge in percent; full at 100. Called by the hero every frame.
    void setRage(float percent);
    float getRage() const { return rage_; }
    // Cuts the disabled picture to what the gauge has not filled. The clip region is the
    // bounding box moved up, so it is in screen points while the button's parent spans the screen.
    void updateClippingRegion();

    ClipNode* getClipNode() const { return clipNode_; }
    // Null when its image is missing.
    ink::Sprite* getClickIcon() const { return clickIcon_; }

private:
    ClipNode* clipNode_ = nullptr;      // a child
    ink::Sprite* clickIcon_ = nullptr;  // a child
    ink::RefPtr<ink::Action> blinkAction_;
    float rage_ = 0;
};
