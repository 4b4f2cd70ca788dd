#pragma once
// A slow, green, heavy enemy that shrugs hits off: it only slides back until the blow that
// kills it, then falls with a scream. It reacts a moment late to whatever it just did.

#include "ai/Enemy.h"

class ZombieGuy : public Enemy {
public:
    static ZombieGuy* create();
    bool init() override;
    // Also starts the reaction delay again.
    void backToDefaultState() override;
    // Replaces the Enemy hit: damage and a slide, never a stagger or a knock-down before the
    // killing blow.
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override;
    // The tree is consulted only 0.1 s after the last return to the default state.
    void processInput(float dt) override;
    // Up at once, without a getting-up movement.
    void situp() override;
    void initAI() override;

    float getWaitTime() const { return waitTime_; }

protected:
    ~ZombieGuy() override = default;

private:
    float waitTime_ = 0;  // seconds since the last return to the default state
};
