#include "platform/launch/StageBot.h"

#include <algorithm>
#include <limits>

#include "ai/Enemy.h"
#include "ai/FlameThrower.h"
#include "ai/MrK.h"
#include "combat/ActionDefinition.h"
#include "combos/ComboManager.h"
#include "ai/Surroundings.h"
#include "items/Food.h"
#include "items/VendingMachine.h"
#include "platform/launch/StageButtons.h"
#include "stage/GameScene.h"

using ink::Rect;

namespace {

constexpr float kFar = std::numeric_limits<float>::max();

// Close enough (body to body) for a punch or a kick to land.
constexpr float kStrikeGap = 16;
// A jump at an enemy this far away comes down on it with the air attack.
constexpr float kJumpInMin = 50, kJumpInMax = 130;
constexpr float kAirStrikeGap = 40;
// Backing off from an enemy above it, the hero turns for its run-up this far away.
constexpr float kRunUpGap = 70;
constexpr double kJumpInChance = 0.04;  // per frame spent in that band
constexpr double kKickShare = 0.35;
// Farther than this the hero runs.
constexpr float kRunGap = 110;
constexpr int kRunRetryFrames = 20;
// How far the hero backs off from an enemy it cannot reach, to draw it back in.
constexpr float kLureGap = 300;
constexpr int kLurePatienceFrames = 240;
// How long the hero jumps at an enemy standing up on a prop before it backs away to draw it down.
constexpr int kAbovePatienceFrames = 600;
// The special attack is saved for enemies well inside its reach.
constexpr float kSpecialGap = GameScene::kDeadlyAttackReach * 0.6f;
constexpr float kThrowGap = 320;
// Worth fetching: a crate this close while the nearest enemy is at least this far.
constexpr float kCrateDetour = 160, kCrateEnemyGap = 120;
constexpr int kCrateRetryFrames = 300;
// An enemy with this many times the hero's power in hit points takes a hundred blows and more.
constexpr int kOutmatched = 60;
// Higher than this above the hero's feet, a crate is out of its hands and an enemy out of a
// standing attack's height.
constexpr float kStepHeight = 10;
// Below this share of hit points the hero goes for food, or beats a vending machine for it.
constexpr float kHungryShare = 0.5f;
// Below this share food is still taken when it lies around with no enemy near.
constexpr float kPeckishShare = 0.85f;
constexpr int kGuideTapFrames = 15;
// An attack that shows its tell this close is guarded against, unless it launches: the guard
// cannot stop that, so the hero steps back from it.
constexpr float kGuardGap = 45;

// Standing or walking: the hero takes any press at once.
bool isFree(int status) { return status == STATUS_STANDING || status == STATUS_WALKING; }

short opposite(short arrow) { return arrow == COMMAND_LEFT ? COMMAND_RIGHT : COMMAND_LEFT; }

bool isAirborne(int status) { return status == STATUS_JUMPING || status == STATUS_JUMP_ATTACKING; }

float gapBetween(const Rect& a, const Rect& b) {
    return std::max({0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()});
}

}  // namespace

void StageBot::act(GameScene& stage, StageButtons& buttons) {
    // The first player's bot taps the guides away; the second's waits for them.
    if (player_ == 0 && guideShown(stage, buttons)) return;
    if (player_ != 0 && stage.getHUDLayer()->getChildByTag(GameScene::kGuideTag)) {
        buttons.releaseAll();
        return;
    }
    Stickman* hero = player_ == 0 ? stage.getHero() : stage.getPartner();
    if (!stage.isStepping() || !hero || hero->getHP() <= 0) {
        buttons.releaseAll();
        return;
    }
    stage_ = &stage;
    hero_ = hero;
    buttons_ = &buttons;
    heroBox_ = hero->getCollisionBound();
    if (crateWait_ > 0) --crateWait_;
    if (runWait_ > 0) --runWait_;
    decide();
}

// A guide stops the stage until it is tapped away.
bool StageBot::guideShown(GameScene& stage, StageButtons& buttons) {
    ink::Node* guideMenu = stage.getHUDLayer()->getChildByTag(GameScene::kGuideMenuTag);
    if (!guideMenu || guideMenu->getChildren().empty()) {
        guideTapWait_ = 0;
        return stage.getHUDLayer()->getChildByTag(GameScene::kGuideTag) != nullptr;
    }
    buttons.releaseAll();
    if (guideTapWait_ > 0) {
        --guideTapWait_;
        return true;
    }
    const ink::Node* item = guideMenu->getChildren().front();
    const Rect box = item->getBoundingBox();
    buttons.tapScreen(guideMenu->convertToWorldSpace({box.getMidX(), box.getMidY()}));
    guideTapWait_ = kGuideTapFrames;
    return true;
}

void StageBot::decide() {
    const int status = hero_->getStatus();
    if (!isAirborne(status)) airStrikeDone_ = false;
    Enemy* enemy = nearestEnemy();
    const float enemyGap = enemy ? gapTo(enemy) : kFar;
    const bool free = isFree(status);

    // Through a hit too: the special attack is the one command a hurt hero takes.
    if (hero_->getRageGauge() >= Stickman::kFullRage && enemyGap < kSpecialGap && !hero_->getLiftingObject() &&
        (free || status == STATUS_ATTACKING || status == STATUS_HURT) && !hero_->isLying()) {
        buttons_->releaseAll();
        if (bufferEmpty()) buttons_->tap(COMMAND_DEADLY_ATTACK);
        return;
    }
    if (isAirborne(status)) {
        if (status == STATUS_JUMPING && enemy && enemyGap < kAirStrikeGap && !airStrikeDone_) {
            buttons_->tap(COMMAND_PUNCH);
            airStrikeDone_ = true;
        }
        return;
    }
    if (meetAttack(enemy, enemyGap)) return;
    buttons_->holdGuard(false);
    if (!free && status != STATUS_ATTACKING) {
        buttons_->releaseAll();
        return;
    }
    if (hero_->getLiftingObject()) return carry(enemy, enemyGap, free);
    if (GameObject* food = hpShare() < kHungryShare ? nearestFood() : nullptr) return walkTo(food);
    if (enemy) {
        // A thrower is closed in on: a detour for a crate only gives him the time to throw.
        const bool thrower = dynamic_cast<MrK*>(enemy) || dynamic_cast<FlameThrower*>(enemy);
        // Far too strong for fists (survival 2 on a fresh hero): crates, which hit as hard as the
        // street's enemies, are worth any detour.
        const bool outmatched = enemy->getMaxHp() > kOutmatched * std::max(1, hero_->getPower());
        const float detour = outmatched ? kFar : kCrateDetour;
        if (LiftableObject* crate = (enemyGap > kCrateEnemyGap || outmatched) && !thrower ? nearestCrate(detour) : nullptr)
            return fetch(crate, free);
        return fight(enemy, enemyGap, free);
    }
    if (VendingMachine* machine = hpShare() < kHungryShare ? nearestMachine() : nullptr)
        return fight(machine, gapTo(machine), free);
    if (GameObject* pickup = nearestPickup()) return walkTo(pickup);
    // Nothing left here: on along the street, where the script waits for the hero.
    buttons_->holdArrow(COMMAND_RIGHT);
}

bool StageBot::meetAttack(Enemy* enemy, float gap) {
    const int status = hero_->getStatus();
    const bool guarding = hero_->isGuarding();
    if (!enemy || gap > kGuardGap || !windsUp(*enemy) || hero_->getLiftingObject() ||
        !(isFree(status) || (guarding && status == STATUS_BLOCKING)))
        return false;
    const short toward = directionTo(enemy);
    const ActionDefinition* attack = enemy->getCurrentAction();
    const bool launches = attack && !attack->attacks.empty() && attack->attacks.front()->knockBack.y > 0;
    if (launches && roomToward(opposite(toward)) > 0) {
        buttons_->holdGuard(false);
        buttons_->holdArrow(opposite(toward));
        return true;
    }
    if (hero_->getGuard() < Stickman::kGuardBlowCost) return false;
    buttons_->holdArrow(COMMAND_NONE);
    // The guard holds toward where the hero faces: turn first.
    if (facing() != toward && !guarding) {
        if (bufferEmpty()) buttons_->tap(toward);
        return true;
    }
    buttons_->holdGuard(true);
    return true;
}

void StageBot::fight(GameObject* target, float gap, bool free) {
    const short toward = directionTo(target);
    const bool fighter = dynamic_cast<Character*>(target) != nullptr;
    // A prop does not come to meet the blow, so the hero goes all the way to it.
    const float reach = fighter ? kStrikeGap : 0;
    if (outOfReach(target, reach)) {
        // Past the edge the hero may not cross: back off until it follows into the open,
        // and if it will not come, knock it off its perch with a crate.
        if (++lureFrames_ > kLurePatienceFrames) {
            if (LiftableObject* crate = nearestCrate(kFar)) return fetch(crate, free);
        }
        if (gap < kLureGap) buttons_->holdArrow(opposite(toward));
        else buttons_->releaseAll();
        return;
    }
    lureFrames_ = 0;
    if (standsAboveStep(target)) {
        // Jumps at it for a while; then away out of its reach, the side with room, so that it
        // steps down to follow; then jumps again.
        if (++aboveFrames_ % (2 * kAbovePatienceFrames) < kAbovePatienceFrames) return jumpAt(toward, gap, free);
        const short away = opposite(toward);
        if (gap < kLureGap) buttons_->holdArrow(roomToward(away) > kRunUpGap ? away : toward);
        else buttons_->releaseAll();
        return;
    }
    aboveFrames_ = 0;
    if (gap > reach) {
        if (free && gap > kJumpInMin && gap < kJumpInMax && chance(kJumpInChance)) buttons_->tap(COMMAND_JUMP);
        goToward(toward, gap, free);
        return;
    }
    buttons_->releaseAll();
    if (!facesBlowSide(target, fighter)) {
        // A single step turns the hero on the spot.
        if (free && bufferEmpty()) buttons_->tap(opposite(facing()));
        return;
    }
    strike(target, free);
}

void StageBot::strike(GameObject* target, bool free) {
    auto* character = dynamic_cast<Character*>(target);
    if (character && character->isLying() && character->getStatus() != STATUS_HURT) return;
    if (!bufferEmpty()) return;
    // Mid-combo: the next press waits in the buffer for this movement to end.
    const ComboManager* combos = hero_->getComboManager();
    const auto worthPressing = [&](short command) {
        return (free || (combos && combos->hasNextCombo(command))) && pressMeetsHeight(command, target);
    };
    const bool punch = worthPressing(COMMAND_PUNCH);
    const bool kick = worthPressing(COMMAND_KICK);
    if (punch && kick) buttons_->tap(chance(kKickShare) ? COMMAND_KICK : COMMAND_PUNCH);
    else if (punch || kick) buttons_->tap(punch ? COMMAND_PUNCH : COMMAND_KICK);
}

// A simple hit test lands a blow only where its box meets the body, so a punch flies over an
// enemy lying in the street and a low kick under one thrown up high. The height bands of the
// other test reach a body from the feet up: any blow may be tried.
bool StageBot::pressMeetsHeight(short command, GameObject* target) const {
    const ComboManager* combos = hero_->getComboManager();
    const ComboDefinition* node = combos && hero_->isSimpleHitTest() ? combos->nextCombo(command) : nullptr;
    const ActionDefinition* blow = node ? hero_->getActionDefinition(node->getActionName()) : nullptr;
    return !blow || blowMeetsHeight(*blow, target->getCollisionBound(), heroBox_.getMinY());
}

bool StageBot::blowMeetsHeight(const ActionDefinition& blow, const Rect& body, float feet) {
    const float bottom = body.getMinY() - feet, top = body.getMaxY() - feet;
    for (const auto& window : blow.attacks)
        for (int i = window->startFrame; i < window->startFrame + window->frameCount; ++i) {
            const auto frame = static_cast<std::size_t>(i);
            if (frame >= blow.attackBounds.size() || frame >= blow.boxes.size()) continue;
            // Both boxes stand on the frame's own ground, where the body box has its feet.
            const float ground = blow.boxes[frame].getMinY();
            const Rect& box = blow.attackBounds[frame];
            if (box.getMinY() - ground < top && box.getMaxY() - ground > bottom) return true;
        }
    return false;
}

// Up on a crate, out of a standing attack's height: from a run-up, a jump comes down on it with
// the air attack. Too close for that, the hero backs off first, unless the limits stop it.
void StageBot::jumpAt(short toward, float gap, bool free) {
    const short away = opposite(toward);
    // Cornered against the limits: under it and out the other side, where the room is. The way
    // is kept until the hero is out: right under it, "away" turns round each time their middles
    // pass, and an enemy that keeps itself overhead would hold the hero there for good.
    if (gap < kJumpInMin && !backingOff_) backOffArrow_ = roomToward(away) > kRunUpGap - gap ? away : toward;
    if (gap < kJumpInMin) backingOff_ = true;
    if (backingOff_ && gap < kRunUpGap) {
        if (roomToward(backOffArrow_) <= 0) backOffArrow_ = opposite(backOffArrow_);
        buttons_->holdArrow(backOffArrow_);
        return;
    }
    backingOff_ = false;
    if (gap > kJumpInMax) return goToward(toward, gap, free);
    buttons_->holdArrow(toward);
    if (free && facing() == toward && bufferEmpty()) buttons_->tap(COMMAND_JUMP);
}

void StageBot::carry(Enemy* enemy, float enemyGap, bool free) {
    if (!enemy) {
        buttons_->holdArrow(COMMAND_RIGHT);
        return;
    }
    const short toward = directionTo(enemy);
    if (enemyGap > kThrowGap) {
        buttons_->holdArrow(toward);
        return;
    }
    buttons_->releaseAll();
    if (!free || !bufferEmpty()) return;
    buttons_->tap(facing() == toward ? short{COMMAND_HOLD} : toward);
}

void StageBot::fetch(LiftableObject* crate, bool free) {
    if (!heroBox_.intersectsRect(crate->getCollisionBound())) {
        walkTo(crate);
        return;
    }
    buttons_->releaseAll();
    if (!free || !bufferEmpty()) return;
    buttons_->tap(COMMAND_HOLD);
    // A crate that does not come up is not tried again at once.
    crateWait_ = kCrateRetryFrames;
}

void StageBot::walkTo(GameObject* target) {
    if (heroBox_.intersectsRect(target->getCollisionBound())) buttons_->releaseAll();
    else goToward(directionTo(target), gapTo(target), isFree(hero_->getStatus()));
}

// Runs when the way is long, walks the rest.
void StageBot::goToward(short arrow, float gap, bool free) {
    const bool running = hero_->getWalkSpeed() > hero_->getDefaultWalkSpeed();
    if (free && gap > kRunGap && !running && runWait_ == 0 && bufferEmpty()) {
        buttons_->runToward(arrow);
        runWait_ = kRunRetryFrames;
    } else {
        buttons_->holdArrow(arrow);
    }
}

// --- what the stage shows ---

// Whether a blow the way the hero faces goes at `target`. Apart, that is the way to the target's
// middle. Body to body it need not be: a turn shifts the hero's body within its frame, and when
// that carries it past the other's middle, the middles call for a turn back frame after frame.
// A fighter overlapping the hero is struck the way the hero faces. A prop does not come round:
// the hero faces its middle until its whole body stands inside the prop, where a blow either
// way lands.
bool StageBot::facesBlowSide(GameObject* target, bool fighter) const {
    const Rect box = target->getCollisionBound();
    const bool facesMiddle = facing() == directionTo(target);
    if (facesMiddle || !heroBox_.intersectsRect(box)) return facesMiddle;
    return fighter || (box.getMinX() <= heroBox_.getMinX() && heroBox_.getMaxX() <= box.getMaxX());
}

// How far the hero can still go toward `arrow` before the stage's limits stop its frame (the
// body sits inside it).
float StageBot::roomToward(short arrow) const {
    const Background* street = stage_->getBackground();
    if (!street) return kFar;
    const float width = frameWidth(*hero_);
    const float back = hero_->getObjPosition().x;
    const float frameLeft = hero_->isFacingLeft() ? back - width : back;
    const float room =
        arrow == COMMAND_RIGHT ? street->getMaxSizeX() - (frameLeft + width) : frameLeft - street->getMinSizeX();
    return std::max(0.0f, room);
}

// Farther than `reach` from the nearest the hero's body can come within the stage's limits.
bool StageBot::outOfReach(GameObject* target, float reach) const {
    const Rect box = target->getCollisionBound();
    return box.getMinX() - (heroBox_.getMaxX() + roomToward(COMMAND_RIGHT)) > reach ||
           (heroBox_.getMinX() - roomToward(COMMAND_LEFT)) - box.getMaxX() > reach;
}

// A fighter standing (not flying) higher above the hero's feet than a crate step.
bool StageBot::standsAboveStep(GameObject* target) const {
    return dynamic_cast<Character*>(target) && target->getCurrentSpeed().y == 0 &&
           target->getCollisionBound().getMinY() > heroBox_.getMinY() + kStepHeight;
}

// Started an attack whose first blow is still to come, facing the hero: its tell is showing.
bool StageBot::windsUp(Enemy& enemy) const {
    const bool facesHero = enemy.isFacingLeft() == (heroBox_.getMidX() < enemy.getCollisionBound().getMidX());
    return enemy.getStatus() == STATUS_ATTACKING && !enemy.hasAttacked() && facesHero;
}

Enemy* StageBot::nearestEnemy() const {
    Enemy* best = nullptr;
    float bestGap = kFar;
    for (const auto& object : stage_->getEnemies()) {
        auto* enemy = dynamic_cast<Enemy*>(object.get());
        if (!enemy || enemy->getHP() <= 0 || enemy->getStatus() == STATUS_DEAD) continue;
        const float gap = gapTo(enemy);
        if (gap < bestGap) best = enemy, bestGap = gap;
    }
    return best;
}

// The nearest object of type T that `accept` takes, within `reach`.
template <class T, class Accept>
T* StageBot::nearestWhere(float reach, Accept accept) const {
    T* best = nullptr;
    float bestGap = reach;
    for (const auto& object : stage_->getObjects()) {
        auto* candidate = dynamic_cast<T*>(object.get());
        if (!candidate || !accept(*candidate)) continue;
        const float gap = gapTo(candidate);
        if (gap < bestGap) best = candidate, bestGap = gap;
    }
    return best;
}

Food* StageBot::nearestFood() const {
    return nearestWhere<Food>(kFar, [this](Food& food) { return food.isResting() && onScreen(&food); });
}

// Coins and power-ups always; food only when the hero could use it.
Pickup* StageBot::nearestPickup() const {
    const bool hungry = hpShare() < kPeckishShare;
    return nearestWhere<Pickup>(kFar, [this, hungry](Pickup& pickup) {
        return pickup.isResting() && onScreen(&pickup) && (hungry || !dynamic_cast<const Food*>(&pickup));
    });
}

// A crate is lifted body to body, so it must lie where the hero's body can meet it.
LiftableObject* StageBot::nearestCrate(float reach) const {
    if (crateWait_ > 0) return nullptr;
    const float feet = heroBox_.getMinY();
    return nearestWhere<LiftableObject>(reach, [this, feet](LiftableObject& crate) {
        return crate.getHint() && crate.getStatus() == STATUS_IDLE_OBJECT && crate.isLiftable() &&
               !outOfReach(&crate, 0) && crate.getBoundingBox().getMinY() <= feet + kStepHeight;
    });
}

VendingMachine* StageBot::nearestMachine() const {
    return nearestWhere<VendingMachine>(
        kFar, [this](VendingMachine& machine) { return machine.getDrinksLeft() > 0 && onScreen(&machine); });
}

bool StageBot::onScreen(GameObject* object) const {
    const float left = -stage_->getPositionX();
    const Rect box = object->getCollisionBound();
    return box.getMaxX() > left && box.getMinX() < left + stage_->getCollision().area.size.width;
}

float StageBot::gapTo(GameObject* object) const { return gapBetween(heroBox_, object->getCollisionBound()); }

short StageBot::directionTo(GameObject* object) const {
    return object->getCollisionBound().getMidX() < heroBox_.getMidX() ? COMMAND_LEFT : COMMAND_RIGHT;
}

short StageBot::facing() const { return hero_->isFacingLeft() ? COMMAND_LEFT : COMMAND_RIGHT; }

float StageBot::hpShare() const {
    return hero_->getMaxHp() > 0 ? float(hero_->getHP()) / float(hero_->getMaxHp()) : 1;
}

bool StageBot::bufferEmpty() const { return hero_->getHUDLayer()->getBuffer().empty(); }

bool StageBot::chance(double p) { return std::bernoulli_distribution(p)(random_); }
