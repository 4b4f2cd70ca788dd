/*
 * Turns a property-list dictionary into a particle configuration, checking values as it reads
 * them. fromPropertyList() pulls the keys through one ParticleListReader, which hands back a
 * fallback for a bad value and remembers that something failed. Reading therefore runs straight on
 * to the end, where a single test of failed() decides whether the result is returned or dropped.
 */
#include "engine/particles/ParticleConfig.h"

#include <cmath>

#include "engine/core/Log.h"

namespace ink {
namespace {

bool isKnownBlendFactor(int factor) {
    switch (factor) {
        case kBlendZero: case kBlendOne:
        case kBlendSrcColor: case kBlendOneMinusSrcColor:
        case kBlendSrcAlpha: case kBlendOneMinusSrcAlpha:
        case kBlendDstAlpha: case kBlendOneMinusDstAlpha:
        case kBlendDstColor: case kBlendOneMinusDstColor:
            return true;
        default:
            return false;
    }
}

// Reads the numbers of one list; the first bad one is remembered and reported once.
class ParticleListReader {
public:
    ParticleListReader(const Value& root, const std::string& source) : root_(root), source_(source) {}

    // An absent key quietly gives the fallback; a key that is present but unusable also marks the
    // whole list as failed.
    float number(const char* key, float fallback = 0) {
        const Value* value = root_.find(key);
        if (!value) return fallback;
        // NAN serves as a marker: asDouble() returns it for what it cannot convert, and the
        // finiteness test then rejects it along with a real NaN or infinity.
        const double number = value->asDouble(NAN);
        // The bound of 1e9 also keeps the casts to int made by callers defined, since they happen
        // whether or not the value was accepted.
        if (!std::isfinite(number) || std::fabs(number) > 1e9) {
            problem(key, "is not a usable number (\"" + value->asString() + "\")");
            return fallback;
        }
        return static_cast<float>(number);
    }

    // Absent channels are 0, so a list without a colour gets transparent black, not the white that
    // ParticleConfig starts with.
    Color4F color(const std::string& prefix) {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }

    int blendFactor(const char* key, int fallback) {
        // The cast drops any fraction before the check. The fallback passes through a float, which
        // holds whole numbers exactly up to 2^24.
        const int factor = static_cast<int>(number(key, static_cast<float>(fallback)));
        if (!isKnownBlendFactor(factor)) {
            problem(key, "is not a blend factor (" + std::to_string(factor) + ")");
            return fallback;
        }
        return factor;
    }

    void problem(const char* key, const std::string& what) {
        // Later problems are often consequences of the first, so they are not logged.
        if (failed_) return;
        failed_ = true;
        log("%s: \"%s\" %s", source_.c_str(), key, what.c_str());
    }

    bool failed() const { return failed_; }

private:
    // Both members are references, so the list and the name must outlive the reader.
    const Value& root_;
    const std::string& source_;
    bool failed_ = false;
};

}  // namespace

std::optional<ParticleFile> ParticleFile::fromPropertyList(const Value& root, const std::string& sourceName) {
    if (root.getType() != Value::Type::Dictionary) {
        log("%s: not a particle list (the root is not a dictionary)", sourceName.c_str());
        return std::nullopt;
    }
    ParticleListReader in(root, sourceName);
    ParticleFile file;
    ParticleConfig& c = file.config;

    const float maxParticles = in.number("maxParticles");
    if (maxParticles < 1 || maxParticles > kMaxParticles)
        in.problem("maxParticles", "must be 1 to " + std::to_string(kMaxParticles));
    // Runs even after a failed range check; the result is then discarded at the end. A fraction is
    // cut here but kept in the emission rate below.
    file.maxParticles = static_cast<int>(maxParticles);

    c.duration = in.number("duration", ParticleConfig::kForever);
    // The emission rate below divides by this, so it has to be read first. 100 particles living 2
    // seconds give 50 per second; a lifespan of zero or less gives 100 per second instead of a
    // division by zero.
    c.life = in.number("particleLifespan");
    c.lifeVariance = in.number("particleLifespanVariance");
    // The format has no rate of its own: it keeps the pool full over one lifespan.
    c.emissionRate = c.life > 0 ? maxParticles / c.life : maxParticles;
    c.angle = in.number("angle");
    c.angleVariance = in.number("angleVariance");
    c.sourcePosition = {in.number("sourcePositionx"), in.number("sourcePositiony")};
    c.positionVariance = {in.number("sourcePositionVariancex"), in.number("sourcePositionVariancey")};

    c.startSize = in.number("startParticleSize");
    c.startSizeVariance = in.number("startParticleSizeVariance");
    c.endSize = in.number("finishParticleSize", ParticleConfig::kSameAsStart);
    c.endSizeVariance = in.number("finishParticleSizeVariance");
    c.startSpin = in.number("rotationStart");
    c.startSpinVariance = in.number("rotationStartVariance");
    c.endSpin = in.number("rotationEnd");
    c.endSpinVariance = in.number("rotationEndVariance");
    c.startColor = in.color("startColor");
    c.startColorVariance = in.color("startColorVariance");
    c.endColor = in.color("finishColor");
    c.endColorVariance = in.color("finishColorVariance");

    const float emitterType = in.number("emitterType");
    // The settings of both modes are read whichever is chosen, so a bad number in the unused mode
    // rejects the list too.
    if (emitterType != 0 && emitterType != 1) in.problem("emitterType", "must be 0 (gravity) or 1 (radius)");
    c.mode = emitterType == 1 ? ParticleConfig::EmitterMode::Radius : ParticleConfig::EmitterMode::Gravity;
    c.gravityMode.gravity = {in.number("gravityx"), in.number("gravityy")};
    c.gravityMode.speed = in.number("speed");
    c.gravityMode.speedVariance = in.number("speedVariance");
    c.gravityMode.radialAccel = in.number("radialAcceleration");
    c.gravityMode.radialAccelVariance = in.number("radialAccelVariance");
    c.gravityMode.tangentialAccel = in.number("tangentialAcceleration");
    c.gravityMode.tangentialAccelVariance = in.number("tangentialAccelVariance");
    // Particles start at the file's maximum radius and end at its minimum. An absent minRadius is
    // 0, so they spiral in to the source; only an explicit -1 means the radius stays as it
    // started.
    c.radiusMode.startRadius = in.number("maxRadius");
    c.radiusMode.startRadiusVariance = in.number("maxRadiusVariance");
    c.radiusMode.endRadius = in.number("minRadius");
    c.radiusMode.endRadiusVariance = in.number("minRadiusVariance");
    c.radiusMode.rotatePerSecond = in.number("rotatePerSecond");
    c.radiusMode.rotatePerSecondVariance = in.number("rotatePerSecondVariance");

    c.blend.src = static_cast<std::uint16_t>(in.blendFactor("blendFuncSource", kBlendSrcAlpha));
    c.blend.dst = static_cast<std::uint16_t>(in.blendFactor("blendFuncDestination", kBlendOneMinusSrcAlpha));
    // An absent key reads as null and so as "", which means no texture is asked for.
    file.textureFile = root["textureFileName"].asString();

    if (in.failed()) return std::nullopt;
    return file;
}

}  // namespace ink
