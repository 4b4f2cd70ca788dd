/*
 * Turns touches into button states and pictures. A touch is judged against an area, the outcome
 * goes through setStatus, and setStatus swaps the picture and releases exclusive partners. The
 * return value tells the caller whether a new press took place, which is separate from the state
 * change.
 */
#include "stage/HUDButton.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace {

// The whole image as a frame; null for an empty name or a missing image (the cache logs it).
ink::SpriteFrame* wholeImage(const std::string& name) {
    ink::Texture2D* texture = name.empty() ? nullptr : ink::TextureCache::shared().addImage(name);
    return texture ? ink::SpriteFrame::create(texture, ink::Rect(ink::Vec2(), texture->getContentSize())) : nullptr;
}

bool isDown(short status) { return status == BUTTON_PRESSED || status == BUTTON_HELD; }

}  // namespace

HUDButton* HUDButton::createWithImages(const std::string& normalImage, const std::string& pushedImage) {
    auto* button = new HUDButton();
    if (button->initWithImages(normalImage, pushedImage)) {
        button->autorelease();
        return button;
    }
    button->release();
    return nullptr;
}

bool HUDButton::initWithImages(const std::string& normalImage, const std::string& pushedImage) {
    // Sprite's own init, not a subclass's: the special-attack button builds on this one.
    if (!Sprite::init()) return false;
    normalFrame_ = wholeImage(normalImage);
    pushedFrame_ = wholeImage(pushedImage);
    setDisplayFrame(normalFrame_);
    return true;
}

HUDButton::~HUDButton() {
    // Partners hold plain pointers to this button, so it takes itself out of their lists before it
    // goes. A button is never its own partner, so the list being walked is not changed.
    for (HUDButton* partner : exclusives_) std::erase(partner->exclusives_, this);
}

bool HUDButton::processTouchWithPreviousPoint(const ink::Vec2& previous, const ink::Vec2& current, int touchType) {
    return processTouchInArea(getBoundingBox(), previous, current, touchType);
}

bool HUDButton::processTouchInArea(const ink::Rect& area, const ink::Vec2& previous, const ink::Vec2& current,
                                   int touchType) {
    // A touch that just began must come with a previous point outside the area; then the current
    // point alone decides.
    const bool wasInside = area.containsPoint(previous);
    const bool isInside = area.containsPoint(current);
    switch (touchType) {
        case TOUCH_BEGAN:
        case TOUCH_ENDED:
            // For a lifted finger either point is enough, so a button is released even if the
            // finger left it in the last movement.
            if (!wasInside && !isInside) return false;
            setStatus(static_cast<short>(touchType));
            return touchType == TOUCH_BEGAN;
        case TOUCH_MOVED:
            if (!wasInside && isInside) {
                if (!movingIn_) return false;
                setStatus(BUTTON_PRESSED);
                return true;
            }
            // Sliding off releases the button. Moving about inside it changes nothing.
            if (wasInside && !isInside) setStatus(BUTTON_RELEASED);
            return false;
        default: return false;
    }
}

void HUDButton::setStatus(short status) {
    // A partner is set to released, which is not a down state, so the call does not come back to
    // this button.
    if (isDown(status)) {
        for (HUDButton* partner : exclusives_)
            if (isDown(partner->getStatus())) partner->setStatus(BUTTON_RELEASED);
        setDisplayFrame(pushedFrame_);
    } else {
        setDisplayFrame(normalFrame_);
    }
    status_ = status;
}

void HUDButton::addExclusiveBtn(HUDButton* button) {
    if (!button || button == this) return;
    if (std::find(exclusives_.begin(), exclusives_.end(), button) != exclusives_.end()) return;
    exclusives_.push_back(button);
    // The mutual call ends by itself: A adds B, B adds A, and the third call finds B already
    // listed and returns.
    button->addExclusiveBtn(this);
}
