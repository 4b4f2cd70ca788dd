#pragma once
// A power-up as the fighter holds it. Taken by the hero (each kind takes itself: the fighter's
// side never calls into the items), it joins the hero's power-up list, where it is activated
// on the hero's clock and lasts `duration` seconds; while active, every hit the hero lands
// carries its additional effect.

#include "combat/Pickup.h"

class AdditionalEffect;

class PowerUp : public Pickup {
public:
    virtual float getDuration() const { return duration_; }
    virtual void setDuration(float seconds) { duration_ = seconds; }
    // A new effect for one landed hit (autoreleased), or null: a power-up that only lasts
    // carries none.
    virtual AdditionalEffect* getAdditionalEffect() { return nullptr; }
    // Shows the power-up's own picture (the HUD shows held power-ups so).
    virtual void resetFrame() = 0;
    // Folds a second pickup of the same power into this one: its time adds to this one's.
    virtual void combine(PowerUp* other) { duration_ += other->getDuration(); }

    void activate(float now) {
        active_ = true;
        activationTime_ = now;
    }
    void deactivate() { active_ = false; }
    bool isValid(float now) const { return duration_ > now - activationTime_; }

    bool isActive() const { return active_; }
    bool getHasAdditionalEffect() const { return hasAdditionalEffect_; }
    float getActivationTime() const { return activationTime_; }
    Character* getOwner() const { return owner_; }

protected:
    ~PowerUp() override = default;

    float activationTime_ = 0;
    // Not retained: the owner's list retains the power-up, and a reference back would keep both
    // alive for ever.
    Character* owner_ = nullptr;
    bool active_ = false;
    bool hasAdditionalEffect_ = false;
    float duration_ = 0;
};
