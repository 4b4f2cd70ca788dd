/*
 * Turns the choices of a behavior tree into fighter moves and pays the hero for what he does to an
 * enemy. initWithStats prepares the body, movements, combos and statistics; a kind's initAI adds
 * the tree, which needs target_ set first. From then on processInput asks the tree for a leaf and
 * actOn translates its state into a walk, attack, throw or turn. Hits take a separate path: hit
 * updates the juggle count, pays experience and coins, and makes a staggered enemy decide again.
 * Rewards and projectiles all reach the stage through launch.
 */
#include "ai/Enemy.h"

#include "ai/Surroundings.h"
#include "base/SoundManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "items/Coin.h"
#include "items/FirePowerUp.h"
#include "items/Food.h"

namespace {

constexpr int kPower = 10;
constexpr float kFirstWait = 1.0f;  // a new enemy stands still for its first second
constexpr float kGaugeLift = 5;
constexpr ink::Point kGaugeBarInset{1, 1};
constexpr float kReactionDelay = 0.1f;
constexpr float kDropRise = 20;
constexpr ink::Point kDropSpeed{0, 300};
constexpr ink::Point kJuggleCoinSpeed{0, 600};
// The tell flares up and is gone within the time before the quickest first attack window
// (a tenth of a second), high at the enemy's front, where the blow comes from.
constexpr float kTellSeconds = 0.1f;
constexpr float kTellHeight = 0.7f;
constexpr int kTellZOrder = 100;

// A whole number from 0 to 99. The remainder is taken while the value is still unsigned, so the
// result is never negative.
int percentRoll() { return static_cast<int>(ink::randomU32() % 100); }

}  // namespace

bool Enemy::init() {
    if (!Character::init()) return false;
    power_ = kPower;
    lifeGaugeFrame_ = ink::Sprite::createWithSpriteFrameName(kLifeGaugeFrame);
    lifeGaugeBar_ = ink::Sprite::createWithSpriteFrameName(kLifeGaugeBar);
    if (!lifeGaugeFrame_ || !lifeGaugeBar_) {
        // Without its pictures the enemy fights on, just without a gauge.
        lifeGaugeFrame_ = lifeGaugeBar_ = nullptr;
        return true;
    }
    lifeGaugeFrame_->setAnchorPoint({0, 0});
    // Anchored at its left edge, the bar shrinks towards that edge when placeLifeGauge scales it,
    // instead of towards its middle.
    lifeGaugeBar_->setAnchorPoint({0, 0});
    lifeGaugeBar_->setPosition(kGaugeBarInset);
    lifeGaugeFrame_->addChild(lifeGaugeBar_);
    addChild(lifeGaugeFrame_);
    return true;
}

bool Enemy::initWithStats(const EnemyStats& stats) {
    // Qualified on purpose: the kinds' own init() calls initWithStats, so a virtual call here
    // would come straight back and never end.
    if (!Enemy::init()) return false;
    ink::SpriteFrame* reference = frameNamed(stats.defaultFrame);
    if (!reference) return false;
    defaultSpriteFrame_ = reference;
    setDisplayFrame(reference);
    setAnchorPoint({0, 0});

    // Without its movements it would stand still, without its combinations never strike.
    const auto unreadable = [](const char* file, const char* problem) {
        ink::log("%s: %s; the enemy is not built", file, problem);
        return false;
    };
    ink::FileUtils& files = ink::FileUtils::shared();
    // Both paths are looked up before anything is parsed, so the log can tell a file that was not
    // found from one that could not be read.
    const std::string movements = files.fullPathForFilename(stats.movementFile);
    const std::string combinations = files.fullPathForFilename(stats.combinationFile);
    if (movements.empty()) return unreadable(stats.movementFile, "file not found in the search paths");
    if (combinations.empty()) return unreadable(stats.combinationFile, "file not found in the search paths");
    if (!makeActionWithXMLFile(movements)) return unreadable(stats.movementFile, "no movements read");
    if (!loadCombination(combinations)) return unreadable(stats.combinationFile, "no combo tree read");

    // The two speeds start equal. actOn later compares them: any difference means the enemy is no
    // longer at its walking pace.
    defaultWalkSpeed_ = walkSpeed_ = stats.walkSpeed;
    hp_ = maxHp_ = stats.hp;
    coins_ = stats.coins;
    downTime_ = stats.downTime;
    experience_ = stats.experience;
    hasBlockingAbility_ = stats.blocks;
    chanceToBlock_ = stats.chanceToBlock;
    currentSpeed_ = {};
    currentAction_ = nullptr;

    if (stats.tint) {
        defaultColor_ = *stats.tint;
        restoreDefaultColor();
    }
    backToDefaultState();
    return true;
}

ink::SpriteFrame* Enemy::frameNamed(const std::string& name) {
    return ink::SpriteFrameCache::shared().spriteFrameByName(name);
}

// --- the frame ---

void Enemy::step(float dt) {
    Character::step(dt);
    placeLifeGauge();
}

void Enemy::placeLifeGauge() {
    if (!lifeGaugeFrame_) return;
    const bool down = isLying_ || hp_ < 1;
    if (down) {
        // Centred over the body, whichever corner the gauge is anchored by.
        const float halfGauge = lifeGaugeFrame_->getContentSize().width / 2;
        // The gauge keeps the anchor it last had while upright, so the offset changes sign with
        // it. For a body 100 wide and a gauge 40 wide, a right anchor goes to x 70 and a left one
        // to x 30; both span 30 to 70.
        const float side = lifeGaugeFrame_->getAnchorPoint().x != 0 ? 1.0f : -1.0f;
        lifeGaugeFrame_->setPosition({getContentSize().width / 2 + halfGauge * side, getContentSize().height + kGaugeLift});
    } else {
        placeLifeGaugeOverBack();
    }
    // The share of hit points left, divided as floats: 45 of 180 gives 0.25, where whole numbers
    // would give 0. The guards keep the scale from going negative and avoid dividing by a zero
    // maximum.
    const float filled = hp_ < 1 || maxHp_ <= 0 ? 0.0f : static_cast<float>(hp_) / static_cast<float>(maxHp_);
    lifeGaugeBar_->setScaleX(filled);
}

void Enemy::placeLifeGaugeOverBack() {
    if (!lifeGaugeFrame_) return;
    // The back is the right edge when facing left. Anchoring the gauge on that same side makes it
    // end flush with the back and reach forward over the body.
    const bool left = isFacingLeft();
    lifeGaugeFrame_->setAnchorPoint({left ? 1.0f : 0.0f, 0});
    lifeGaugeFrame_->setPosition({left ? getContentSize().width : 0.0f, getContentSize().height + kGaugeLift});
}

// --- decisions ---

void Enemy::turnOn(Character* target) {
    target_ = target;
    // The tree was handed its target when it was built, so changing target_ alone would leave it
    // fighting the old one. initAI reads target_, which must therefore be set first.
    if (behavior_ && behavior_->getTarget() != target) initAI();
}

bool Enemy::isFreeToAct() const {
    return status_ == STATUS_STANDING || status_ == STATUS_WALKING || status_ == STATUS_JUMPING ||
           status_ == STATUS_JUMP_ATTACKING;
}

void Enemy::processInput(float) {
    // An attack, stagger or block in progress is left to finish, because none of those states
    // counts as free to act.
    if (elapsedTime_ < kFirstWait || !isFreeToAct()) return;
    if (!target_ || target_->getStatus() == STATUS_DEAD || target_->isLying() || !behavior_) {
        backToDefaultState();
        return;
    }
    // This call refreshes the remembered leaf, so it has to come before getCurrent; otherwise an
    // expired choice would be acted on.
    behavior_->updateBehavior(elapsedTime_);
    const Behavior* leaf = behavior_->getCurrent();
    if (!leaf) {
        backToDefaultState();
        return;
    }
    actOn(*leaf);
}

void Enemy::processInputAfterDelay(float dt, float& waitTime) {
    if (!isFreeToAct()) return;
    if (!target_ || target_->getStatus() == STATUS_DEAD) {
        backToDefaultState();
        return;
    }
    waitTime += dt;
    // Time adds up only on calls where the enemy is free and has a living target: steps of 0.04 s
    // reach the tree on the third. The sum is not cleared here, so later calls pass at once until
    // the caller resets it. The qualified call skips a kind's override, which could lead back
    // here.
    if (waitTime >= kReactionDelay) Enemy::processInput(dt);
}

void Enemy::showAttackTell() {
    // The sound comes first so that it is heard even when the layer or the picture is missing.
    SoundManager::sharedInstance().add(kTellSound);
    ink::Node* layer = stageBatch("fgObject");
    ink::Sprite* glint = layer ? ink::Sprite::createWithSpriteFrameName(kTellFrame) : nullptr;
    if (!glint) return;
    const ink::Rect box = getBoundingBox();
    const float front = isFacingLeft() ? box.getMinX() : box.getMaxX();
    glint->setPosition(inSpaceOf(*layer, {front, box.getMinY() + box.size.height * kTellHeight}));
    glint->setScale(0.4f);
    layer->addChild(glint, kTellZOrder);
    // The glint grows from 0.4 to 1.2 in 0.1 s and fades over 0.15 s. The spawn lasts as long as
    // the longer of the two, and only then is the sprite removed.
    glint->runAction(ink::Sequence::create(
        ink::Spawn::create(ink::ScaleTo::create(kTellSeconds, 1.2f), ink::FadeOut::create(kTellSeconds * 1.5f)),
        removeWhenDone()));
}

void Enemy::actOn(const Behavior& leaf) {
    // Read before the switch, because the moves below may change the speed. Once the enemy is
    // walking faster than its default, an approach no longer restarts and the run goes on
    // unbroken.
    const bool walkingPace = walkSpeed_ == defaultWalkSpeed_;
    switch (leaf.getState()) {
        case BEHAVIOR_APPROACH: {
            // A fresh press every time, so two in quick succession can break into a run.
            const bool restart = status_ != STATUS_WALKING || walkingPace;
            if (restart) backToDefaultState();
            move(leaf.getDirection(), restart);
            break;
        }
        case BEHAVIOR_ATTACK:
            if (attack(COMMAND_PUNCH)) showAttackTell();
            break;
        case BEHAVIOR_CHASE:
        case BEHAVIOR_RETREAT:
            move(leaf.getDirection(), walkingPace);
            break;
        case BEHAVIOR_FACE_TARGET:
            changeDirection(isTargetOnTheRight(target_, this) ? DIRECTION_RIGHT : DIRECTION_LEFT);
            backToDefaultState();
            break;
        case BEHAVIOR_THROW:
            throwAttack();
            // throwAttack returns nothing, so the status is what shows whether a throw is under
            // way.
            if (status_ == STATUS_ATTACKING) showAttackTell();
            break;
        default:
            backToDefaultState();
            break;
    }
}

bool Enemy::firesOnFrame(const ink::SpriteFrame* frame) {
    // A frame stays on screen for several steps, so hasAttacked_ works as a latch: without it a
    // projectile would leave on each of them. It must be cleared when the next attack starts.
    if (status_ != STATUS_ATTACKING || hasAttacked_ || !isFrameDisplayed(frame)) return false;
    hasAttacked_ = true;
    return true;
}

// --- hits and rewards ---

bool Enemy::hit(float damage, ink::Point knockBack, bool attackerFacesRight) {
    // Hit points and air state are read before Character::hit can change them. Experience is paid
    // only on the hit that takes hit points from above zero to zero or less, so striking a beaten
    // enemy again earns nothing.
    const int hpBefore = hp_;
    const bool inAir = currentSpeed_.y != 0;
    if (inAir) ++continousHitCount_;
    const bool landed = Character::hit(damage, knockBack, attackerFacesRight);
    if (hpBefore > 0 && hp_ <= 0 && target_) target_->setExperience(target_->getExperience() + experience_);
    processItemDrop();
    if (inAir && knockBack.y > 0)
        if (Coin* coin = makeCoin(coins_ / 2)) coin->setCurrentSpeed(kJuggleCoinSpeed);
    // A choice made before the stagger may still have time to run; dropping it makes the enemy
    // judge the distance again once it recovers.
    if (status_ == STATUS_HURT && behavior_) behavior_->reset();
    return landed;
}

void Enemy::processItemDrop() {
    if (continousHitCount_ != 5 && continousHitCount_ != 10) return;
    // These two counts match makeCoin's thresholds: with 50 coins, the 5th hit gives a sack worth
    // 250 and the 10th a bill worth 500. The speed is set after makeCoin because drop has already
    // given the coin its slower one.
    if (Coin* coin = makeCoin(continousHitCount_ * coins_)) coin->setCurrentSpeed(kJuggleCoinSpeed);
}

void Enemy::doAfterDeadAction() {
    // One roll decides both the food and the power-up. Without a target, health counts as full,
    // which leaves a coin.
    const int r = percentRoll();
    const double health = target_ && target_->getMaxHp() > 0
                              ? static_cast<double>(target_->getHP()) / target_->getMaxHp()
                              : 1.0;
    // Food 30 % of the time for a hero below half health, 60 % at a tenth or less.
    if ((health < 0.5 && r >= 30 && r < 60) || (health <= 0.1 && r >= 15 && r < 75)) makeFood();
    else makeCoin(coins_);
    // Rolls 51 to 55, five in a hundred. They lie inside both food ranges, so a hero below half
    // health gets the power-up with food and any other gets it with a coin.
    if (r > 50 && r <= 55) makePowerUp();
}

Coin* Enemy::makeCoin(int value) {
    Coin* coin = value >= 10 * coins_ ? Coin::bill() : value >= 5 * coins_ ? Coin::moneySack() : Coin::coin();
    if (!coin) return nullptr;
    coin->setValue(value);
    drop(coin);
    return coin;
}

void Enemy::makeFood() {
    const int r = percentRoll();
    // Rolls 0 to 59 give a cola, 60 to 89 a pizza and 90 to 99 a chicken: 60, 30 and 10 in a
    // hundred.
    drop(r <= 59 ? Food::cola() : r <= 89 ? Food::pizza() : Food::chicken());
}

void Enemy::makePowerUp() {
    FirePowerUp* fire = FirePowerUp::create();
    if (!fire) return;
    fire->setDamagePerSecond(maxHp_ / 3);
    drop(fire);
}

void Enemy::drop(GameObject* item) {
    if (item) launch(item, dropPoint(), kDropSpeed);
}

ink::Point Enemy::dropPoint() const {
    const ink::Rect box = getBoundingBox();
    return {box.getMidX(), box.getMaxY() + kDropRise};
}

void Enemy::launch(GameObject* object, const ink::Point& position, const ink::Point& speed) {
    object->setObjPosition(position);
    object->setCurrentSpeed(speed);
    // Off the stage (no runner) there is nowhere to put it.
    if (!stage_) return;
    // Two separate steps: the batch is the node the object hangs under, while addObjectToLevel
    // makes it known to the stage. The second still happens when the batch is missing.
    if (ink::Node* front = stageBatch("fgObject")) front->addChild(object);
    stage_->addObjectToLevel(object);
}
