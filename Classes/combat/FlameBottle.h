#pragma once
// The flame thrower's bottle: it spins as it flies and bursts at its first hit or when it
// lands.

#include "combat/LiftableObject.h"

class FlameBottle : public LiftableObject {
public:
    static FlameBottle* create();
    bool init() override;
    void step(float dt) override;

protected:
    ~FlameBottle() override = default;
};
