#pragma once
// One on-screen button of the stage. It judges each touch against its own area, keeps its
// state across frames and shows its pushed picture while pressed or held.

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/sprites/Sprite.h"

// Button states; the touch layer's step moves them on once per frame.
enum : short {
    BUTTON_IDLE = 0,
    BUTTON_PRESSED = 1,
    BUTTON_HELD = 2,
    BUTTON_RELEASED = 3,
};

// Touch types as the touch layer hands them over; 1 and 3 double as the states they cause.
enum : int {
    TOUCH_BEGAN = 1,
    TOUCH_MOVED = 2,
    TOUCH_ENDED = 3,
};

class HUDButton : public ink::Sprite {
public:
    // An empty name (or a missing image) leaves that picture out; the button still works.
    static HUDButton* createWithImages(const std::string& normalImage, const std::string& pushedImage);
    bool initWithImages(const std::string& normalImage, const std::string& pushedImage);

    // Points are in the space of the button's parent. True when the touch pressed the button.
    virtual bool processTouchWithPreviousPoint(const ink::Vec2& previous, const ink::Vec2& current, int touchType);
    // Pressing or holding releases every exclusive partner that is down.
    virtual void setStatus(short status);
    short getStatus() const { return status_; }

    // When enabled, a touch sliding onto the button presses it.
    void enableMovingIn(bool flag) { movingIn_ = flag; }
    bool isMovingInEnabled() const { return movingIn_; }
    // Makes the pair mutual: pressing either releases the other.
    void addExclusiveBtn(HUDButton* button);
    const std::vector<HUDButton*>& getExclusives() const { return exclusives_; }

protected:
    ~HUDButton() override;
    // The press, slide and leave rules, judged against `area`.
    bool processTouchInArea(const ink::Rect& area, const ink::Vec2& previous, const ink::Vec2& current,
                            int touchType);

private:
    // Frames made once, so holding a button allocates nothing per frame.
    ink::RefPtr<ink::SpriteFrame> normalFrame_;
    ink::RefPtr<ink::SpriteFrame> pushedFrame_;
    short status_ = BUTTON_IDLE;
    bool movingIn_ = false;
    std::vector<HUDButton*> exclusives_;  // not retained: partners live in the same layer
};
