/*
 * Turns touches and focus keys into a value within a range and draws that value as a cropped bar
 * and a thumb. Touches pass through followFinger and keys through steerFocus; both end in
 * changeTo, which calls setValue and reports a real change to the callback. Code that calls
 * setValue directly moves the picture without a report. The range setters also go through
 * setValue, so value, bar and thumb stay in step. The slider listens for touches only between
 * onEnter and onExit.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Visibility.h"

namespace ink {

Slider* Slider::create(const std::string& trackFile, const std::string& progressFile, const std::string& thumbFile) {
    // A picture that cannot be loaded (the texture cache names it) leaves an empty part, so the
    // screen still stands and the value still holds.
    auto picture = [](const std::string& file) {
        Sprite* sprite = Sprite::create(file);
        return sprite ? sprite : Sprite::create();
    };
    return createWithSprites(picture(trackFile), picture(progressFile), picture(thumbFile));
}

Slider* Slider::createWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    return createAutoreleased<Slider>(track, progress, thumb);
}

bool Slider::init(Sprite* track, Sprite* progress, Sprite* thumb) {
    // Checked before any member is set, since everything below uses all three sprites.
    if (!track || !progress || !thumb) return false;
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    // Remembered before the first crop: later widths are fractions of the whole bar, not of what
    // was last shown.
    progressRect_ = progress->getTextureRect();
    const Size size = track->getContentSize();
    setContentSize(size);
    setAnchorPoint({0.5f, 0.5f});
    track_->setAnchorPoint({0.5f, 0.5f});
    track_->setPosition(size.width / 2, size.height / 2);
    progress_->setAnchorPoint({0, 0.5f});
    // Anchored at its left edge, so it grows rightwards, yet centred when full. A 180 wide bar on
    // a 200 wide track starts at 10, and the thumb's centre travels from 10 to 190.
    progress_->setPosition((size.width - progressRect_.size.width) / 2, size.height / 2);
    thumb_->setAnchorPoint({0.5f, 0.5f});
    addChild(track_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    placeThumbAndProgress();
    return true;
}

void Slider::setValue(float value) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    value_ = std::clamp(value, minimum_, std::max(minimum_, maximum_));
    placeThumbAndProgress();
}

// A minimum above the maximum pushes the maximum up with it: 0 to 1 with a new minimum of 3
// becomes 3 to 3, and the value becomes 3.
void Slider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum);
    setValue(value_);
}

// The mirror case: a maximum below the minimum drags the minimum down.
void Slider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum);
    setValue(value_);
}

// The value runs along the progress bar's full width: its left end is the minimum.
void Slider::placeThumbAndProgress() {
    const float range = maximum_ - minimum_;
    // An empty range counts as fraction 0, which avoids dividing by zero.
    const float fraction = range > 0 ? (value_ - minimum_) / range : 0;
    // The bar is cropped in its texture rather than scaled, so the picture is not squeezed. With a
    // range of 0 to 10, a value of 2.5 shows 50 of 200 units.
    const Rect shown(progressRect_.origin, Size(progressRect_.size.width * fraction, progressRect_.size.height));
    progress_->setVisible(shown.size.width > 0);
    if (shown.size.width > 0) progress_->setTextureRect(shown);
    thumb_->setPosition(progress_->getPositionX() + progressRect_.size.width * fraction, getContentSize().height / 2);
}

// The inverse of placeThumbAndProgress: with a range of 0 to 10 and a 200 wide bar starting at 10,
// a finger at x 60 gives 50 / 200, so 2.5. Beyond either end the fraction is held at 0 or 1.
void Slider::followFinger(const Touch* touch) {
    const float barWidth = progressRect_.size.width;
    if (barWidth <= 0) return;
    const float x = convertToNodeSpace(touch->getLocation()).x - progress_->getPositionX();
    const float fraction = std::clamp(x / barWidth, 0.0f, 1.0f);
    changeTo(minimum_ + fraction * (maximum_ - minimum_));
}

void Slider::changeTo(float value) {
    const float before = value_;
    setValue(value);
    // Compared after clamping, so dragging on past an end reports nothing more.
    if (value_ == before || !callback_) return;
    // The callback may take the slider off the screen.
    const RefPtr<Slider> keepAlive(this);
    // Called through a copy, because the callback may itself call setCallback and replace the
    // function while it runs.
    const Callback callback = callback_;
    callback(this);
}

bool Slider::steerFocus(FocusDirection direction) {
    if (direction != FocusDirection::Left && direction != FocusDirection::Right) return false;
    // On whole tenths, so that keys land on round values whatever a finger left.
    const float range = maximum_ - minimum_;
    // Left and right count as handled even when there is no range to move in.
    if (range <= 0) return true;
    // In a range of 0 to 1, 0.34 rounds to 3 tenths, so right gives 0.4 and left 0.2. A step past
    // an end is clamped by setValue.
    const float tenths = std::round((value_ - minimum_) / range * 10) + (direction == FocusDirection::Right ? 1 : -1);
    changeTo(minimum_ + range * tenths / 10);
    return true;
}

bool Slider::touchBegan(Touch* touch) {
    if (!enabled_ || !isShownInRunningTree(*this)) return false;
    // The thumb overhangs the track: a finger on any part of it counts.
    const Size size = getContentSize(), thumb = thumb_->getContentSize();
    const float bottom = std::min(0.0f, (size.height - thumb.height) / 2);
    // A 200 by 20 track with a 40 by 50 thumb accepts x from -20 to 220 and y from -15 to 35.
    const Rect area(-thumb.width / 2, bottom, size.width + thumb.width, std::max(size.height, thumb.height));
    if (!area.containsPoint(convertToNodeSpace(touch->getLocation()))) return false;
    followFinger(touch);
    return true;
}

void Slider::touchMoved(Touch* touch) {
    // Checked again because the slider may be disabled in the middle of a drag; the value then
    // stays where it was.
    if (enabled_) followFinger(touch);
}

void Slider::touchEnded(Touch* touch) {
    if (enabled_) followFinger(touch);
}

void Slider::onEnter() {
    Node::onEnter();
    Director::shared().getTouchDispatcher().addSingleTouchDelegate(this, kTouchPriority, true);
}

void Slider::onExit() {
    Director::shared().getTouchDispatcher().removeDelegate(static_cast<SingleTouchDelegate*>(this));
    Node::onExit();
}

}  // namespace ink
