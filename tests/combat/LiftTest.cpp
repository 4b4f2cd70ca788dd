/*
 * Follows liftable objects and projectiles from rest through lifting, throwing, hitting and
 * landing to their removal. Helpers bring a crate straight to the state a test needs: lying on the
 * floor, held by a character or already in flight. Some tests then run whole frames, while others
 * call a single step or collision pass to read a value before anything else changes it. A crate's
 * thrower and its count of uses carry over between these stages, and many of the checks rest on
 * them.
 */
#include <gtest/gtest.h>

#include "combat/BrawlerFixture.h"
#include "combat/FlameBottle.h"
#include "combat/Missile.h"

namespace {

class LiftTest : public BrawlerFixture {
protected:
    LiftableObject* crateAt(float x) {
        return place(LiftableObject::create("crate.png", "crate_lifted.png", true), {x, kFloorTop});
    }
    // A crate thrown by `thrower`, flying at (300, 100) through (220, 90).
    LiftableObject* flyingCrate(Character* thrower) {
        // The flight is set up by hand, without a lift or a throw, so the test picks the speed and
        // the thrower itself. The crate starts 40 above the floor, clear of a landing.
        LiftableObject* crate = crateAt(220);
        crate->setStatus(STATUS_THROWN);
        crate->setObjPosition({220, kFloorTop + 40});
        crate->setCurrentSpeed({300, 100});
        crate->setThrower(thrower);
        return crate;
    }
    // The crate taken by a reaching `holder` standing over it.
    LiftableObject* liftedCrate(Character* holder) {
        LiftableObject* crate = crateAt(holder->getBoundingBox().getMidX());
        // The reach has to come first: lift() only puts the holder into STATUS_REACHING, and
        // processItem then hands over the crate lying under him.
        holder->lift();
        collision.processItem(holder, crate);
        return crate;
    }
};

TEST_F(LiftTest, ACrateRestsWithItsHintAndFailsWithoutItsPicture) {
    LiftableObject* crate = crateAt(300);
    EXPECT_TRUE(crate->isLiftable());
    EXPECT_TRUE(crate->isPhysicsEnabled());
    EXPECT_TRUE(crate->isLandable());
    EXPECT_EQ(crate->getStatus(), STATUS_IDLE_OBJECT);
    EXPECT_EQ(crate->getAnchorPoint(), ink::Point(0.5f, 0));
    ASSERT_NE(crate->getHint(), nullptr);
    EXPECT_TRUE(crate->getHint()->isVisible());
    EXPECT_EQ(crate->getHint()->getPosition(), ink::Point(15, 20));
    EXPECT_EQ(LiftableObject::create("nothing.png", "crate_lifted.png", false), nullptr);
}

TEST_F(LiftTest, ReachingWithNothingUnderItReturnsToStandingAfterAMoment) {
    hero = makeBrawler(100);
    hero->lift();
    EXPECT_EQ(hero->getStatus(), STATUS_REACHING);
    frames(0.02f);
    EXPECT_EQ(hero->getStatus(), STATUS_STANDING);
    EXPECT_EQ(hero->getLiftingObject(), nullptr);
}

TEST_F(LiftTest, AHeldCrateRidesOnTheHoldersHeadAndTheHolderCannotJump) {
    hero = makeBrawler(100);
    LiftableObject* crate = liftedCrate(hero);
    EXPECT_EQ(hero->getStatus(), STATUS_STANDING);
    EXPECT_EQ(hero->getCurrentAction()->name, "holding");
    EXPECT_FALSE(crate->isPhysicsEnabled());
    EXPECT_FALSE(crate->isLandable());
    EXPECT_EQ(crate->getThrower(), hero);
    // The picture, the hint and the position are read after a frame has run, whereas the checks
    // above already hold at the moment of the hand-over.
    frame();
    EXPECT_TRUE(crate->isFrameDisplayed(crate->getLiftedFrame()));
    EXPECT_FALSE(crate->getHint()->isVisible());
    EXPECT_EQ(crate->getObjPosition(),
              ink::Point(hero->getCollisionBound().getMidX(), hero->getBoundingBox().getMaxY() - 10));
    hero->jump();
    EXPECT_EQ(hero->getStatus(), STATUS_STANDING);
    hero->move(DIRECTION_RIGHT, true);
    EXPECT_EQ(hero->getCurrentAction()->name, "hold_walking");
}

TEST_F(LiftTest, AThrowAddsTheWalkSpeedAlongTheFacing) {
    // The expected x speed is 500 plus the walk speed, negative because the hero faces left: 500 +
    // 200 = 700 when walking and 500 + 400 = 900 when running. The upward 200 is the same for
    // both.
    const struct {
        bool running;
        ink::Point speed;
    } cases[] = {{false, {-700, 200}}, {true, {-900, 200}}};
    for (const auto& c : cases) {
        hero = makeBrawler(100);
        LiftableObject* crate = liftedCrate(hero);
        hero->move(DIRECTION_LEFT, true);
        if (c.running) hero->move(DIRECTION_LEFT, true);  // the second press of a dash
        ASSERT_EQ(hero->getWalkSpeed(), c.running ? 400 : 200);
        ASSERT_TRUE(hero->attack(COMMAND_PUNCH));  // holding, an attack throws
        EXPECT_EQ(hero->getStatus(), STATUS_ATTACKING);
        EXPECT_EQ(hero->getCurrentAction()->name, "throwing");
        while (crate->getStatus() == STATUS_LIFTED) ink::Director::shared().getActionManager().update(0.01f);
        // The loop above advances actions alone, so the speed read below is the one given at the
        // release, before a physics step can alter it.
        EXPECT_EQ(crate->getStatus(), STATUS_THROWN);
        EXPECT_EQ(crate->getCurrentSpeed(), c.speed);
        EXPECT_TRUE(crate->isPhysicsEnabled());
        EXPECT_EQ(hero->getLiftingObject(), nullptr);
        EXPECT_EQ(crate->getThrower(), hero);
        frames(0.2f);
        EXPECT_EQ(hero->getStatus(), STATUS_STANDING);
        // The hero is back to the plain "standing", not "holding", since his hands are now empty.
        EXPECT_EQ(hero->getCurrentAction()->name, "standing");
    }
}

TEST_F(LiftTest, ACrateThrownAndLandedTwiceIsUsedUpBlinksAndLeaves) {
    hero = makeBrawler(100);
    LiftableObject* crate = liftedCrate(hero);
    hero->attack(COMMAND_PUNCH);
    frames(1.0f);
    ASSERT_EQ(crate->getStatus(), STATUS_IDLE_OBJECT);
    // One throw with its landing counts as a single use, so the crate can be lifted once more. The
    // landing also clears the thrower.
    EXPECT_EQ(crate->getUses(), 1);
    EXPECT_TRUE(crate->getHint()->isVisible());
    EXPECT_EQ(crate->getRotation(), 0);
    EXPECT_EQ(crate->getThrower(), nullptr);
    EXPECT_TRUE(crate->isLandable());
    EXPECT_EQ(crate->getParent(), layer.get());

    // Walk over to it and throw it again.
    hero->setObjPosition({crate->getObjPosition().x - 20, kFloorTop});
    hero->lift();
    collision.processItem(hero, crate);
    ASSERT_EQ(hero->getLiftingObject(), crate);
    hero->attack(COMMAND_PUNCH);
    frames(1.0f);
    EXPECT_EQ(crate->getStatus(), STATUS_DEAD);
    EXPECT_FALSE(crate->getHint()->isVisible());
    frames(0.5f);
    EXPECT_NE(crate->getParent(), nullptr);  // still blinking
    // The blinking outlasts the first 0.5 s and is over by 1.1 s, when the crate has been taken
    // off its parent.
    frames(0.6f);
    EXPECT_EQ(crate->getParent(), nullptr);
}

TEST_F(LiftTest, AHolderHitDropsTheCrateAndTheDropAndTheLandingBothCount) {
    hero = makeBrawler(100);
    LiftableObject* crate = liftedCrate(hero);
    frame();
    hero->hit(10, {3, 0}, true);
    EXPECT_EQ(hero->getLiftingObject(), nullptr);
    // The drop is counted at once, before the crate has reached the floor. The landing adds the
    // second use within the next 0.1 s.
    EXPECT_EQ(crate->getUses(), 1);
    EXPECT_TRUE(crate->isPhysicsEnabled());
    frames(0.1f);
    EXPECT_EQ(crate->getStatus(), STATUS_DEAD);  // two uses: gone at once
}

TEST_F(LiftTest, AFlyingCrateHitsEveryStepButSoundsOnceAndSparesItsThrower) {
    Character* enemy = makeBrawler(200);
    // The thrower stands only 5 from the enemy, so it is not distance that keeps his HP at 100.
    Character* thrower = makeBrawler(195);
    LiftableObject* crate = flyingCrate(thrower);
    for (int step = 1; step <= 3; ++step) {
        // Speed and height are restored in each round because the frame before has changed them.
        // The enemy's HP then goes 90, 80, 70.
        crate->setCurrentSpeed({300, 100});  // kept flying over the enemy
        crate->setObjPosition({220, kFloorTop + 40});
        frame();
        EXPECT_EQ(enemy->getHP(), 100 - 10 * step);
        EXPECT_EQ(queued("sound/punch0.wav"), step == 1) << step;
        // Empties the queue, so that the check in the next round sees only sounds queued by that
        // round.
        playSounds();
    }
    EXPECT_EQ(thrower->getHP(), 100);
    EXPECT_EQ(crate->getHitCount(), 3);
    EXPECT_EQ(enemy->getStatus(), STATUS_HURT);
    EXPECT_TRUE(enemy->isPendingDown());  // every hit knocks down
}

TEST_F(LiftTest, AJumpAttackBatsAFlyingCrateBackAtItsThrower) {
    Character* thrower = makeBrawler(100);
    Character* jumper = makeBrawler(200);
    LiftableObject* crate = flyingCrate(thrower);
    jumper->setStatus(STATUS_JUMP_ATTACKING);
    jumper->setIsAttacking(true);
    // A single collision pass without a whole frame, so the speed below shows just one step of
    // change.
    collision.applyPhysics(kDt, crate, stage);
    EXPECT_EQ(jumper->getHP(), 100);
    // The x speed is mirrored from 300 to -300. The y speed comes to 1070: the 100 it had, less 30
    // in this step, plus 1000 from the blow.
    EXPECT_EQ(crate->getCurrentSpeed(), ink::Point(-300, 100 - 30 + 1000));
    EXPECT_EQ(crate->getThrower(), jumper);

    // The crate is carried over to its first thrower by hand. The jumper now counts as the
    // thrower, so the first one is no longer spared and loses 10.
    crate->setObjPosition(thrower->getObjPosition() + ink::Point(20, 40));
    collision.applyPhysics(kDt, crate, stage);
    EXPECT_EQ(thrower->getHP(), 90);
}

TEST_F(LiftTest, AProjectileHitsOneCharacterOnceAndBursts) {
    Character* enemy = makeBrawler(200);
    Missile* missile = place(Missile::create(), {220, kFloorTop + 40});
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->getStatus(), STATUS_THROWN);
    EXPECT_EQ(missile->getDamage(), 15);
    EXPECT_FALSE(missile->isLiftable());
    missile->setCurrentSpeed({300, 50});
    frame();
    // The first frame takes the damage of 15 from 100. The burst is checked one frame later, when
    // physics is off and the HP must still be 85, which shows that the hit is not repeated.
    EXPECT_EQ(enemy->getHP(), 85);
    EXPECT_FALSE(queued("sound/punch0.wav"));  // a projectile sounds its burst instead
    frame();
    EXPECT_EQ(missile->getStatus(), STATUS_EXPLODING);
    EXPECT_FALSE(missile->isPhysicsEnabled());
    EXPECT_TRUE(queued("sound/dynamite.mp3"));
    EXPECT_EQ(enemy->getHP(), 85);
    frames(0.3f);
    EXPECT_EQ(missile->getParent(), nullptr);  // gone after the burst
}

TEST_F(LiftTest, AMissilePointsAlongItsFlightAndABottleSpins) {
    Missile* level = place(Missile::create(), {1000, 300});
    level->setCurrentSpeed({300, 0});
    level->step(kDt);
    EXPECT_EQ(level->getRotation(), 0);
    EXPECT_EQ(level->getStatus(), STATUS_EXPLODING);  // a vertical speed of 0 counts as landed

    Missile* rising = place(Missile::create(), {1000, 300});
    rising->setCurrentSpeed({300, 300});
    rising->step(kDt);
    // Equal speeds across and up make a flight angle of 45 degrees. With 90 taken off, the
    // rotation is -45.
    EXPECT_FLOAT_EQ(rising->getRotation(), 45 - 90);

    FlameBottle* bottle = place(FlameBottle::create(), {1000, 300});
    ASSERT_NE(bottle, nullptr);
    EXPECT_EQ(bottle->getAnchorPoint(), ink::Point(0.5f, 0));
    bottle->step(kDt);
    bottle->step(kDt);
    EXPECT_FLOAT_EQ(bottle->getRotation(), 60);
}

}  // namespace
