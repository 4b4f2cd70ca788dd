#pragma once
// How a particle system emits and what its particles do, in design points, seconds and
// degrees. Each "...Variance" widens its value by a uniform amount in [-variance, +variance].

#include <optional>
#include <string>

#include "engine/io/Value.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"

namespace ink {

struct ParticleConfig {
    static constexpr float kForever = -1;      // a duration that never ends
    static constexpr float kSameAsStart = -1;  // an end size or radius equal to the start

    // Gravity: particles fly off at `angle` and accelerate. Radius: they circle the source.
    enum class EmitterMode { Gravity = 0, Radius = 1 };

    float duration = kForever;
    float emissionRate = 0;  // particles per second
    float life = 1, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition, positionVariance;

    float startSize = 0, startSizeVariance = 0;
    float endSize = kSameAsStart, endSizeVariance = 0;
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;
    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 1}, endColorVariance{0, 0, 0, 0};

    EmitterMode mode = EmitterMode::Gravity;
    struct {
        Vec2 gravity;
        float speed = 0, speedVariance = 0;
        float radialAccel = 0, radialAccelVariance = 0;
        float tangentialAccel = 0, tangentialAccelVariance = 0;
    } gravityMode;
    struct {
        float startRadius = 0, startRadiusVariance = 0;
        float endRadius = kSameAsStart, endRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    } radiusMode;

    BlendFunc blend = BlendFunc::alpha();
};

// A particle property list read into a configuration.
struct ParticleFile {
    static constexpr int kMaxParticles = 20000;

    ParticleConfig config;
    int maxParticles = 0;
    std::string textureFile;  // as written, relative to the property list's folder

    // Nothing, with a log line naming `sourceName` and the offending key, when the list is not
    // a dictionary or holds a value no particle system can use.
    static std::optional<ParticleFile> fromPropertyList(const Value& root, const std::string& sourceName);
};

}  // namespace ink
