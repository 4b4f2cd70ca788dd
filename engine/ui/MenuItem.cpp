#include "engine/ui/MenuItem.h"

#include "engine/core/RefPtr.h"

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

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const {
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

}  // namespace ink
