/*
 * Assembles the distance bands and weighted choices that concrete trees are made of. init() stores
 * the references before it calls build(), because the helpers read the owner's width, its maximum
 * health and the ally list while building. A selector band is attached to the root before it gets
 * its own children, so it has references to hand on. The order of the add calls is the order of
 * the root's children.
 */
#include "ai/EnemyBehavior.h"

#include "ai/ChasingTargetCondition.h"
#include "ai/CheckAlliesHPCondition.h"
#include "ai/DuplicatePositionCondition.h"
#include "ai/FacingToEnemyCondition.h"
#include "ai/MinHPCondition.h"
#include "ai/RangeCondition.h"
#include "ai/Surroundings.h"
#include "ai/TimeLimitBehavior.h"
#include "combat/Character.h"

namespace {

constexpr float kAttackCoolDown = 2;
constexpr int kFarthest = 100000;
constexpr float kBadlyHurt = 0.3f;
constexpr float kHealthyAlly = 30;

}  // namespace

bool EnemyBehavior::init(Character* owner, Character* target, GameObjectList* allies) {
    setReferences(owner, target, allies);
    // Called from init() and not from a constructor, so that the derived class's override runs.
    build();
    return true;
}

// A factor of 1.5 on a frame 75 wide gives 112.
int EnemyBehavior::widths(float factor) const { return static_cast<int>(factor * frameWidth(*owner_)); }

ActionBehavior* EnemyBehavior::leaf(BehaviorState state, float duration) {
    ActionBehavior* node = ActionBehavior::create(state);
    node->setDuration(duration);
    return node;
}

Behavior* EnemyBehavior::attackWithCoolDown() { return TimeLimitBehavior::create(leaf(BEHAVIOR_ATTACK), kAttackCoolDown); }

void EnemyBehavior::addInRange(Range range, Behavior* node) {
    node->addCondition(RangeCondition::create(range, owner_, target_));
    addChild(node);
}

ActionBehavior* EnemyBehavior::turnToTarget() const {
    ActionBehavior* turn = leaf(BEHAVIOR_FACE_TARGET);
    turn->addCondition(FacingToEnemyCondition::create(owner_, target_));
    return turn;
}

SelectorBehavior* EnemyBehavior::addFacingBand(Range range, Behavior* action) {
    SelectorBehavior* band = addBand(range, SelectorBehavior::create());
    // Added ahead of the action; its condition fails once the enemy faces the target, which leaves
    // the action to be chosen.
    band->addChild(turnToTarget());
    band->addChild(action);
    return band;
}

ProbabilitySelectorBehavior* EnemyBehavior::either(Behavior* first, int firstWeight, Behavior* second,
                                                   int secondWeight) const {
    ProbabilitySelectorBehavior* choice = ProbabilitySelectorBehavior::create();
    // The references first: adding a child hands them on.
    choice->setReferences(owner_, target_, allies_);
    choice->addChild(first, firstWeight);
    choice->addChild(second, secondWeight);
    return choice;
}

void EnemyBehavior::addTradeBlowsBand(Range range, int idleWeight, int attackWeight) {
    addFacingBand(range, either(leaf(BEHAVIOR_IDLE, 1.0f), idleWeight, attackWithCoolDown(), attackWeight));
}

void EnemyBehavior::addStepAsideWhenCrowded() {
    ProbabilitySelectorBehavior* crowded = either(leaf(BEHAVIOR_APPROACH, 0.1f), 50, leaf(BEHAVIOR_IDLE, 1.0f), 50);
    // The only condition here is crowding, with no range, so distance to the target plays no part.
    crowded->addCondition(DuplicatePositionCondition::create(allies_, owner_, target_));
    addChild(crowded);
}

void EnemyBehavior::addCloseInBand(Range range, int approachWeight, int idleWeight, BehaviorState follow) {
    SelectorBehavior* band = addBand(range, SelectorBehavior::create());
    ActionBehavior* leaving = leaf(follow, 0.1f);
    leaving->addCondition(ChasingTargetCondition::create(owner_, target_));
    band->addChild(leaving);
    // Carries no condition of its own, so it serves whenever the target is not walking away.
    band->addChild(either(leaf(BEHAVIOR_APPROACH, 0.1f), approachWeight, leaf(BEHAVIOR_IDLE, 0.5f), idleWeight));
}

void EnemyBehavior::addKeepDistanceBand(Range range, Behavior* attack) {
    SelectorBehavior* band = addBand(range, SelectorBehavior::create());
    ActionBehavior* fallBack = leaf(BEHAVIOR_RETREAT, 1.0f);
    // Worked out once, while building: a maximum of 180 gives 54. The owner's health must be set
    // before its tree is made, and later changes to the maximum do not move this mark.
    fallBack->addCondition(MinHPCondition::create(kBadlyHurt * static_cast<float>(owner_->getMaxHp()), owner_, target_));
    // Both conditions must hold; a badly hurt enemy without such an ally stays and fights.
    fallBack->addCondition(CheckAlliesHPCondition::create(allies_, kHealthyAlly, owner_, target_));
    band->addChild(fallBack);
    band->addChild(turnToTarget());
    band->addChild(attack);
}

void EnemyBehavior::addChaseFromAfar(int from) {
    addBand({from, kFarthest}, SelectorBehavior::create())->addChild(leaf(BEHAVIOR_CHASE, 0.1f));
    // Without a condition this leaf accepts whenever it is reached, so this helper belongs at the
    // end of build().
    addChild(leaf(BEHAVIOR_IDLE, 0.5f));
}
