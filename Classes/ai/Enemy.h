#pragma once
// The computer-controlled fighter. It asks its behavior tree what to do whenever it is free to
// act and turns the answer into the moves the hero makes too; it shows a small life gauge over
// its head, pays the hero experience for the kill and coins for juggling it, and leaves a coin,
// food or a power-up behind when it dies.

#include <optional>
#include <string>

#include "ai/Behavior.h"
#include "combat/Character.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "ai/StageEnemy.h"

class Coin;

// What tells one kind of enemy apart when it is built (before the stage scales it).
struct EnemyStats {
    const char* defaultFrame;
    const char* movementFile;
    const char* combinationFile;
    float walkSpeed;
    int hp;
    int coins;
    float downTime;
    float experience;
    bool blocks;
    int chanceToBlock;
    std::optional<ink::Color3B> tint;
};

class Enemy : public Character, public StageEnemy {
public:
    static constexpr const char* kLifeGaugeFrame = "enemyLifeGaugeFrame.png";
    static constexpr const char* kLifeGaugeBar = "enemyLifeGauge.png";
    // An attack's tell: the glint and the ping as the attack starts, before its first window.
    static constexpr const char* kTellFrame = "tell.png";
    static constexpr const char* kTellSound = "sound/tell.wav";

    void step(float dt) override;
    // The Character set-up, power 10 and the life gauge.
    bool init() override;
    // The death drop: food or a coin, and now and then a power-up as well.
    void doAfterDeadAction() override;
    // The Character hit, plus the hero's experience for the kill, the juggle coins and a fresh
    // decision after a stagger.
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override;
    // Consults the tree, once the enemy's first second is over and while it is free to act.
    void processInput(float dt) override;

    // The tell of an attack (or a throw) just started, so a player can guard or step away.
    void showAttackTell();

    // Each kind builds its own tree here; a plain enemy has none and just stands.
    void initAI() override {}
    // A cola, a pizza or a chicken, by chance.
    virtual void makeFood();
    // The juggle rewards: a coin at the 5th and at the 10th hit taken in the air.
    virtual void processItemDrop();

    // A coin, money sack or bill by how `value` compares with this enemy's coin value; null
    // when its picture is missing.
    Coin* makeCoin(int value);
    void makePowerUp();

    void setTarget(Character* target) override { target_ = target; }
    void setAllies(GameObjectList* allies) override { allies_ = allies; }
    Character* getTarget() const override { return target_; }
    void turnOn(Character* target) override;
    GameObjectList* getAllies() const { return allies_; }
    Behavior* getBehavior() const { return behavior_.get(); }
    // Null when the gauge pictures are missing.
    ink::Sprite* getLifeGaugeFrame() const { return lifeGaugeFrame_; }
    ink::Sprite* getLifeGaugeBar() const { return lifeGaugeBar_; }

protected:
    ~Enemy() override = default;

    // The set-up every kind shares: init(), then its reference frame, movements, combos,
    // statistics and tint. False when the reference frame is missing.
    bool initWithStats(const EnemyStats& stats);
    // The delayed reaction of the quick guy and the zombie: the tree is consulted only once
    // `waitTime` (reset by their return to the default state) reaches 0.1 s.
    void processInputAfterDelay(float dt, float& waitTime);
    // True, once per playing of the current movement, when an attack is showing `frame`: the
    // moment a projectile leaves. Marks the movement's attack as done.
    bool firesOnFrame(const ink::SpriteFrame* frame);
    // The middle of the top of the enemy's box, where drops and bottles appear.
    ink::Point dropPoint() const;
    // Puts `object` made during play at `position` with `speed` on the stage, in front.
    void launch(GameObject* object, const ink::Point& position, const ink::Point& speed);
    // The frame of this enemy's sheet named `name`, kept for frame tests; null (logged) when
    // missing.
    static ink::SpriteFrame* frameNamed(const std::string& name);
    // The gauge over the back edge, where bossPosture and walking enemies show it.
    void placeLifeGaugeOverBack();

    ink::RefPtr<Behavior> behavior_;
    ink::Sprite* lifeGaugeFrame_ = nullptr;  // a child
    ink::Sprite* lifeGaugeBar_ = nullptr;    // a child of the frame
    Character* target_ = nullptr;            // not owned: the hero outlives the stage's enemies
    GameObjectList* allies_ = nullptr;       // the stage's enemy list, not owned

private:
    bool isFreeToAct() const;
    void actOn(const Behavior& leaf);
    void placeLifeGauge();
    void drop(GameObject* item);
};
