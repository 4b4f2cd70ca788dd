#pragma once
// Food that restores a share of the hero's maximum hit points: chicken, pizza or a cola. It
// spins while it flies, blinks after five seconds on the ground and is gone at six.

#include "combat/Pickup.h"

class Food : public Pickup {
public:
    // A cola.
    static Food* create();
    static Food* chicken();
    static Food* pizza();
    static Food* cola();
    bool init(const std::string& frameName, int healPercent);

    // Upright on the ground; spinning about its centre in the air.
    void step(float dt) override;
    void processItemWithCharacter(Character* character) override;

    int getHealPercent() const { return healPercent_; }
    void setHealPercent(int percent) { healPercent_ = percent; }

private:
    ~Food() override = default;

    int healPercent_ = 0;
};
