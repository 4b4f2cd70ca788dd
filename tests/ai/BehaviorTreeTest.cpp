// A whole tree in the shape the enemies use, asked once per frame as an enemy asks it.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ActionBehavior.h"
#include "ai/ChasingTargetCondition.h"
#include "ai/DuplicatePositionCondition.h"
#include "ai/FacingToEnemyCondition.h"
#include "ai/ProbabilitySelectorBehavior.h"
#include "ai/RangeCondition.h"
#include "ai/SelectorBehavior.h"
#include "ai/TimeLimitBehavior.h"
#include "engine/core/Random.h"

#include "ai/BehaviorFixture.h"

namespace {

// One leaf coming into force: when it started, what it does and which way it heads. The defaulted
// comparison is exact, on the float as well, so two whole fights can be compared as vectors.
struct Decision {
    float at;
    BehaviorState state;
    short direction;
    bool operator==(const Decision&) const = default;
};

class BehaviorTreeTest : public BehaviorFixture {
protected:
    // A power of two, so times such as 1 + 63/64 are exact in a float and adding up frames gathers
    // no rounding error. The frame counts expected below rest on that: one second is exactly 64
    // passes.
    static constexpr float kFrame = 1.0f / 64;

    void TearDown() override {
        // The generator is shared by the whole program, so a seed left in place would carry over
        // into later tests.
        ink::useSystemRandom();
        BehaviorFixture::TearDown();
    }

    static ActionBehavior* leaf(BehaviorState state, float duration = 0) {
        ActionBehavior* node = ActionBehavior::create(state);
        node->setDuration(duration);
        return node;
    }

    // Bands of distance: back off inside 10, fight inside 20, close in inside 200, chase beyond.
    SelectorBehavior* buildTree(Character* enemy) {
        Character* target = hero();
        SelectorBehavior* root = SelectorBehavior::create();
        // Only the root is handed the enemy, target and allies here; the composites and leaves are
        // added without them, while each condition takes its own as arguments.
        root->setReferences(enemy, target, &allies_);

        ProbabilitySelectorBehavior* crowded = ProbabilitySelectorBehavior::create();
        crowded->addCondition(DuplicatePositionCondition::create(&allies_, enemy, target));
        // The order of the root's children is their priority. Crowding is asked before the
        // distance bands, and nearer bands before farther ones, because the first child that
        // yields a decision ends the search.
        root->addChild(crowded);
        crowded->addChild(leaf(BEHAVIOR_APPROACH, 0.1f), 50);
        crowded->addChild(leaf(BEHAVIOR_IDLE, 1.0f), 50);

        ActionBehavior* retreat = leaf(BEHAVIOR_RETREAT, 0.2f);
        retreat->addCondition(RangeCondition::create({0, 10}, enemy, target));
        root->addChild(retreat);

        SelectorBehavior* fight = SelectorBehavior::create();
        fight->addCondition(RangeCondition::create({10, 10}, enemy, target));
        root->addChild(fight);
        ActionBehavior* turn = leaf(BEHAVIOR_FACE_TARGET);
        turn->addCondition(FacingToEnemyCondition::create(enemy, target));
        fight->addChild(turn);
        ProbabilitySelectorBehavior* attackOrWait = ProbabilitySelectorBehavior::create();
        fight->addChild(attackOrWait);
        attackOrWait->addChild(leaf(BEHAVIOR_IDLE, 1.0f), 50);
        // While the two seconds run, a draw that lands here yields nothing and is not turned into
        // the idle beside it. The fight selector then comes up empty and the root goes on to
        // closeIn.
        attackOrWait->addChild(TimeLimitBehavior::create(leaf(BEHAVIOR_ATTACK), 2), 50);

        SelectorBehavior* closeIn = SelectorBehavior::create();
        closeIn->addCondition(RangeCondition::create({20, 180}, enemy, target));
        root->addChild(closeIn);
        ActionBehavior* chase = leaf(BEHAVIOR_CHASE, 0.1f);
        chase->addCondition(ChasingTargetCondition::create(enemy, target));
        closeIn->addChild(chase);
        ProbabilitySelectorBehavior* approachOrWait = ProbabilitySelectorBehavior::create();
        closeIn->addChild(approachOrWait);
        // Weights are shares, not percentages: 100 against 1 leaves the pause about one draw in
        // 101.
        approachOrWait->addChild(leaf(BEHAVIOR_APPROACH, 0.1f), 100);
        approachOrWait->addChild(leaf(BEHAVIOR_IDLE, 0.5f), 1);

        SelectorBehavior* far = SelectorBehavior::create();
        far->addCondition(RangeCondition::create({200, 100000}, enemy, target));
        root->addChild(far);
        far->addChild(leaf(BEHAVIOR_CHASE, 0.1f));

        // Has no condition, so the root still finds something to do when none of the bands gives a
        // decision; decide() counts an empty answer as a failure.
        root->addChild(leaf(BEHAVIOR_IDLE, 0.5f));
        return root;
    }

    // Asks the tree every frame from `start` for `seconds`; lists each fresh decision.
    static std::vector<Decision> decide(Behavior* root, float start, float seconds) {
        std::vector<Decision> decisions;
        // The end is excluded: passing kFrame as `seconds` asks exactly once, at `start`.
        for (float now = start; now < start + seconds; now += kFrame) {
            root->updateBehavior(now);
            const Behavior* chosen = root->getCurrent();
            if (!chosen) {
                // A non-fatal failure, since ASSERT macros cannot be used in a function that
                // returns a value. The break keeps the null leaf from being read below.
                ADD_FAILURE() << "no decision at " << now;
                break;
            }
            // A leaf that still stands keeps its earlier start time, so only the frame that
            // started it is listed. The same state chosen again counts as a new decision.
            if (chosen->getStartTime() == now) decisions.push_back({now, chosen->getState(), chosen->getDirection()});
        }
        return decisions;
    }
};

TEST_F(BehaviorTreeTest, AFarTargetIsChasedWithADecisionEveryTenthOfASecond) {
    Character* enemy = addEnemy();
    SelectorBehavior* root = buildTree(enemy);
    heroAhead(300, true);
    const std::vector<Decision> decisions = decide(root, 1, 1);
    // 0.1 s is 6.4 frames, so a chase is renewed on the seventh. Starts fall on frames 0, 7, ...
    // 63 of the 64, which makes ten.
    ASSERT_EQ(decisions.size(), 10u);  // each stands 7 frames of 1/64 s
    for (std::size_t i = 0; i < decisions.size(); ++i) {
        EXPECT_EQ(decisions[i].state, BEHAVIOR_CHASE);
        EXPECT_EQ(decisions[i].direction, DIRECTION_RIGHT);
        if (i > 0) {
            EXPECT_FLOAT_EQ(decisions[i].at - decisions[i - 1].at, 7 * kFrame);
        }
    }

    // The target walks round to the other side: the next decision heads there.
    place(hero(), -400, true);
    // The last chase began at 1 + 63/64 and stands until 2 + 6/64, so the window has to reach past
    // that frame to see the new direction.
    const std::vector<Decision> after = decide(root, 2, 0.2f);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.back().direction, DIRECTION_LEFT);
}

TEST_F(BehaviorTreeTest, InReachItTurnsFirstThenAttacksAtMostOnceInTwoSeconds) {
    Character* enemy = addEnemy();
    place(enemy, kEnemyWidth, true);  // its back to the hero
    SelectorBehavior* root = buildTree(enemy);
    heroAhead(15, true);
    ink::seedRandom(7);
    ASSERT_EQ(decide(root, 1, kFrame).front().state, BEHAVIOR_FACE_TARGET);

    place(enemy, 0);
    const std::vector<Decision> decisions = decide(root, 2, 12);
    // Far enough back that the first attack, at 2 s or later, passes the two-second check.
    float lastAttack = -10;
    int attacks = 0, pauses = 0;
    for (const Decision& d : decisions) {
        switch (d.state) {
        case BEHAVIOR_ATTACK:
            EXPECT_GE(d.at - lastAttack, 2.0f) << d.at;
            lastAttack = d.at;
            ++attacks;
            break;
        case BEHAVIOR_IDLE:
            ++pauses;
            break;
        case BEHAVIOR_APPROACH:  // a draw for the cooling attack falls through to closing in
            EXPECT_LT(d.at - lastAttack, 2.0f) << d.at;
            break;
        default:
            ADD_FAILURE() << "state " << d.state << " at " << d.at;
        }
    }
    EXPECT_GE(attacks, 3);
    EXPECT_GE(pauses, 2);

    // The same seed makes the same fight.
    ink::seedRandom(7);
    SelectorBehavior* again = buildTree(enemy);
    // A new tree carries no cool-down or start time over. The first run was seeded before the
    // turning frame, so equality also needs that frame to use up no random number.
    EXPECT_EQ(decide(again, 2, 12), decisions);
}

TEST_F(BehaviorTreeTest, TooCloseItBacksAwayAndStackedEnemiesSpreadOut) {
    Character* enemy = addEnemy();
    SelectorBehavior* root = buildTree(enemy);
    heroAhead(5, true);
    std::vector<Decision> decisions = decide(root, 1, kFrame);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0].state, BEHAVIOR_RETREAT);
    EXPECT_EQ(decisions[0].direction, DIRECTION_LEFT);

    // One unit from the first enemy, which makes the crowded branch apply. It outranks the retreat
    // although the hero is still only 5 away.
    place(addEnemy(), 1);
    root->reset();
    ink::seedRandom(3);
    for (const Decision& d : decide(root, 2, 5))
        EXPECT_TRUE(d.state == BEHAVIOR_APPROACH || d.state == BEHAVIOR_IDLE) << d.state << " at " << d.at;
}

}  // namespace
