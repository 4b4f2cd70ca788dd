#pragma once
// A layer of menu items that claims single touches ahead of ordinary layers and keeps them to
// itself. The item under the finger looks selected while held; lifting the finger on it
// activates it; sliding off unselects it (and sliding onto another item selects that one).

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/MenuItem.h"

namespace ink {

class Menu : public Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;

    // Placed at the window's centre; null entries are skipped.
    static Menu* create(const std::vector<MenuItem*>& items = {});
    bool init(const std::vector<MenuItem*>& items);

    // A disabled menu ignores touches (as does one switched off with setTouchEnabled).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // Stacks the items top to bottom (or left to right) around the menu's origin.
    // Where the keyboard's focus lands when it comes to this menu (else on its first item).
    void setDefaultFocus(MenuItem* item) { defaultFocus_ = item; }
    MenuItem* getDefaultFocus() const;

    void alignItemsVertically(float padding = kDefaultPadding);
    void alignItemsHorizontally(float padding = kDefaultPadding);

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool isTracking(const Touch* touch) const;
    void trackFinger(Vec2 worldPoint);
    void stopTracking();

    bool enabled_ = true;
    MenuItem* defaultFocus_ = nullptr;  // one of the children, checked on use
    RefPtr<Touch> trackedTouch_;    // the one finger the menu follows
    RefPtr<MenuItem> trackedItem_;  // the item under it, if any
};

}  // namespace ink
