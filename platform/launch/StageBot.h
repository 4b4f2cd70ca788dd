#pragma once
// The autoplayer's fighter: one choice per frame on a running stage, from what the stage shows
// (the nearest enemy, the hero's combo tree, its rage gauge and hit points, food, coins, crates
// and the go sign), made by pressing the stage buttons as a player does. It never changes a
// game object itself, and knows nothing of how the stage was started.

#include <cstdint>
#include <random>

#include "engine/math/Geometry.h"

class ActionDefinition;
class Enemy;
class Food;
class GameObject;
class GameScene;
class LiftableObject;
class Pickup;
class StageButtons;
class Stickman;
class VendingMachine;

class StageBot {
public:
    // Player 0 fights with the first hero, player 1 with the second player's (and leaves the
    // guides to the first).
    explicit StageBot(std::uint32_t seed, int player = 0) : random_(seed), player_(player) {}

    void act(GameScene& stage, StageButtons& buttons);

    // Whether one of the attack windows of `blow`, played by a hero standing at height `feet`,
    // covers some height of `body` (both in the stage's space).
    static bool blowMeetsHeight(const ActionDefinition& blow, const ink::Rect& body, float feet);

private:
    bool guideShown(GameScene& stage, StageButtons& buttons);
    void decide();
    void fight(GameObject* target, float gap, bool free);
    // Guards against (or steps away from) an enemy's attack that shows its tell; false when
    // none threatens.
    bool meetAttack(Enemy* enemy, float gap);
    void strike(GameObject* target, bool free);
    bool pressMeetsHeight(short command, GameObject* target) const;
    void jumpAt(short toward, float gap, bool free);
    void carry(Enemy* enemy, float enemyGap, bool free);
    void fetch(LiftableObject* crate, bool free);
    void walkTo(GameObject* target);
    void goToward(short arrow, float gap, bool free);

    // --- what the stage shows ---
    bool facesBlowSide(GameObject* target, bool fighter) const;
    float roomToward(short arrow) const;
    bool outOfReach(GameObject* target, float reach) const;
    bool standsAboveStep(GameObject* target) const;
    bool windsUp(Enemy& enemy) const;
    Enemy* nearestEnemy() const;
    template <class T, class Accept>
    T* nearestWhere(float reach, Accept accept) const;
    Food* nearestFood() const;
    Pickup* nearestPickup() const;
    LiftableObject* nearestCrate(float reach) const;
    VendingMachine* nearestMachine() const;
    bool onScreen(GameObject* object) const;
    float gapTo(GameObject* object) const;
    short directionTo(GameObject* object) const;
    short facing() const;
    float hpShare() const;
    bool bufferEmpty() const;
    bool chance(double p);

    std::mt19937 random_;
    int player_ = 0;
    GameScene* stage_ = nullptr;
    Stickman* hero_ = nullptr;
    StageButtons* buttons_ = nullptr;
    ink::Rect heroBox_;
    int guideTapWait_ = 0;
    int crateWait_ = 0;
    int runWait_ = 0;
    int lureFrames_ = 0;
    int aboveFrames_ = 0;
    bool airStrikeDone_ = false;
    bool backingOff_ = false;
    short backOffArrow_ = 0;
};
