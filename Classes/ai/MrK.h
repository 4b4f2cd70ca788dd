#pragma once
// The boss: a heavy with a big stock of hit points and a strong guard. At close range it
// strikes with combos drawn at random, from farther away it fires its bazooka, two missiles
// at a time; it poses while the camera introduces it.

#include "ai/Enemy.h"

class MrK : public Enemy {
public:
    static constexpr const char* kBazookaFrame = "mrK_bazooka6.png";
    static constexpr const char* kLaunchSound = "sound/rocketLaunch.mp3";

    static MrK* create();
    // Fires when the bazooka reaches its firing frame, then steps as any enemy.
    void step(float dt) override;
    bool init() override;
    // Only a coin: its food and power-ups come from juggling it.
    void doAfterDeadAction() override;
    // Its own guard: halved when hit from behind, by a launching attack, or in the middle of
    // its own launching attack.
    bool block(ink::Point knockBack) override;
    // The bazooka.
    void throwAttack() override;
    // Jumps and arrows follow the tree; its attacks are any combo, at random.
    ComboDefinition* findComboAndAction(short command, float time) override;
    void initAI() override;
    // Only the tenth hit in the air pays: food for a badly hurt hero, else a big bill.
    void processItemDrop() override;

    // The pose shown while the camera moves to the boss.
    void bossPosture();
    // One missile from its front edge at `speed`, its damage scaled by the boss's power.
    void launchMissile(const ink::Point& speed);

protected:
    ~MrK() override = default;

private:
    ink::RefPtr<ink::SpriteFrame> bazookaFrame_;
};
