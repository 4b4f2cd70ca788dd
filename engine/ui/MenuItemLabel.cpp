/*
 * Runs a menu item's press feedback on its label: one tagged scale action grows the item while it
 * is selected and brings it back afterwards. selected() records the scale to return to;
 * unselected() glides back to it and activate() jumps there. The item's size is copied from the
 * label each time the text is set, so touch tests follow the text.
 */
#include "engine/ui/MenuItemLabel.h"

#include "engine/actions/IntervalActions.h"

namespace ink {
namespace {

constexpr float kZoomSeconds = 0.1f;

}  // namespace

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    return createAutoreleased<MenuItemLabel>(label, std::move(callback));
}

bool MenuItemLabel::init(Label* label, Callback callback) {
    if (!label || label->getParent()) return false;
    MenuItem::init(std::move(callback));
    label_ = label;
    label_->setAnchorPoint({0, 0});
    label_->setPosition(0, 0);
    addChild(label_);
    setContentSize(label_->getContentSize());
    return true;
}

void MenuItemLabel::setString(const std::string& text) {
    label_->setString(text);
    setContentSize(label_->getContentSize());
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    disabledColor_ = color;
    if (!isEnabled()) label_->setColor(color);
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    // Menu calls unselected() just before this, so a shrinking zoom is usually under way; it is
    // cut short so that the callback meets the item at its resting scale.
    stopActionByTag(kZoomActionTag);
    setScale(restingScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A zoom still under way started from the resting scale; only a settled item has one.
    if (!getActionByTag(kZoomActionTag)) restingScale_ = getScale();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomSeconds, restingScale_ * kSelectedZoom);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomSeconds, restingScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Without this return, disabling twice would save the disabled colour as enabledColor_, and
    // enabling could not bring the real one back.
    if (enabled == isEnabled()) return;
    if (!enabled) enabledColor_ = label_->getColor();
    label_->setColor(enabled ? enabledColor_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

}  // namespace ink
