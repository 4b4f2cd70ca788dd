#pragma once
// The flame thrower's tree: it keeps three body widths away and throws from there, with a
// pause of two seconds between throws.

#include "ai/EnemyBehavior.h"

class FlameThrowerBehavior : public EnemyBehavior {
public:
    static FlameThrowerBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~FlameThrowerBehavior() override = default;
    void build() override;
};
