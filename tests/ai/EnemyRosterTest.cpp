// The five regular enemies as their factories build them.
#include <gtest/gtest.h>

#include <functional>

#include "ai/FlameThrower.h"
#include "ai/PipeGuy.h"
#include "ai/QuickGuy.h"
#include "ai/WeakGuy.h"
#include "ai/ZombieGuy.h"

#include "ai/EnemyFixture.h"

namespace {

using EnemyRosterTest = EnemyFixture;

TEST_F(EnemyRosterTest, EachKindIsBuiltWithItsStatistics) {
    openStage();
    // The factories return different enemy types, but each result converts to Enemy*, so one
    // column of std::function<Enemy*()> can hold them all.
    const struct {
        std::function<Enemy*()> make;
        EnemyStats stats;
    } kinds[] = {
        {WeakGuy::create,  // its tint cycles: tested on its own
         {"weakGuy_standing0.png", "weakGuyMovements.xml", "weakGuyCombinations.xml", 120, 150, 10, 1.0f, 50, false, 0,
          std::nullopt}},
        {PipeGuy::create,
         {"pipeGuy_standing0.png", "pipeGuyMovements.xml", "pipeGuyCombinations.xml", 120, 130, 20, 2.0f, 80, true, 40,
          ink::colors::white}},
        {QuickGuy::create,
         {"quickGuy_standing0.png", "quickGuyMovements.xml", "quickGuyCombinations.xml", 250, 200, 30, 0.8f, 100, false,
          0, ink::Color3B{238, 210, 49}}},
        {ZombieGuy::create,
         {"zombieGuy_standing0.png", "zombieGuyMovements.xml", "zombieGuyCombinations.xml", 50, 600, 100, 1.0f, 300,
          false, 0, ink::Color3B{109, 145, 101}}},
        {FlameThrower::create,
         {"flameThrower_standing0.png", "flameThrowerMovements.xml", "flameThrowerCombinations.xml", 120, 180, 50, 1.0f,
          200, false, 0, ink::colors::white}},
    };
    for (const auto& [make, stats] : kinds) {
        // Names the enemy by its first frame in a failure message, since the loop shares its
        // assertions among the five kinds.
        SCOPED_TRACE(stats.defaultFrame);
        Enemy* enemy = make();
        ASSERT_NE(enemy, nullptr);
        expectBuiltAs(*enemy, stats);
        EXPECT_EQ(enemy->getBehavior(), nullptr) << "the tree waits for the stage's scaling";
        // Target and allies have to be set before initAI, because the tree is given its references
        // while it is built. Set afterwards, the check on getTarget() below would not see the
        // hero.
        enemy->setTarget(hero());
        enemy->setAllies(&stage_.enemies);
        enemy->initAI();
        ASSERT_NE(enemy->getBehavior(), nullptr);
        EXPECT_EQ(enemy->getBehavior()->getOwner(), enemy);
        EXPECT_EQ(enemy->getBehavior()->getTarget(), hero());
    }
}

TEST_F(EnemyRosterTest, WithoutItsSheetAnEnemyIsNotBuilt) {
    // No stage, so no enemy sheet in the frame cache.
    EXPECT_EQ(WeakGuy::create(), nullptr);
    EXPECT_EQ(ZombieGuy::create(), nullptr);
}

TEST_F(EnemyRosterTest, WeakGuysTakeTurnsWithThreeTintsAndNone) {
    openStage();
    // The empty entry stands for a turn without a tint. It is compared as white, the colour such a
    // weak guy shows.
    const std::optional<ink::Color3B> cycle[] = {ink::Color3B{102, 52, 52}, ink::Color3B{52, 52, 102},
                                                 ink::Color3B{52, 102, 52}, std::nullopt};
    std::vector<ink::Color3B> worn;
    // Nine weak guys make two full turns of four and one more, so the step from the last entry
    // back to the first is seen wherever the turn starts.
    for (int i = 0; i < 9; ++i) {
        WeakGuy* guy = WeakGuy::create();
        ASSERT_NE(guy, nullptr);
        EXPECT_EQ(guy->getColor(), guy->getDefaultColor());
        worn.push_back(guy->getColor());
    }
    // The turn is shared by the whole process, so earlier weak guys decide where it starts.
    std::size_t start = 0;
    while (start < 4 && worn[0] != cycle[start].value_or(ink::colors::white)) ++start;
    // A start of 4 means that the first colour is not in the cycle. The modulo below would take it
    // for 0 and report misleading mismatches.
    ASSERT_LT(start, 4u);
    // If the first guy wears {52, 52, 102}, start is 1, and the fourth, with i = 3, must wear
    // entry (1 + 3) % 4 = 0, which is {102, 52, 52}.
    for (std::size_t i = 0; i < worn.size(); ++i)
        EXPECT_EQ(worn[i], cycle[(start + i) % 4].value_or(ink::colors::white)) << "weak guy " << i;
}

}  // namespace
