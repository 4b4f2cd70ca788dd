#pragma once
// What the attack pass can strike: characters and the vending machines.

#include "engine/math/Geometry.h"

class Hittable {
public:
    virtual ~Hittable() = default;
    // `knockBack` is as the attack window gives it: x in points, y in body heights.
    // True when the hit landed with damage.
    virtual bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) = 0;
};
