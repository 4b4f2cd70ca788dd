#pragma once
// One button of a menu. The menu tells it when a finger is on it (selected), when the finger
// leaves (unselected) and when the finger lifts on it (activate); it then calls back with
// itself as the sender. A disabled item ignores touches.

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Focusable.h"

namespace ink {

class MenuItem : public Node, public Focusable {
public:
    using Callback = std::function<void(Ref* sender)>;

    bool init(Callback callback);
    void setCallback(Callback callback) { callback_ = std::move(callback); }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // Whether `worldPoint` falls on the item.
    bool containsWorldPoint(Vec2 worldPoint) const;

    // Reachable by the focus while it and its menu take touches.
    bool canTakeFocus() const override;
    Rect focusFrame() const override { return worldFrameOf(*this); }

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace ink
