// The fire power-up: taken by the hero only, merged into the one held, timed on the hero's
// clock, and the strength of the flames it hands out.
#include <gtest/gtest.h>

#include "items/FirePowerUp.h"
#include "items/FlameEffect.h"
#include "items/ItemsFixture.h"

namespace {

using PowerUpTest = ItemsFixture;

TEST_F(PowerUpTest, TheHeroTakesItIntoItsPowerUps) {
    FirePowerUp* fire = put(FirePowerUp::create());
    EXPECT_TRUE(fire->getHasAdditionalEffect());
    EXPECT_FLOAT_EQ(fire->getDuration(), 20);
    EXPECT_FALSE(fire->isActive());

    fire->processItemWithCharacter(hero());

    ASSERT_EQ(hero()->getPowerUps().size(), 1u);
    // The hero holds the very object that lay on the stage, not a copy, so its settings go along
    // with it.
    EXPECT_EQ(hero()->getPowerUps().front().get(), fire);
    EXPECT_EQ(fire->getOwner(), hero());
    EXPECT_FALSE(onStage(fire));
    EXPECT_TRUE(soundQueued("sound/hpUp.wav"));
    // Off the stage its own timer no longer runs: it lasts as long as the hero's list keeps it.
    EXPECT_EQ(fire->getNumberOfRunningActions(), 0u);
}

TEST_F(PowerUpTest, NoOneButTheHeroTakesIt) {
    FirePowerUp* fire = put(FirePowerUp::create());
    auto* enemy = ink::createAutoreleased<Character>();
    fire->processItemWithCharacter(enemy);
    // Null is a permitted taker and is ignored, just like a character who is not the hero.
    fire->processItemWithCharacter(nullptr);
    EXPECT_TRUE(enemy->getPowerUps().empty());
    EXPECT_TRUE(onStage(fire));
    EXPECT_EQ(fire->getOwner(), nullptr);
}

// Merging adds the durations, 20 and 20 to 40 seconds, but takes the larger burn, 90 over 30,
// instead of the sum. The second object leaves the stage without entering the hero's list.
TEST_F(PowerUpTest, ASecondOneExtendsTheFirstAndKeepsTheStrongerBurn) {
    FirePowerUp* first = put(FirePowerUp::create());
    first->setDamagePerSecond(30);
    FirePowerUp* second = put(FirePowerUp::create());
    second->setDamagePerSecond(90);

    first->processItemWithCharacter(hero());
    second->processItemWithCharacter(hero());

    ASSERT_EQ(hero()->getPowerUps().size(), 1u);
    EXPECT_FLOAT_EQ(first->getDuration(), 40);
    EXPECT_EQ(first->getDamagePerSecond(), 90);
    EXPECT_FALSE(onStage(second));
}

TEST_F(PowerUpTest, ItIsValidForItsDurationFromActivation) {
    FirePowerUp* fire = FirePowerUp::create();
    // Activated at 3 and lasting 20 seconds, it is valid from 3 inclusive to 23 exclusive.
    fire->activate(3);
    EXPECT_TRUE(fire->isActive());
    EXPECT_FLOAT_EQ(fire->getActivationTime(), 3);
    EXPECT_TRUE(fire->isValid(3));
    EXPECT_TRUE(fire->isValid(22.9f));
    EXPECT_FALSE(fire->isValid(23));
    fire->deactivate();
    EXPECT_FALSE(fire->isActive());
}

TEST_F(PowerUpTest, EachFlameBurnsADamagePerSecondSpreadOverSixtyFrames) {
    // The burn is the rate divided by 60, rounded to the nearest whole number with halves going
    // up, and at least 1. So 89 gives 1.48 and burns 1, 90 gives 1.5 and burns 2, and 0 still
    // burns 1.
    const struct { int perSecond, perFrame; } cases[] = {
        {0, 1}, {29, 1}, {30, 1}, {60, 1}, {89, 1}, {90, 2}, {149, 2}, {150, 3}, {600, 10},
    };
    FirePowerUp* fire = FirePowerUp::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.perSecond);
        fire->setDamagePerSecond(c.perSecond);
        auto* flame = dynamic_cast<FlameEffect*>(fire->getAdditionalEffect());
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->getUnitDamage(), c.perFrame);
        // A flame fresh from the power-up belongs to nobody and stays hidden until it is applied
        // to a victim.
        EXPECT_EQ(flame->getOwner(), nullptr);
        EXPECT_FALSE(flame->isVisible());
    }
}

TEST_F(PowerUpTest, WhileHeldAndActiveEveryLandedHitGetsAFlame) {
    FirePowerUp* fire = put(FirePowerUp::create());
    fire->setDamagePerSecond(120);
    fire->processItemWithCharacter(hero());
    EXPECT_TRUE(hero()->getAdditionalEffects().empty());  // not yet activated

    // Taking the power-up only stores it; this call activates it, and from then on the hero has
    // flames to give.
    hero()->processPowerUps();
    // The list is kept until the end, so the first flame stays alive and the second cannot turn up
    // at the same address.
    const AdditionalEffectList effects = hero()->getAdditionalEffects();
    ASSERT_EQ(effects.size(), 1u);
    auto* flame = dynamic_cast<FlameEffect*>(effects.front().get());
    ASSERT_NE(flame, nullptr);
    EXPECT_EQ(flame->getUnitDamage(), 2);
    EXPECT_NE(hero()->getAdditionalEffects().front(), effects.front());  // a new one for each hit
}

TEST_F(PowerUpTest, ResetFrameShowsThePowerUpsOwnPicture) {
    FirePowerUp* fire = put(FirePowerUp::create());
    // A step at rest switches to the landed picture first, so that the reset has something to
    // change back.
    fire->step(kFrame);
    ASSERT_TRUE(shows(*fire, "firePowerUp_shadow.png"));
    fire->resetFrame();
    EXPECT_TRUE(shows(*fire, "firePowerUp.png"));
}

}  // namespace
