#pragma once
// The player's hero: a character driven by the touch controls. It reads the command buffer and
// the arrows once per frame, is briefly invincible (blinking) after a knock-down and during its
// special attack, is knocked down by a fourth hit in a row, levels up along the experience
// curve and fills the rage gauge that powers the special attack. Holding the hold button with
// nothing to lift raises its guard: blows from the front are blocked as any character blocks
// them, each at a cost to the guard's strength, which holding the guard wears down too; spent,
// the guard breaks and stays down a while, and the next blow lands.

#include <string>

#include "combat/Character.h"
#include "combat/HeroControls.h"

class Stickman : public Character {
public:
    // What each level gained by experience adds to the hero's stats, on top of what the stat
    // upgrades buy.
    struct LevelGain {
        int hp, power, defense, critical, special;
    };
    static constexpr LevelGain kLevelGain{15, 1, 1, 1, 30};
    static constexpr float kFullRage = 100;
    static constexpr float kInvincibleSeconds = 2;
    // The guard's strength: a blocked blow costs a quarter, a second held a tenth; lowered, it
    // comes back in three seconds. Spent, it breaks and cannot be raised for a second and a half.
    static constexpr float kFullGuard = 100;
    static constexpr float kGuardBlowCost = 25;
    static constexpr float kGuardHoldCost = 10;
    static constexpr float kGuardRecovery = kFullGuard / 3;
    static constexpr float kGuardBreakSeconds = 1.5f;

    // Takes the active save slot's combo tree (reset to its root) and stats; a slot with no
    // saved hero yet gets the level-1 values of the stat tables and is saved so.
    void loadData();
    // Copies coins, stats and experience into the active slot and stores the whole slot.
    void saveData() const;

    void step(float dt) override;
    void backToDefaultState() override;
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override;
    void processInput(float dt) override;
    void situp() override;
    // Only a raised guard blocks; see the class comment for what it costs.
    bool block(ink::Point knockBack) override;
    void handleAttackSound() override;
    // Levels up while `experience` passes the thresholds of the curve, up to its last level.
    void setExperience(float experience) override;

    // The special attack; this part ends every hero's version: the invincibility it started
    // neither blinks nor runs out until the hero is back in its default state.
    virtual void deadlyAttack();
    // The controls the hero reads: the stage's touch layer.
    virtual HeroControls* getHUDLayer() const { return hudLayer_; }
    // Not retained: the stage scene owns its touch layer.
    virtual void setHUDLayer(HeroControls* layer) { hudLayer_ = layer; }

    void setInvincible();
    // The strike of the special attack: the stage scene reads the flag in the same frame.
    void setDeadlyAttackTrue();
    // The critical-hit sign above the hero.
    void showCriticalHitEffect();
    // A held arrow walks (left wins over right); no arrow held stops a walk.
    void processMovementBtnHolding();

    // Coins picked up or loaded, without saving the slot.
    void setCoinsWithNoSave(int coins) { coins_ = coins; }

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    int getMinExp() const { return minExp_; }
    void setMinExp(int experience) { minExp_ = experience; }
    int getMaxExp() const { return maxExp_; }
    void setMaxExp(int experience) { maxExp_ = experience; }
    float getRageGauge() const { return rageGauge_; }
    void setRageGauge(float rage) { rageGauge_ = rage; }
    // Not capped: the gauge shows full from 100 on.
    void addRage(float rage) { rageGauge_ += rage; }
    bool isGuarding() const { return guarding_; }
    float getGuard() const { return guard_; }
    bool isInvincible() const { return invincible_; }
    bool isBlinkEnabled() const { return blinkEnabled_; }

protected:
    ~Stickman() override = default;

    // The set-up both heroes share, given what tells them apart: the frame list of their sheet,
    // the frame they are measured by and their movement file.
    bool initHero(const char* sheet, const char* referenceFrame, const char* movementFile);

    // What every hero's special attack does first: refused (false) in the air, lying, holding
    // or below a full gauge; otherwise empties the gauge, plays `sound` and runs the prepare
    // movement, the strike and the special movement.
    bool startDeadlyAttack(const std::string& sound);

    float invincibleSince_ = 0;
    bool invincible_ = false;
    bool blinkEnabled_ = false;
    int level_ = 0;
    int minExp_ = 0;
    int maxExp_ = 0;
    float rageGauge_ = 0;
    bool guarding_ = false;
    float guard_ = kFullGuard;
    float guardBrokenUntil_ = 0;
    HeroControls* hudLayer_ = nullptr;

private:
    // Raises or keeps the guard while `held` allows it, else lowers it; true while it is up.
    bool holdGuard(bool held);
    void lowerGuard();
    void breakGuard();
    void wearGuard(float dt);
};
