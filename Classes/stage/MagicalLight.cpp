/*
 * Sets up a particle effect entirely in code, with no particle file. Emission lasts two seconds
 * and each particle lives one, so the last ones go out about three seconds after the start.
 */
#include "stage/MagicalLight.h"

#include "engine/render/TextureCache.h"

MagicalLight* MagicalLight::create() { return ink::createAutoreleased<MagicalLight>(); }

bool MagicalLight::init() {
    if (!ParticleSystem::init(kTotalParticles)) return false;
    setPositionType(PositionType::Free);
    ink::ParticleConfig& c = config();
    c.mode = ink::ParticleConfig::EmitterMode::Gravity;
    c.duration = 2.0f;
    c.life = 1.0f;
    c.lifeVariance = 0;
    c.angle = 360;
    c.angleVariance = 360;
    // An angle of 360 with a variance of 360 sends particles in every direction.
    c.startSize = 3;
    c.startSizeVariance = 64;
    c.endSize = 30;
    c.gravityMode.speed = 0;
    c.gravityMode.speedVariance = 300;
    c.gravityMode.gravity = {0.25f, 0.86f};
    c.gravityMode.radialAccel = -1000;
    c.gravityMode.radialAccelVariance = 65.79f;
    c.gravityMode.tangentialAccel = -92;
    c.gravityMode.tangentialAccelVariance = 65.79f;
    c.positionVariance = {7, 7};
    // At 762 a second, 381 particles are reached in half a second.
    c.emissionRate = 762;
    c.startColor = {0.48f, 0.63f, 0.55f, 0.64f};
    c.startColorVariance = {0.9f, 1.0f, 0.68f, 0.78f};
    c.endColor = {0.81f, 0.92f, 0.09f, 0.84f};
    c.endColorVariance = {0.42f, 0.98f, 0.98f, 0.74f};
    // Adds light in proportion to how dark the background is: 0.5 over 0.5 gives 0.75, never more
    // than 1.
    setBlendFunc({ink::kBlendOneMinusDstColor, ink::kBlendOne});
    // Without its texture the glow still shows, as plain squares.
    setTexture(ink::TextureCache::shared().addImage("images/particle1.png"));
    return true;
}
