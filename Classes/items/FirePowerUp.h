#pragma once
// The fire power-up: for 20 s every hit the hero lands sets the victim on fire, burning about
// `damagePerSecond` hit points a second while the flames last.

#include "combat/PowerUp.h"

class FirePowerUp : public PowerUp {
public:
    static constexpr const char* kFrame = "firePowerUp.png";
    static constexpr float kDuration = 20;

    static FirePowerUp* create();
    virtual bool init(const std::string& frameName);

    virtual int getDamagePerSecond() const { return damagePerSecond_; }
    virtual void setDamagePerSecond(int damage) { damagePerSecond_ = damage; }

    // A flame burning damagePerSecond / 60 a frame (to the nearest integer, at least 1).
    AdditionalEffect* getAdditionalEffect() override;
    void resetFrame() override;
    // Another fire power-up keeps the stronger burn and adds its time to this one.
    void combine(PowerUp* other) override;
    // Only the hero takes it, once it has come to rest.
    void processItemWithCharacter(Character* character) override;

private:
    ~FirePowerUp() override = default;

    int damagePerSecond_ = 0;
};
