/*
 * Keeps where one finger started, was before and is now, under an id that stays as constructed.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

namespace ink {

// One finger (or the mouse), in design points.
class Touch : public Ref {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getID() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }

    // Start never changes: from 10, moves to 14 and then 20 leave start 10, previous 14, location
    // 20.
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

using TouchSet = std::vector<Touch*>;

}  // namespace ink
