#pragma once
// A quad particle system: a fixed pool of particles, each drawn as one textured quad, all with
// the system's one texture and blend (so the renderer sends them in one draw call). Configured
// from a particle property list or in code through config().

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleConfig.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace ink {

class ParticleSystem : public Node {
public:
    // Where live particles stay when the system moves: in the world (Free), in the system's
    // parent (Relative), or carried along with the system (Grouped).
    enum class PositionType { Free, Relative, Grouped };

    // A missing or unusable file gives an inactive, empty system and a log line naming it.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithTotalParticles(unsigned totalParticles);
    bool init(const std::string& plistFile);
    bool init(unsigned totalParticles);

    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }
    // Resizes the pool; live particles beyond the new size are dropped.
    void setTotalParticles(unsigned totalParticles);
    unsigned getTotalParticles() const { return static_cast<unsigned>(particles_.size()); }
    unsigned getParticleCount() const { return count_; }
    bool isFull() const { return count_ == particles_.size(); }

    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setBlendFunc(BlendFunc blend) { config_.blend = blend; }
    BlendFunc getBlendFunc() const { return config_.blend; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Removes the system from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Starts emitting afresh: the clock restarts and live particles vanish.
    void resetSystem();
    // Stops emitting; live particles play out their lives.
    void stopSystem();
    // Emitting: not yet past its duration and not stopped.
    bool isActive() const { return active_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    struct Particle {
        Vec2 position;   // in the system at birth
        Vec2 birthOrigin;  // the system's origin at birth, in the space of the position type
        Color4F color, deltaColor;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // gravity mode
        Vec2 velocity;
        float radialAccel, tangentialAccel;
        // radius mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };

    void emit(Particle& particle);
    void advance(Particle& particle, float dt) const;
    Vec2 currentOrigin() const;

    ParticleConfig config_;
    std::vector<Particle> particles_;
    unsigned count_ = 0;
    RefPtr<Texture2D> texture_;
    PositionType positionType_ = PositionType::Free;
    bool autoRemoveOnFinish_ = false;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace ink
