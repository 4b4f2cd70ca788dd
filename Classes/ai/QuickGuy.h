#pragma once
// A fast fighter in yellow who keeps his distance and darts in to strike. He reacts a moment
// late to whatever he just did.

#include "ai/Enemy.h"

class QuickGuy : public Enemy {
public:
    static QuickGuy* create();
    bool init() override;
    // Also starts the reaction delay again.
    void backToDefaultState() override;
    // The tree is consulted only 0.1 s after the last return to the default state.
    void processInput(float dt) override;
    void initAI() override;

    float getWaitTime() const { return waitTime_; }

protected:
    ~QuickGuy() override = default;

private:
    float waitTime_ = 0;  // seconds since the last return to the default state
};
