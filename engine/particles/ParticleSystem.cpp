/*
 * Simulates a pool of particles and draws each live one as a textured quad. The first count_
 * entries of particles_ are live and the rest are spare, so a birth takes the next slot and a
 * death copies the last live particle over the dead one. update() emits, ages and moves particles
 * in that order, with emit() fixing each particle's rates of change at birth and advance()
 * applying them. draw() only reads this state. Stopping ends emission alone, and the remaining
 * particles live out their time.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Uniform in [-1, 1].
float spread() { return static_cast<float>(static_cast<double>(randomU32()) / 4294967295.0 * 2.0 - 1.0); }

// A value of 10 with a variance of 3 lands between 7 and 13.
float varied(float value, float variance) { return value + variance * spread(); }

Color4F variedColor(const Color4F& color, const Color4F& variance) {
    auto channel = [](float value, float range) { return std::clamp(varied(value, range), 0.0f, 1.0f); };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

// Adding 0.5 makes the truncating cast round to the nearest: 0.5 gives 128. The clamp comes first
// because a float outside the byte's range has no defined conversion.
unsigned char colorByte(float channel) { return static_cast<unsigned char>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createAutoreleased<ParticleSystem>(plistFile);
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned totalParticles) {
    return createAutoreleased<ParticleSystem>(totalParticles);
}

bool ParticleSystem::init(unsigned totalParticles) {
    setTotalParticles(totalParticles);
    scheduleUpdate();
    return true;
}

bool ParticleSystem::init(const std::string& plistFile) {
    // Schedules updates with an empty pool; the real size is set once the file has been read.
    init(0u);
    // A bad file leaves a quiet system rather than none: callers place and query it regardless.
    active_ = false;
    const std::string path = FileUtils::shared().fullPathForFilename(plistFile);
    if (path.empty()) {
        log("%s: particle file not found", plistFile.c_str());
        return true;
    }
    const Value root = readPropertyListFile(path);
    // The two readers log their own problems, so these exits add no message.
    if (root.isNull()) return true;
    const auto file = ParticleFile::fromPropertyList(root, path);
    if (!file) return true;

    config_ = file->config;
    setTotalParticles(static_cast<unsigned>(file->maxParticles));
    if (!file->textureFile.empty()) {
        // Joining with `/` lets an absolute texture name replace the folder.
        const std::string texturePath = (std::filesystem::path(path).parent_path() / file->textureFile).string();
        texture_ = TextureCache::shared().addImage(texturePath);
        // A missing texture is only logged: the system still becomes active and draws with a null
        // texture pointer.
        if (!texture_) log("%s: its texture \"%s\" cannot be loaded", path.c_str(), file->textureFile.c_str());
    }
    active_ = true;
    return true;
}

void ParticleSystem::setTotalParticles(unsigned totalParticles) {
    particles_.resize(totalParticles);
    // After shrinking, live particles beyond the new end are gone, and a stale count_ would make
    // update() index past the vector.
    count_ = std::min(count_, totalParticles);
}

// Restarts from nothing: live particles vanish at once, whereas stopSystem() leaves them to
// finish.
void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    count_ = 0;
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// The node's own origin in the space particles are tied to: the world for Free, the parent for
// Relative. Grouped particles follow the node, so zero is enough.
Vec2 ParticleSystem::currentOrigin() const {
    switch (positionType_) {
        case PositionType::Free: return nodeToWorldTransform().apply(Vec2());
        case PositionType::Relative: return nodeToParentTransform().apply(Vec2());
        case PositionType::Grouped: break;
    }
    return {};
}

void ParticleSystem::update(float dt) {
    if (active_) {
        // The counter stands still while the pool is full, so time spent full does not build up
        // into a burst once slots free up.
        if (config_.emissionRate > 0 && !isFull()) {
            const float interval = 1.0f / config_.emissionRate;
            const Vec2 origin = currentOrigin();
            emitCounter_ += dt;
            // The remainder carries over to the next frame. At 50 per second the interval is 0.02,
            // so a dt of 0.05 emits two particles and keeps 0.01.
            while (!isFull() && emitCounter_ > interval) {
                // The slot may hold a dead particle's values, so emit() must set every field that
                // the current mode reads.
                Particle& particle = particles_[count_++];
                emit(particle);
                particle.birthOrigin = origin;
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // kForever is -1, which is below any elapsed time, so without the first test an endless
        // system would stop at once.
        if (config_.duration != ParticleConfig::kForever && config_.duration < elapsed_) stopSystem();
    }

    // Particles born above are aged by the full dt too.
    for (unsigned i = 0; i < count_;) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            advance(particle, dt);
            ++i;
        } else {
            // `i` stays put because the particle copied in has not been aged yet. With three live
            // and the first dying, the third moves to slot 0 and is handled next.
            particle = particles_[--count_];
        }
    }

    // A system whose file failed to load is inactive and empty as well, so with automatic removal
    // on it leaves its parent at its first update.
    if (!active_ && count_ == 0 && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        // Outlive this frame: the scheduler is still inside this call.
        retain();
        // Balances the retain() above at a later point. Both must come before removeFromParent(),
        // which may give up the last other reference.
        autorelease();
        removeFromParent();
    }
}

void ParticleSystem::emit(Particle& p) {
    const ParticleConfig& c = config_;
    p.timeToLive = std::max(0.0f, varied(c.life, c.lifeVariance));
    // A particle with no lifetime gets zero rates instead of a division by zero, and the ageing
    // loop drops it in the same update.
    const float perSecond = p.timeToLive > 0 ? 1.0f / p.timeToLive : 0.0f;
    p.position = c.sourcePosition + Vec2(c.positionVariance.x * spread(), c.positionVariance.y * spread());

    const Color4F start = variedColor(c.startColor, c.startColorVariance);
    const Color4F end = variedColor(c.endColor, c.endColorVariance);
    p.color = start;
    // Rates are the whole change divided by the lifetime: alpha going from 1 to 0 over 2 seconds
    // changes by -0.5 per second.
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, varied(c.startSize, c.startSizeVariance));
    // The marker is compared before any variance is applied. It copies the start size already
    // drawn, so the size stays constant and endSizeVariance has no effect.
    const float endSize = c.endSize == ParticleConfig::kSameAsStart ? p.size : std::max(0.0f, varied(c.endSize, c.endSizeVariance));
    p.deltaSize = (endSize - p.size) * perSecond;
    p.rotation = varied(c.startSpin, c.startSpinVariance);
    p.deltaRotation = (varied(c.endSpin, c.endSpinVariance) - p.rotation) * perSecond;

    const float angle = varied(c.angle, c.angleVariance) * kRadiansPerDegree;
    if (c.mode == ParticleConfig::EmitterMode::Gravity) {
        const float speed = varied(c.gravityMode.speed, c.gravityMode.speedVariance);
        p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
        p.radialAccel = varied(c.gravityMode.radialAccel, c.gravityMode.radialAccelVariance);
        p.tangentialAccel = varied(c.gravityMode.tangentialAccel, c.gravityMode.tangentialAccelVariance);
    } else {
        p.angle = angle;
        p.radius = varied(c.radiusMode.startRadius, c.radiusMode.startRadiusVariance);
        const float endRadius = c.radiusMode.endRadius == ParticleConfig::kSameAsStart
                                    ? p.radius
                                    : varied(c.radiusMode.endRadius, c.radiusMode.endRadiusVariance);
        p.deltaRadius = (endRadius - p.radius) * perSecond;
        p.degreesPerSecond = varied(c.radiusMode.rotatePerSecond, c.radiusMode.rotatePerSecondVariance);
        // Replaces the position set above, so positionVariance does not matter in Radius mode.
        p.position = c.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (config_.mode == ParticleConfig::EmitterMode::Gravity) {
        // Radial pushes away from the system's origin, tangential turns around it.
        const float distance = p.position.length();
        // A particle exactly at the origin has no outward direction; the zero vector avoids
        // dividing by zero and leaves gravity alone to act.
        const Vec2 outward = distance > 0 ? p.position * (1.0f / distance) : Vec2();
        const Vec2 radial = outward * p.radialAccel;
        // A quarter turn counterclockwise: outward (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-outward.y, outward.x) * p.tangentialAccel;
        p.velocity += (radial + tangential + config_.gravityMode.gravity) * dt;
        // Uses the velocity just updated, so this frame's acceleration already affects the move.
        p.position += p.velocity * dt;
    } else {
        p.angle += p.degreesPerSecond * kRadiansPerDegree * dt;
        p.radius += p.deltaRadius * dt;
        // Derived afresh from angle and radius, so rounding errors do not pile up in the position.
        p.position = config_.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    // Channels may step slightly out of range in the last frame; colorByte() clamps them when
    // drawing.
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (count_ == 0) return;
    // Where each particle's birth origin lies in this system's space now.
    AffineTransform originToLocal;
    // A Free particle born with the node at world x = 100, drawn when it is at 130, gets the local
    // offset -30, which toWorld puts back at 100. Grouped keeps the identity and a zero origin.
    if (positionType_ == PositionType::Free) originToLocal = toWorld.inverted();
    else if (positionType_ == PositionType::Relative) originToLocal = nodeToParentTransform().inverted();

    for (unsigned i = 0; i < count_; ++i) {
        const Particle& p = particles_[i];
        const Vec2 centre = p.position + originToLocal.apply(p.birthOrigin);
        const float half = p.size / 2;
        const float radians = p.rotation * kRadiansPerDegree;
        // Clockwise, as nodes turn.
        const Vec2 across = Vec2(std::cos(radians), -std::sin(radians)) * half;
        // At 90 degrees `across` points down and `up` points right, a clockwise quarter turn with
        // y upward.
        const Vec2 up = Vec2(std::sin(radians), std::cos(radians)) * half;
        const Color4B color{colorByte(p.color.r), colorByte(p.color.g), colorByte(p.color.b),
                            colorByte(p.color.a * opacity)};
        // The order is bottom left, bottom right, top left, top right. The second texture
        // coordinate is 1 at the bottom, as it runs opposite to y.
        const Vertex corners[4] = {{toWorld.apply(centre - across - up), color, {0, 1}},
                                   {toWorld.apply(centre + across - up), color, {1, 1}},
                                   {toWorld.apply(centre - across + up), color, {0, 0}},
                                   {toWorld.apply(centre + across + up), color, {1, 0}}};
        renderer.addQuad(texture_.get(), corners, config_.blend);
    }
}

}  // namespace ink
