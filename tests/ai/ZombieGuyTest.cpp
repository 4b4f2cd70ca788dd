// The zombie shrugs hits off: it only slides back, until the blow that kills it.
#include <gtest/gtest.h>

#include "ai/ZombieGuy.h"

#include "ai/EnemyFixture.h"

namespace {

using ZombieGuyTest = EnemyFixture;

// A row is one fresh zombie hit once. The untouched HP is 600, as the zero-damage row shows, and
// defense works as a percentage: 100 damage at defense 25 takes 75, so 525 remain.
TEST_F(ZombieGuyTest, SlidesBackWithoutStaggeringUntilItDies) {
    openStage();
    const struct {
        float damage;
        ink::Point knockBack;
        bool attackerFacesRight;
        int defense;
        int hpAfter;
        float slide;
        // What hit() returns. It follows the damage and not the movement: the last row slides 10
        // points and still reports false.
        bool landed;
    } cases[] = {
        {100, {10, 0}, false, 0, 500, -10, true},
        {100, {10, 0}, true, 0, 500, 10, true},
        {100, {10, 0.5f}, true, 0, 500, 15, true},  // a launch only slides it farther
        {100, {10, 0}, true, 25, 525, 10, true},
        {0, {10, 0}, true, 0, 600, 10, false},
    };
    for (const auto& [damage, knockBack, facesRight, defense, hpAfter, slide, landed] : cases) {
        SCOPED_TRACE(testing::Message() << damage << " damage, knock-back " << knockBack.x << "," << knockBack.y);
        ZombieGuy* zombie = spawn(ZombieGuy::create());
        zombie->setDefense(defense);
        EXPECT_EQ(zombie->hit(damage, knockBack, facesRight), landed);
        EXPECT_EQ(zombie->getHP(), hpAfter);
        // The slide takes time, so the position is read a quarter second later. Zombies start at x
        // 300; knock-back {10, 0.5} ends at 315, half as far again as the plain 10.
        play(0.25f);
        EXPECT_FLOAT_EQ(zombie->getObjPosition().x, 300 + slide);
        EXPECT_EQ(zombie->getStatus(), STATUS_STANDING);
        EXPECT_EQ(zombie->getCurrentAction()->name, "standing");
        EXPECT_EQ(zombie->getCurrentSpeed(), ink::Point()) << "never launched";
        retire(zombie);
    }
    EXPECT_TRUE(arrived<GameObject>().empty()) << "no juggle coins";
}

TEST_F(ZombieGuyTest, TheKillingBlowDropsItWithAScreamAndPaysTheHero) {
    openStage();
    ZombieGuy* zombie = spawn(ZombieGuy::create());
    zombie->setHP(50);
    // Read before the blow, so the reward is checked as a gain of 300 whatever the hero starts
    // with.
    const float experience = hero()->getExperience();

    EXPECT_TRUE(zombie->hit(100, {10, 0}, true));
    // The blow alone does not make it dead: it stays hurt and pending down while it falls, and
    // STATUS_DEAD is expected after the three seconds played below.
    EXPECT_EQ(zombie->getStatus(), STATUS_HURT);
    EXPECT_TRUE(zombie->isPendingDown());
    EXPECT_EQ(zombie->getCurrentAction()->name, "down");
    EXPECT_TRUE(queued("sound/scream.wav"));
    EXPECT_FLOAT_EQ(hero()->getExperience(), experience + 300);

    EXPECT_TRUE(zombie->hit(100, {10, 0}, true)) << "a dead zombie still flashes";
    // The second hit reports true as well, so the caller cannot tell it from a live hit by the
    // result. The reward must still be paid once.
    EXPECT_FLOAT_EQ(hero()->getExperience(), experience + 300);

    play(3);
    EXPECT_EQ(zombie->getStatus(), STATUS_DEAD);
    EXPECT_EQ(zombie->getParent(), nullptr);
    EXPECT_FALSE(arrived<GameObject>().empty()) << "its death drop";
}

TEST_F(ZombieGuyTest, GetsUpAtOnce) {
    openStage();
    ZombieGuy* zombie = spawn(ZombieGuy::create());
    // Both the status and the lying flag are set by hand, and no time is played after situp(), so
    // the call itself has to clear them without a get-up movement.
    zombie->setStatus(STATUS_HURT);
    zombie->setIsLying(true);
    zombie->situp();
    EXPECT_FALSE(zombie->isLying());
    EXPECT_EQ(zombie->getStatus(), STATUS_STANDING);
    EXPECT_EQ(zombie->getCurrentAction()->name, "standing");
}

}  // namespace
