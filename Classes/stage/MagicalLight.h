#pragma once
// The glow that swirls around the hero for two seconds when it levels up.

#include "engine/particles/ParticleSystem.h"

class MagicalLight : public ink::ParticleSystem {
public:
    static constexpr unsigned kTotalParticles = 381;

    static MagicalLight* create();
    bool init() override;
};
