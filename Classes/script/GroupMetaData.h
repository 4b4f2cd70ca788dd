#pragma once
// What a scroll group knows of itself: how far its sprites reach, how fast it scrolls and the
// opacity every sprite it receives takes on.

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

class GroupMetaData : public ink::Ref {
public:
    static GroupMetaData* create() { return ink::createAutoreleased<GroupMetaData>(); }
    bool init() { return true; }

    // The largest right edge (x) and top edge (y) of the sprites added, from (0, 0).
    const ink::Point& getExtent() const { return extent_; }
    void extendTo(const ink::Rect& box) {
        extent_.x = std::max(extent_.x, box.getMaxX());
        extent_.y = std::max(extent_.y, box.getMaxY());
    }

    // Scroll speed relative to the stage: below 1 lags behind (far), above 1 runs ahead (near).
    float getMultiplier() const { return multiplier_; }
    void setMultiplier(float multiplier) { multiplier_ = multiplier; }

    int getOpacity() const { return opacity_; }
    void setOpacity(int opacity) { opacity_ = opacity; }

private:
    ink::Point extent_;
    float multiplier_ = 1.0f;
    int opacity_ = 255;
};
