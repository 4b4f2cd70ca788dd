/*
 * Tests how a behaviour tree decides: updateBehavior takes the current time, looks for a leaf
 * whose conditions hold and returns that leaf, or null. Time is a plain number handed in, so
 * durations and cool-downs need no clock. Tests steer the choice by flipping holds_ on a
 * SwitchCondition already in the tree, and read asked_ to see which branches were looked at. Tests
 * that need known draws seed the shared random generator, which the teardown gives back to the
 * system source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ai/ActionBehavior.h"
#include "ai/ProbabilityBehavior.h"
#include "ai/ProbabilitySelectorBehavior.h"
#include "ai/SelectorBehavior.h"
#include "ai/TimeLimitBehavior.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"

#include "ai/BehaviorFixture.h"

namespace {

// A condition the test sets, counting how often it is asked.
class SwitchCondition : public BehaviorCondition {
public:
    static SwitchCondition* create(bool holds) { return ink::createAutoreleased<SwitchCondition>(holds); }
    bool init(bool holds) {
        holds_ = holds;
        // No owner or target is needed, because evaluate() reads only the flag.
        return BehaviorCondition::init(nullptr, nullptr);
    }
    bool evaluate() const override {
        ++asked_;
        return holds_;
    }

    bool holds_ = true;
    // Mutable because evaluate() is const. A count that stays put proves the condition was
    // skipped.
    mutable int asked_ = 0;
};

// With the default duration of 0 a leaf never stands, so every update decides afresh. Tests that
// count draws or change conditions between updates rely on this.
ActionBehavior* leaf(BehaviorState state, float duration = 0) {
    ActionBehavior* node = ActionBehavior::create(state);
    node->setDuration(duration);
    return node;
}

// A leaf that refuses (or accepts) as its condition says.
ActionBehavior* switchedLeaf(SwitchCondition*& condition, bool holds, float duration = 0) {
    ActionBehavior* node = leaf(BEHAVIOR_IDLE, duration);
    // The test gets the same object that the node asks, so it can flip or count it after the tree
    // is built.
    condition = SwitchCondition::create(holds);
    node->addCondition(condition);
    return node;
}

class BehaviorNodeTest : public BehaviorFixture {
protected:
    void TearDown() override {
        // The generator is shared by the whole process, so a seed left in place would carry over
        // into later tests.
        ink::useSystemRandom();
        BehaviorFixture::TearDown();
    }
};

TEST_F(BehaviorNodeTest, ALeafTakesItselfWhileItsConditionsHoldAndStandsForItsDuration) {
    SwitchCondition* condition = nullptr;
    ActionBehavior* node = switchedLeaf(condition, true, 1.0f);
    EXPECT_EQ(node->updateBehavior(10), node);
    EXPECT_EQ(node->getStartTime(), 10);
    // The end is exclusive: started at 10 with duration 1, the leaf stands at 10.5 and no longer
    // at 11.
    EXPECT_TRUE(node->valid(10.5f));
    EXPECT_FALSE(node->valid(11));

    // A refusal leaves the start time at 10, so a failed attempt does not make the old choice
    // stand longer.
    condition->holds_ = false;
    EXPECT_EQ(node->updateBehavior(12), nullptr);
    EXPECT_EQ(node->getStartTime(), 10);

    EXPECT_FALSE(leaf(BEHAVIOR_ATTACK)->valid(0));  // duration 0: decided again every time
}

TEST_F(BehaviorNodeTest, ConditionsAreAskedInOrderUntilOneFails) {
    ActionBehavior* node = leaf(BEHAVIOR_IDLE);
    // A node without conditions is free to be taken.
    EXPECT_TRUE(node->checkConditions());
    SwitchCondition* first = SwitchCondition::create(true);
    SwitchCondition* failing = SwitchCondition::create(false);
    SwitchCondition* last = SwitchCondition::create(true);
    for (BehaviorCondition* condition : {static_cast<BehaviorCondition*>(first), static_cast<BehaviorCondition*>(failing),
                                         static_cast<BehaviorCondition*>(last)})
        node->addCondition(condition);
    // The second condition fails, so the third is not asked: all must hold, and the first failure
    // settles it.
    EXPECT_FALSE(node->checkConditions());
    EXPECT_EQ(first->asked_, 1);
    EXPECT_EQ(failing->asked_, 1);
    EXPECT_EQ(last->asked_, 0);
}

TEST_F(BehaviorNodeTest, MovingLeavesHeadForOrAwayFromTheTarget) {
    Character* enemy = addEnemy();
    place(enemy, 200);
    const struct {
        BehaviorState state;
        bool heroOnTheRight;
        short direction;
    } cases[] = {
        {BEHAVIOR_APPROACH, true, DIRECTION_RIGHT}, {BEHAVIOR_APPROACH, false, DIRECTION_LEFT},
        {BEHAVIOR_CHASE, true, DIRECTION_RIGHT},    {BEHAVIOR_CHASE, false, DIRECTION_LEFT},
        {BEHAVIOR_RETREAT, true, DIRECTION_LEFT},   {BEHAVIOR_RETREAT, false, DIRECTION_RIGHT},
        {BEHAVIOR_ATTACK, true, 0},                 {BEHAVIOR_FACE_TARGET, false, 0},
    };
    for (const auto& c : cases) {
        place(hero(), c.heroOnTheRight ? 400 : 0);
        // A new leaf for each row, so a direction of 0 cannot be a leftover from the row before.
        // The references must be set before the update, since the direction comes from where the
        // owner and target stand.
        ActionBehavior* node = leaf(c.state);
        node->setReferences(enemy, hero(), &allies_);
        ASSERT_EQ(node->updateBehavior(1), node);
        EXPECT_EQ(node->getDirection(), c.direction) << c.state << " " << c.heroOnTheRight;
    }
}

// The tree is built from the top down: each parent already has the references when its child is
// added. The last leaf sits inside a TimeLimitBehavior, so the wrapper has to pass them on as
// well.
TEST_F(BehaviorNodeTest, AddingAChildHandsItTheReferences) {
    Character* enemy = addEnemy();
    SelectorBehavior* root = SelectorBehavior::create();
    root->setReferences(enemy, hero(), &allies_);
    SelectorBehavior* band = SelectorBehavior::create();
    root->addChild(band);
    ProbabilitySelectorBehavior* chance = ProbabilitySelectorBehavior::create();
    band->addChild(chance);
    ActionBehavior* weighted = leaf(BEHAVIOR_APPROACH);
    chance->addChild(weighted, 3);
    ActionBehavior* cooled = leaf(BEHAVIOR_CHASE);
    band->addChild(TimeLimitBehavior::create(cooled, 2));

    for (const Behavior* node : {static_cast<Behavior*>(band), static_cast<Behavior*>(chance),
                                 static_cast<Behavior*>(weighted), static_cast<Behavior*>(cooled)}) {
        EXPECT_EQ(node->getOwner(), enemy);
        EXPECT_EQ(node->getTarget(), hero());
        EXPECT_EQ(node->getAllies(), &allies_);
    }
}

TEST_F(BehaviorNodeTest, ASelectorTakesTheFirstChildThatGivesALeaf) {
    SelectorBehavior* root = SelectorBehavior::create();
    SwitchCondition *first = nullptr, *second = nullptr, *third = nullptr;
    ActionBehavior* a = switchedLeaf(first, false);
    ActionBehavior* b = switchedLeaf(second, true);
    ActionBehavior* c = switchedLeaf(third, true);
    for (Behavior* child : {a, b, c}) root->addChild(child);

    EXPECT_EQ(root->updateBehavior(1), b);
    EXPECT_EQ(root->getCurrent(), b);
    // The second child gave a leaf, so the third was not even asked.
    EXPECT_EQ(third->asked_, 0);

    second->holds_ = false;
    third->holds_ = false;
    // When no child gives a leaf, the previous choice is cleared too and does not linger as
    // current.
    EXPECT_EQ(root->updateBehavior(2), nullptr);
    EXPECT_EQ(root->getCurrent(), nullptr);
}

// Leaf b is taken at 1 and stands until 2. At 1.5 it is returned without a new look at the
// children, so the first condition's count stays at 1 from the opening pass; at 2 the children are
// asked again from the front and a wins.
TEST_F(BehaviorNodeTest, ADecisionStandsUntilItsLeafExpiresOrTheTreeIsReset) {
    SelectorBehavior* root = SelectorBehavior::create();
    SwitchCondition *first = nullptr, *second = nullptr;
    ActionBehavior* a = switchedLeaf(first, false, 1.0f);
    ActionBehavior* b = switchedLeaf(second, true, 1.0f);
    root->addChild(a);
    root->addChild(b);
    ASSERT_EQ(root->updateBehavior(1), b);

    first->holds_ = true;  // the better choice is not looked at while b stands
    EXPECT_EQ(root->updateBehavior(1.5f), b);
    EXPECT_EQ(first->asked_, 1);
    EXPECT_EQ(root->updateBehavior(2), a);

    // Leaf a was taken at 2 and would stand until 3. The reset drops it, so the update at 2.5
    // decides anew and finds b.
    root->reset();
    EXPECT_EQ(root->getCurrent(), nullptr);
    first->holds_ = false;
    EXPECT_EQ(root->updateBehavior(2.5f), b);
}

TEST_F(BehaviorNodeTest, ASelectorsOwnConditionsGateItsChildren) {
    SelectorBehavior* root = SelectorBehavior::create();
    SwitchCondition* gate = SwitchCondition::create(false);
    root->addCondition(gate);
    root->addChild(leaf(BEHAVIOR_IDLE));
    // The child would accept, so the null comes from the selector's own condition.
    EXPECT_EQ(root->updateBehavior(1), nullptr);
    gate->holds_ = true;
    EXPECT_NE(root->updateBehavior(1), nullptr);
}

TEST_F(BehaviorNodeTest, AProbabilitySelectorGivesEachChildASliceOfTheWeights) {
    ProbabilitySelectorBehavior* chance = ProbabilitySelectorBehavior::create();
    ActionBehavior* a = leaf(BEHAVIOR_APPROACH);
    ActionBehavior* b = leaf(BEHAVIOR_IDLE);
    ActionBehavior* c = leaf(BEHAVIOR_ATTACK);
    chance->addChild(a, 100);
    chance->addChild(b, 1);
    // Without a weight a child counts as 1, which makes the total 100 + 1 + 1 = 102.
    chance->addChild(c);
    EXPECT_EQ(chance->getTotalWeight(), 102);

    const struct {
        // Each slice starts at the sum of the weights before it: 0, then 100, then 101.
        Behavior* inner;
        Range slice;
    } expected[] = {{a, {0, 100}}, {b, {100, 1}}, {c, {101, 1}}};
    ASSERT_EQ(chance->getChildren().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The selector stores a wrapper around each child, not the child itself, hence the cast
        // before the inner node can be compared.
        auto* wrapper = dynamic_cast<ProbabilityBehavior*>(chance->getChildren()[i].get());
        ASSERT_NE(wrapper, nullptr);
        EXPECT_EQ(wrapper->getInner(), expected[i].inner);
        EXPECT_EQ(wrapper->getChanceRange(), expected[i].slice);
    }
}

// The drawn child is asked first, then every later child; earlier children never are.
TEST_F(BehaviorNodeTest, ARefusedDrawFallsToTheLaterChildrenOnly) {
    const std::vector<std::vector<bool>> patterns = {
        {true, true, true}, {true, false, true}, {false, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& accepts : patterns) {
        ProbabilitySelectorBehavior* chance = ProbabilitySelectorBehavior::create();
        std::vector<ActionBehavior*> children;
        for (const bool accepting : accepts) {
            SwitchCondition* condition = nullptr;
            children.push_back(switchedLeaf(condition, accepting));
            chance->addChild(children.back(), 2);
        }
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            ink::seedRandom(seed);
            // Works out the selector's draw beforehand. Three children of weight 2 make a total of
            // 6, so a remainder of 0 or 1 means the first child, 2 or 3 the second, 4 or 5 the
            // third.
            const auto drawn = static_cast<std::size_t>(ink::randomU32() % 6 / 2);
            Behavior* expected = nullptr;
            // Stays null when the drawn child and all after it refuse: in the last pattern, a draw
            // of the third child gives nothing although the second would accept.
            for (std::size_t i = drawn; i < accepts.size() && !expected; ++i)
                if (accepts[i]) expected = children[i];

            // Seeding again makes the selector draw the very number the prediction used.
            ink::seedRandom(seed);
            EXPECT_EQ(chance->updateBehavior(static_cast<float>(seed)), expected) << "seed " << seed;
            EXPECT_EQ(chance->getCurrent(), expected);
        }
        // Releases this pattern's nodes before the next tree is built. The hero outlives the drain
        // because the fixture holds it in a RefPtr.
        ink::AutoreleasePool::shared().drain();
    }
}

TEST_F(BehaviorNodeTest, WeightsOneHundredToOnePickTheSecondAboutOnceInAHundredAndOne) {
    ProbabilitySelectorBehavior* chance = ProbabilitySelectorBehavior::create();
    SwitchCondition* firstAccepts = nullptr;
    ActionBehavior* often = switchedLeaf(firstAccepts, true);
    ActionBehavior* rarely = leaf(BEHAVIOR_IDLE);
    chance->addChild(often, 100);
    chance->addChild(rarely, 1);

    // A fixed seed makes the count repeatable. The second child owns 1 part in 101, so 10100 draws
    // should give about 100; the bounds of 60 and 150 leave room for chance.
    ink::seedRandom(2024);
    int rare = 0;
    for (int i = 0; i < 10100; ++i)
        if (chance->updateBehavior(static_cast<float>(i)) == rarely) ++rare;
    EXPECT_GT(rare, 60);
    EXPECT_LT(rare, 150);

    // Now the second child comes out whatever is drawn: either directly, or because the refused
    // first child falls through to it.
    firstAccepts->holds_ = false;
    EXPECT_EQ(chance->updateBehavior(20000), rarely);
}

TEST_F(BehaviorNodeTest, AProbabilitySelectorKeepsItsStandingChoiceWithoutDrawing) {
    ProbabilitySelectorBehavior* chance = ProbabilitySelectorBehavior::create();
    chance->addChild(leaf(BEHAVIOR_IDLE, 1.0f), 1);
    chance->addChild(leaf(BEHAVIOR_ATTACK, 1.0f), 1);
    Behavior* first = chance->updateBehavior(1);
    ASSERT_NE(first, nullptr);
    // The choice made at 1 stands until 2. Stopping below 1.95 keeps the summed steps of 0.1 clear
    // of that end despite rounding. With equal weights, drawing again at each of the nine steps
    // would very likely show the other child.
    for (float now = 1.1f; now < 1.95f; now += 0.1f) EXPECT_EQ(chance->updateBehavior(now), first);
}

TEST_F(BehaviorNodeTest, AProbabilitySelectorWithoutWeightsGivesNone) {
    // Both cases have a total weight of 0, one with no children and one with a child of weight 0,
    // so there is no slice to draw from.
    EXPECT_EQ(ProbabilitySelectorBehavior::create()->updateBehavior(1), nullptr);
    ProbabilitySelectorBehavior* zero = ProbabilitySelectorBehavior::create();
    zero->addChild(leaf(BEHAVIOR_IDLE), 0);
    EXPECT_EQ(zero->updateBehavior(1), nullptr);
}

TEST_F(BehaviorNodeTest, ATimeLimitedAttackIsRefusedUntilItsCoolDownEnds) {
    SelectorBehavior* root = SelectorBehavior::create();
    ActionBehavior* attack = leaf(BEHAVIOR_ATTACK);
    ActionBehavior* idle = leaf(BEHAVIOR_IDLE);
    root->addChild(TimeLimitBehavior::create(attack, 2));
    root->addChild(idle);

    EXPECT_EQ(root->updateBehavior(0.5f), attack);  // never chosen: no cool-down yet
    // Chosen at 10 with a cool-down of 2, the attack is refused at 10.5 and 11.99 and allowed
    // again at exactly 12. Its duration is 0, so it is the cool-down that lets idle through, not a
    // standing choice.
    EXPECT_EQ(root->updateBehavior(10), attack);
    EXPECT_EQ(root->updateBehavior(10.5f), idle);
    EXPECT_EQ(root->updateBehavior(11.99f), idle);
    EXPECT_EQ(root->updateBehavior(12), attack);
}

TEST_F(BehaviorNodeTest, ATimeLimitStandsAsLongAsItsInnerLeaf) {
    ActionBehavior* approach = leaf(BEHAVIOR_APPROACH, 0.5f);
    TimeLimitBehavior* limited = TimeLimitBehavior::create(approach, 2);
    // A wrapper without an inner node is not created at all; the caller gets null.
    EXPECT_EQ(TimeLimitBehavior::create(nullptr, 2), nullptr);
    EXPECT_EQ(ProbabilityBehavior::create(nullptr, Range{0, 1}), nullptr);

    // The inner leaf gets the references too, so a moving leaf can sit behind a cool-down.
    Character* enemy = addEnemy();
    place(hero(), 300);
    SelectorBehavior* root = SelectorBehavior::create();
    root->setReferences(enemy, hero(), &allies_);
    root->addChild(limited);
    // The tree returns the inner leaf, not the wrapper around it.
    ASSERT_EQ(root->updateBehavior(1), approach);
    EXPECT_EQ(approach->getDirection(), DIRECTION_RIGHT);
    // The wrapper follows its inner leaf, taken at 1 for 0.5, so it ends at 1.5; the cool-down of
    // 2 does not lengthen it.
    EXPECT_TRUE(limited->valid(1.4f));
    EXPECT_FALSE(limited->valid(1.5f));
}

}  // namespace
