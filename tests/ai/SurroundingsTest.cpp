#include "ai/Surroundings.h"

#include "ai/BehaviorFixture.h"
#include "ai/FacingToEnemyCondition.h"
#include "engine/sprites/SpriteFrame.h"

namespace {

using SurroundingsTest = BehaviorFixture;

TEST_F(SurroundingsTest, TheTargetIsOnTheRightWhenItsBoundStartsRightOfTheOwnersBox) {
    Character* enemy = addEnemy();
    place(enemy, 100);
    // The left edges are compared, and equal edges do not count as right. A hero at 161 facing
    // left starts at 161 - 60 = 101, just right of 100; at 160 he starts at 100 and is not on the
    // right.
    const struct {
        float heroX;
        bool heroFacesLeft;
        bool onTheRight;
    } cases[] = {
        {101, false, true}, {100, false, false}, {40, false, false},
        {161, true, true},  {160, true, false},  {300, true, true},
    };
    for (const auto& c : cases) {
        place(hero(), c.heroX, c.heroFacesLeft);
        EXPECT_EQ(isTargetOnTheRight(hero(), enemy), c.onTheRight) << c.heroX << " " << c.heroFacesLeft;
    }
}

// A walking or striking frame is often wider than the body: a turn keeps the body in place but
// moves the drawn box by the difference. A target whose bound starts inside that difference
// must stay on one side, or the enemy facing it turns on the spot every frame.
TEST_F(SurroundingsTest, AnEnemyShowingAFrameWiderThanItsBodyTurnsToATargetOnceAndStays) {
    Character* enemy = addEnemy();
    ink::Texture2D* texture = enemy->getDefaultSpriteFrame()->getTexture();
    enemy->setDisplayFrame(ink::SpriteFrame::create(texture, ink::Rect(0, 0, kEnemyWidth + 14, kHeight)));
    place(enemy, 100);  // body 100 to 140; drawn 100 to 154, and 86 to 140 once turned
    place(hero(), 90);  // the hero's bound starts between the two drawn left edges
    int turns = 0;
    for (int frame = 0; frame < 4; ++frame) {
        if (!FacingToEnemyCondition::create(enemy, hero())->evaluate()) continue;
        enemy->changeDirection(isTargetOnTheRight(hero(), enemy) ? DIRECTION_RIGHT : DIRECTION_LEFT);
        ++turns;
    }
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(enemy->isFacingLeft()) << "the hero's bound starts left of the enemy's body";
}

// The hero is wider than the enemy, so mixing up the two widths shows.
TEST_F(SurroundingsTest, DistanceIsTheGapBetweenTheEdgesWhicheverWayEachFaces) {
    Character* enemy = addEnemy();
    // All four pairs of facings are tried on both sides, and each leaves a gap of 60: 100 - 40
    // with the hero on the right, 120 - 60 with him on the left.
    const struct {
        float enemyX;
        bool enemyFacesLeft;
        float heroX;
        bool heroFacesLeft;
    } cases[] = {
        // The hero on the right; the enemy's box spans 0 to 40, the hero's 100 to 160.
        {0, false, 100, false},
        {0, false, 160, true},
        {40, true, 100, false},
        {40, true, 160, true},
        // The hero on the left: its box spans 0 to 60, the enemy's 120 to 160.
        {120, false, 0, false},
        {120, false, 60, true},
        {160, true, 0, false},
        {160, true, 60, true},
    };
    for (const auto& c : cases) {
        place(enemy, c.enemyX, c.enemyFacesLeft);
        place(hero(), c.heroX, c.heroFacesLeft);
        EXPECT_FLOAT_EQ(getDistanceX(hero(), enemy), 60) << c.enemyX << " " << c.enemyFacesLeft << " "
                                                         << c.heroX << " " << c.heroFacesLeft;
    }
}

TEST_F(SurroundingsTest, TouchingOrOverlappingBoxesAreNoDistance) {
    Character* enemy = addEnemy();
    // The enemy spans 0 to 40. At 40 and at -60 the boxes just touch, in between they overlap, and
    // the result must not turn negative.
    for (const float heroX : {40.0f, 20.0f, 0.0f, -60.0f}) {
        place(hero(), heroX);
        EXPECT_EQ(getDistanceX(hero(), enemy), 0) << heroX;
    }
    place(hero(), -61);
    EXPECT_FLOAT_EQ(getDistanceX(hero(), enemy), 1);
}

TEST_F(SurroundingsTest, TheAllyWalkStopsAtAnEmptyEntryAndPassesOverOtherObjects) {
    Character* first = addEnemy(10);
    allies_.emplace_back(GameObject::create());
    Character* third = addEnemy(30);
    // Makes a condition with a strict comparison: an ally with 10 points fails healthierThan(10),
    // so the walk goes past the plain object to the third entry.
    const auto healthierThan = [](int hp) { return [hp](Character& ally) { return ally.getHP() > hp; }; };

    EXPECT_EQ(findAlly(&allies_, healthierThan(0)), first);
    EXPECT_EQ(findAlly(&allies_, healthierThan(10)), third);
    EXPECT_EQ(findAlly(&allies_, healthierThan(30)), nullptr);
    EXPECT_EQ(findAlly(nullptr, healthierThan(0)), nullptr);

    // The empty entry now stands before the ally with 30 points. The query that found it above
    // gives null, because the walk ends there.
    allies_.insert(allies_.begin() + 1, nullptr);
    EXPECT_EQ(findAlly(&allies_, healthierThan(10)), nullptr);
}

}  // namespace
