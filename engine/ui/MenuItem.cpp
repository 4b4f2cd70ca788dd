#include "engine/ui/MenuItem.h"

#include "engine/core/RefPtr.h"
#include "engine/ui/Menu.h"

namespace ink {

bool MenuItem::init(Callback callback) {
    setAnchorPoint({0.5f, 0.5f});
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last reference to this item or replace its own callback.
    const RefPtr<MenuItem> keepAlive(this);
    const Callback callback = callback_;
    callback(this);
}

bool MenuItem::canTakeFocus() const {
    const auto* menu = dynamic_cast<const Menu*>(getParent());
    return enabled_ && menu && menu->isEnabled() && menu->isTouchEnabled();
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace ink
