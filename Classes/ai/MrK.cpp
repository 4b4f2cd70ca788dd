/*
 * Gives the boss his own attacks, guard and rewards on top of the shared enemy. throwAttack starts
 * the bazooka movement and clears hasAttacked_; a later step sees the firing frame and launches
 * both missiles, which sets the flag again. The same flag tells block whether an attack can still
 * be broken off to guard. Ordinary attacks pass through findComboAndAction, which picks combos at
 * random.
 */
#include "ai/MrK.h"

#include "ai/MrKBehavior.h"
#include "base/SoundManager.h"
#include "combat/Missile.h"
#include "base/StringUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Random.h"
#include "items/Coin.h"

namespace {

constexpr float kComboWindow = 0.2f;
constexpr ink::Point kLowMissile{400, 500};
constexpr ink::Point kHighMissile{200, 1200};
constexpr float kBlockSeconds = 0.1f;
constexpr float kBlockEaseRate = 0.3f;
constexpr ink::Point kJackpotSpeed{0, 600};
constexpr float kHeroBadlyHurt = 0.3f;

}  // namespace

MrK* MrK::create() { return ink::createAutoreleased<MrK>(); }

void MrK::step(float dt) {
    if (firesOnFrame(bazookaFrame_.get())) {
        const float forward = isFacingLeft() ? -1.0f : 1.0f;
        // firesOnFrame is asked once for the pair, so the flag that launchMissile sets cannot hold
        // back the second missile. One flies low and far, the other steeply up.
        launchMissile({kLowMissile.x * forward, kLowMissile.y});
        launchMissile({kHighMissile.x * forward, kHighMissile.y});
    }
    Enemy::step(dt);
}

bool MrK::init() {
    if (!initWithStats({"mrK_standing0.png", "mrKMovements.xml", "mrKCombinations.xml", 200, 3000, 20, 1.0f, 2000, true,
                        75, std::nullopt}))
        return false;
    bazookaFrame_ = frameNamed(kBazookaFrame);
    return true;
}

void MrK::initAI() { behavior_ = MrKBehavior::create(this, target_, allies_); }

// --- fighting ---

ComboDefinition* MrK::findComboAndAction(short command, float time) {
    if (!comboManager_) return nullptr;
    ComboDefinition* node = nullptr;
    // Under 0.2 s the command continues from the current place in the combo tree; after that it
    // starts again from the root.
    if (command == COMMAND_JUMP || command == COMMAND_ARROW)
        node = time < kComboWindow ? comboManager_->findCombo(command) : comboManager_->findComboFromRoot(command);
    else
        node = comboManager_->selectRandomCombo();
    if (!node) return nullptr;
    ActionDefinition* movement = getActionDefinition(node->getActionName());
    if (!movement) return nullptr;
    // Changed only once both the combo and its movement are found, so a failed search leaves the
    // current action alone.
    currentAction_ = movement;
    return node;
}

void MrK::throwAttack() {
    if (status_ == STATUS_ATTACKING || status_ == STATUS_JUMP_ATTACKING) return;
    hasAttacked_ = false;
    comboReferenceTime_ = elapsedTime_;
    ink::FiniteTimeAction* bazooka = useMovement("bazooka");
    status_ = STATUS_ATTACKING;
    runSequence({bazooka, ink::CallFunc::create([this] { backToDefaultState(); })});
}

void MrK::launchMissile(const ink::Point& speed) {
    Missile* missile = Missile::create();
    if (!missile) return;
    missile->setDamage(StringUtils::truncate(static_cast<double>(missile->getDamage()) * power_ / 10));
    // Its own missiles pass through the boss, as bottles pass through their thrower.
    missile->setThrower(this);
    const ink::Rect box = getBoundingBox();
    const float width = missile->getContentSize().width;
    // One missile width beyond the front edge: with the box ending at 300 and a missile 40 wide,
    // facing right gives 340.
    const float x = isFacingLeft() ? box.getMinX() - width : box.getMaxX() + width;
    launch(missile, {x, box.getMaxY()}, speed);
    SoundManager::sharedInstance().add(kLaunchSound);
    hasAttacked_ = true;
}

bool MrK::block(ink::Point knockBack) {
    if (currentSpeed_.y != 0 || isLying_) return false;
    const bool guarding = status_ == STATUS_STANDING || status_ == STATUS_WALKING || status_ == STATUS_BLOCKING ||
                          status_ == STATUS_GETTING_UP || (status_ == STATUS_ATTACKING && !hasAttacked_);
    if (!guarding) return false;

    const int r = static_cast<int>(ink::randomU32() % 100);
    int chance = chanceToBlock_;
    // Each of these halves the guard: its own launching attack, a hit from behind, a launch.
    if (knockBackPower_.y > 0) chance /= 2;
    // A push in the direction he faces means the blow came from behind: facing right and pushed
    // right counts, facing left and pushed right does not.
    const bool fromBehind = (knockBack.x > 0) != isFacingLeft();
    if (fromBehind) chance /= 2;
    if (knockBack.y > 0) chance /= 2;
    // The roll runs from 0 to 99 and a tie blocks, so a chance of 75 stops 76 hits in 100.
    // Whole-number halving gives 37, then 18, then 9 when all three apply.
    if (r > chance) return false;

    if (fromBehind) changeDirection(isFacingLeft() ? DIRECTION_RIGHT : DIRECTION_LEFT);
    runSequence({useMovementWithShift("block", kBlockSeconds, 2 * knockBack.x, kBlockEaseRate),
                 ink::CallFunc::create([this] { backToDefaultState(); })});
    status_ = STATUS_BLOCKING;
    SoundManager::sharedInstance().add("sound/bump.wav");
    return true;
}

void MrK::bossPosture() {
    runMovement("bossPosture");
    placeLifeGaugeOverBack();
}

// --- rewards ---

void MrK::doAfterDeadAction() { makeCoin(coins_); }

void MrK::processItemDrop() {
    if (continousHitCount_ != 10) return;
    // A hero with 25 of 100 hit points gets food; one with 50 gets the bill, as does a missing
    // target. Ten times his coins is just what makeCoin needs to choose a bill: 10 times 20 is
    // 200.
    if (target_ && target_->getHP() < kHeroBadlyHurt * static_cast<float>(target_->getMaxHp())) {
        makeFood();
    } else if (Coin* bill = makeCoin(10 * coins_)) {
        bill->setCurrentSpeed(kJackpotSpeed);
    }
}
