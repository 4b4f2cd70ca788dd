#pragma once
// The boss's missile: it flies pointing along its flight and bursts at its first hit or when
// it lands.

#include "combat/LiftableObject.h"

class Missile : public LiftableObject {
public:
    static Missile* create();
    bool init() override;
    void step(float dt) override;

protected:
    ~Missile() override = default;
};
