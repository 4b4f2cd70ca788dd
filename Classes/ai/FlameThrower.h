#pragma once
// A fire-bug who keeps his distance and lobs flaming bottles that burst where they land.

#include "ai/Enemy.h"

class FlameThrower : public Enemy {
public:
    static constexpr const char* kThrowFrame = "flameThrower_attack4.png";

    static FlameThrower* create();
    // Throws a bottle when the attack reaches its throwing frame, then steps as any enemy.
    void step(float dt) override;
    bool init() override;
    void initAI() override;

    // One bottle from above its head at `speed`, its damage scaled by the thrower's power.
    void throwFlameBottle(const ink::Point& speed);

protected:
    ~FlameThrower() override = default;

private:
    ink::RefPtr<ink::SpriteFrame> throwFrame_;
};
