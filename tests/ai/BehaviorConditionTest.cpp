/*
 * Pins down when each AI condition holds, mostly with tables of cases run through evaluate(). The
 * characters come from the fixture: addEnemy also puts them in allies_, and place and heroAhead
 * set them out along a line, so the tables can speak in plain points. Where a condition is created
 * once before its loop, the test also relies on evaluate() reading the characters anew at each
 * call.
 */
#include "ai/ChasingTargetCondition.h"
#include "ai/CheckAlliesHPCondition.h"
#include "ai/DuplicatePositionCondition.h"
#include "ai/FacingToEnemyCondition.h"
#include "ai/MinHPCondition.h"
#include "ai/RangeCondition.h"

#include "ai/BehaviorFixture.h"

namespace {

using BehaviorConditionTest = BehaviorFixture;

// The limit is location plus length: {10, 20} holds at 29.5, which is cut to 29, and fails at 30.
// {0, 0} has the limit 0, which no distance is below.
TEST_F(BehaviorConditionTest, RangeTestsOnlyTheUpperEndOfTheTruncatedDistance) {
    Character* enemy = addEnemy();
    const struct {
        Range range;
        float distance;
        bool holds;
    } cases[] = {
        {{0, 0}, 0, false},  // distances are never negative
        {{0, 0}, 50, false},
        {{0, 10}, 0, true},
        {{0, 10}, 9.9f, true},  // truncated to 9
        {{0, 10}, 10, false},
        {{10, 20}, 29.5f, true},
        {{10, 20}, 30, false},
        {{10, 20}, 5, true},  // below the location holds too
        {{200, 100000}, 50, true},
        {{200, 100000}, 100199, true},
        {{200, 100000}, 100200, false},
    };
    for (const auto& c : cases) {
        // The enemy still has its back edge at 0, as heroAhead requires; a distance of 10 puts the
        // hero's near edge at 40 + 10 = 50.
        heroAhead(c.distance);
        const RangeCondition* condition = RangeCondition::create(c.range, enemy, hero());
        EXPECT_EQ(condition->evaluate(), c.holds)
            << c.range.location << "+" << c.range.length << " at " << c.distance;
    }
}

TEST_F(BehaviorConditionTest, MinHPHoldsAtOrBelowTheThreshold) {
    Character* enemy = addEnemy();
    const struct {
        int hp;
        float threshold;
        bool holds;
    } cases[] = {{30, 30, true}, {31, 30, false}, {0, 30, true}, {-5, 0, true}, {30, 30.3f, true}, {31, 30.3f, false}};
    // The threshold is given at creation, so each row needs its own condition. A fraction is not
    // rounded up: 31 fails against 30.3.
    for (const auto& c : cases) {
        enemy->setHP(c.hp);
        EXPECT_EQ(MinHPCondition::create(c.threshold, enemy, hero())->evaluate(), c.holds)
            << c.hp << " against " << c.threshold;
    }
}

TEST_F(BehaviorConditionTest, AlliesHPHoldsForAHealthierAllyNearerToTheTarget) {
    Character* owner = addEnemy(10);
    Character* ally = addEnemy();
    place(owner, 0);
    heroAhead(100);
    // The 30 is a percentage of full hit points, here out of 100. The owner's front edge is at 40
    // and the hero's near edge at 140, a gap of 100; an ally at 50 has a gap of 50, one at -50 a
    // gap of 150.
    const CheckAlliesHPCondition* condition = CheckAlliesHPCondition::create(&allies_, 30, owner, hero());
    const struct {
        int hp;
        float x;
        bool holds;
    } cases[] = {
        {50, 50, true},    // healthy and nearer
        {50, -50, false},  // healthy but farther
        {50, 0, false},    // as near as the owner
        {30, 50, false},   // exactly 30 % is not above it
        {31, 50, true},
        {0, 50, false},
    };
    for (const auto& c : cases) {
        ally->setHP(c.hp);
        place(ally, c.x);
        EXPECT_EQ(condition->evaluate(), c.holds) << c.hp << " at " << c.x;
    }

    // The owner itself never counts, however healthy.
    owner->setHP(100);
    // The ally still has 0 hit points from the last row and now stands farther off, so only the
    // owner could make this true.
    place(ally, -50);
    EXPECT_FALSE(condition->evaluate());
}

TEST_F(BehaviorConditionTest, AlliesHPStopsAtAnEmptyEntry) {
    Character* owner = addEnemy(10);
    // The empty entry sits between the owner and a healthy, nearer ally, so a scan that ends there
    // never reaches the ally.
    allies_.emplace_back(nullptr);
    Character* ally = addEnemy();
    place(ally, 50);
    heroAhead(100);
    EXPECT_FALSE(CheckAlliesHPCondition::create(&allies_, 30, owner, hero())->evaluate());
    // Index 1 is the empty entry. With it gone the answer flips, which shows that nothing else
    // held the condition back.
    allies_.erase(allies_.begin() + 1);
    EXPECT_TRUE(CheckAlliesHPCondition::create(&allies_, 30, owner, hero())->evaluate());
}

// The eight rows are all combinations of the three flags. The enemy should turn when "hero on the
// right" equals "enemy faces left"; the hero goes away when "hero on the right" differs from "hero
// faces left".
TEST_F(BehaviorConditionTest, FacingAndChasingCompareWhereTheTargetIsWithWhichWayEachFaces) {
    Character* enemy = addEnemy();
    place(enemy, 200);
    const struct {
        bool heroOnTheRight;
        bool enemyFacesLeft;
        bool heroFacesLeft;
        bool enemyShouldTurn;  // FacingToEnemyCondition
        bool heroGoesAway;     // ChasingTargetCondition
    } cases[] = {
        {true, false, false, false, true},
        {true, false, true, false, false},
        {true, true, false, true, true},
        {true, true, true, true, false},
        {false, false, false, true, false},
        {false, false, true, true, true},
        {false, true, false, false, false},
        {false, true, true, false, true},
    };
    for (const auto& c : cases) {
        // The position is the back edge, which changes sides with the facing. Moving it by the
        // body width keeps the enemy on 200 to 240 either way, and the hero on 400 to 460 or 0 to
        // 60, so only the facing differs between rows.
        place(enemy, c.enemyFacesLeft ? 240 : 200, c.enemyFacesLeft);
        const float heroLeftEdge = c.heroOnTheRight ? 400 : 0;
        place(hero(), c.heroFacesLeft ? heroLeftEdge + kHeroWidth : heroLeftEdge, c.heroFacesLeft);
        SCOPED_TRACE(testing::Message() << "hero on the right " << c.heroOnTheRight << ", enemy faces left "
                                        << c.enemyFacesLeft << ", hero faces left " << c.heroFacesLeft);
        EXPECT_EQ(FacingToEnemyCondition::create(enemy, hero())->evaluate(), c.enemyShouldTurn);
        EXPECT_EQ(ChasingTargetCondition::create(enemy, hero())->evaluate(), c.heroGoesAway);
    }
}

TEST_F(BehaviorConditionTest, DuplicatePositionNeedsMoreThanNineTenthsOverlapSameStatusAndFacing) {
    Character* owner = addEnemy();
    Character* other = addEnemy();
    place(owner, 100);  // box 100 to 140; 0.9 of the width is 36
    const DuplicatePositionCondition* condition = DuplicatePositionCondition::create(&allies_, owner, hero());
    const struct {
        float x;
        bool facesLeft;
        int status;
        float y;
        bool holds;
    } cases[] = {
        {103, false, STATUS_STANDING, 0, true},  // 37 points of overlap
        {97, false, STATUS_STANDING, 0, true},
        {104, false, STATUS_STANDING, 0, false},  // exactly 36
        {103, false, STATUS_WALKING, 0, false},
        {143, true, STATUS_STANDING, 0, false},  // same spot, other way round
        {103, false, STATUS_STANDING, 200, false},  // above, not beside
    };
    for (const auto& c : cases) {
        // At 103 the other covers 103 to 143 and shares 37 points with the owner; at 104 it shares
        // 36, which is not more than 36. At 143 facing left it covers 103 to 143 again, so the
        // facing alone makes that row fail.
        place(other, c.x, c.facesLeft, c.y);
        other->setStatus(c.status);
        EXPECT_EQ(condition->evaluate(), c.holds) << c.x << " " << c.facesLeft << " " << c.status << " " << c.y;
    }
}

TEST_F(BehaviorConditionTest, DuplicatePositionHoldsForBothAndNeverForAnEnemyAlone) {
    Character* first = addEnemy();
    place(first, 100);
    // The list holds only the owner, which must not count as its own duplicate.
    EXPECT_FALSE(DuplicatePositionCondition::create(&allies_, first, hero())->evaluate());

    Character* second = addEnemy();
    place(second, 102);
    // The boxes share 38 of 40 points. Asking for both owners shows that the place in the list
    // does not matter.
    EXPECT_TRUE(DuplicatePositionCondition::create(&allies_, first, hero())->evaluate());
    EXPECT_TRUE(DuplicatePositionCondition::create(&allies_, second, hero())->evaluate());
}

}  // namespace
