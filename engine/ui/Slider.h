#pragma once
// A horizontal slider: a track, a progress bar filled up to the value and a thumb standing at
// the value. A finger on it moves the thumb to the finger and drags it; every change the
// player makes is reported to the callback with the slider as the sender.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Focusable.h"

namespace ink {

class Sprite;

class Slider : public Node, public SingleTouchDelegate, public Focusable {
public:
    using Callback = std::function<void(Ref* sender)>;
    // On a level with menus: the first to be asked about a touch.
    static constexpr int kTouchPriority = -128;

    static Slider* create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile);
    // Null when a sprite is missing.
    static Slider* createWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);
    bool init(Sprite* track, Sprite* progress, Sprite* thumb);

    float getValue() const { return value_; }
    // Clamped into the range; not reported to the callback.
    void setValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    // The value is kept inside the range.
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // An empty callback detaches it.
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    const Node* listeningNode() const override { return this; }
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    bool canTakeFocus() const override { return enabled_; }
    Rect focusFrame() const override { return worldFrameOf(*this); }
    // Left and right move the value by a tenth of the range, reported as a finger's change.
    bool steerFocus(FocusDirection direction) override;

    void onEnter() override;
    void onExit() override;

private:
    void followFinger(const Touch* touch);
    void changeTo(float value);
    void placeThumbAndProgress();

    Sprite* track_ = nullptr;  // children, owned through the tree
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Rect progressRect_;  // the whole progress picture, in its texture
    float minimum_ = 0, maximum_ = 1, value_ = 0;
    bool enabled_ = true;
    Callback callback_;
};

}  // namespace ink
