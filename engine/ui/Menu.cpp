/*
 * Follows one finger at a time over a column or row of items and fires the item it lifts on.
 * touchBegan claims a touch only when it lands on a usable item; trackFinger then moves the
 * selected look as the finger slides, and touchEnded activates whatever lies under the lift point.
 * The tracked touch and item are shared by these steps, and stopTracking clears both together,
 * whether the press ends, is cancelled, or the menu is disabled or leaves the scene.
 */
#include "engine/ui/Menu.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/ui/Visibility.h"

namespace ink {
namespace {

// Places `child` so that its scaled box is centred on `centre`, whatever its anchor.
void centreChildOn(Node* child, Vec2 centre) {
    const Size size = child->getContentSize();
    const Vec2 anchor = child->getAnchorPoint();
    // With anchor x 0, width 40 and scale 1, the position lands 20 left of the centre.
    child->setPosition(centre.x + (anchor.x - 0.5f) * size.width * child->getScaleX(),
                       centre.y + (anchor.y - 0.5f) * size.height * child->getScaleY());
}

}  // namespace

Menu* Menu::create(const std::vector<MenuItem*>& items) { return createAutoreleased<Menu>(items); }

bool Menu::init(const std::vector<MenuItem*>& items) {
    Layer::init();
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    const Size win = Director::shared().getWinSize();
    setPosition(win.width / 2, win.height / 2);
    for (MenuItem* item : items) addChild(item);
    return true;
}

// The stored pointer owns nothing, so it is only compared with the children and not followed; an
// item that has left the menu yields null.
MenuItem* Menu::getDefaultFocus() const {
    const auto& children = getChildren();
    return std::find(children.begin(), children.end(), defaultFocus_) != children.end() ? defaultFocus_ : nullptr;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) stopTracking();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding cancels the one added after the last item. Heights 20 and 30
    // with padding 5 total 55, so the top is 27.5 and the centres fall at 17.5 and -12.5. Hidden
    // children take up room too.
    float height = -padding;
    for (const Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float top = height / 2;
    for (Node* child : getChildren()) {
        const float itemHeight = child->getContentSize().height * child->getScaleY();
        centreChildOn(child, {0, top - itemHeight / 2});
        top -= itemHeight + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (const Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float left = -width / 2;
    for (Node* child : getChildren()) {
        const float itemWidth = child->getContentSize().width * child->getScaleX();
        centreChildOn(child, {left + itemWidth / 2, 0});
        left += itemWidth + padding;
    }
}

// The topmost visible, enabled item under the point.
MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    const auto& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(worldPoint)) return item;
    }
    return nullptr;
}

// The dispatcher holds a touch while the finger is down. A touch only this menu still holds
// ended without reaching it (its claim went when its touches were switched off).
bool Menu::isTracking(const Touch* touch) const {
    // The menu's own reference counts as one, hence more than 1. A null `touch` asks whether any
    // finger is being followed.
    return trackedTouch_ && trackedTouch_->referenceCount() > 1 && (!touch || touch == trackedTouch_.get());
}

bool Menu::touchBegan(Touch* touch) {
    if (isTracking(nullptr) || !enabled_ || !isShownInRunningTree(*this)) return false;
    // Clears a stale touch and unselects its item before a new press starts.
    stopTracking();
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    trackedTouch_ = touch;
    trackedItem_ = item;
    item->selected();
    return true;
}

// Off every item the tracked item becomes null but the touch stays, so sliding back selects again.
void Menu::trackFinger(Vec2 worldPoint) {
    MenuItem* item = itemAt(worldPoint);
    if (item == trackedItem_.get()) return;
    if (trackedItem_) trackedItem_->unselected();
    trackedItem_ = item;
    if (item) item->selected();
}

void Menu::touchMoved(Touch* touch) {
    if (isTracking(touch)) trackFinger(touch->getLocation());
}

void Menu::touchEnded(Touch* touch) {
    if (!isTracking(touch)) return;
    trackFinger(touch->getLocation());
    // Copied first because stopTracking clears the member; the item is thus already unselected
    // when its callback runs.
    const RefPtr<MenuItem> item = trackedItem_;
    stopTracking();
    // The callback may remove this menu, or the item may have left it while the finger was down.
    const RefPtr<Menu> keepAlive(this);
    if (item && item->getParent() == this && enabled_) item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    if (isTracking(touch)) stopTracking();
}

void Menu::stopTracking() {
    if (trackedItem_) trackedItem_->unselected();
    trackedItem_ = nullptr;
    trackedTouch_ = nullptr;
}

void Menu::onExit() {
    stopTracking();
    Layer::onExit();
}

}  // namespace ink
