// The flame thrower throws one bottle per attack, when the attack shows its fourth frame.
#include <gtest/gtest.h>

#include "ai/FlameThrower.h"
#include "combat/FlameBottle.h"

#include "ai/EnemyFixture.h"

namespace {

using FlameThrowerTest = EnemyFixture;

TEST_F(FlameThrowerTest, ThrowsOneBottlePerAttackOnItsThrowingFrameTheWayItFaces) {
    openStage();
    FlameThrower* thrower = spawn(FlameThrower::create());
    // Damage grows with power: 15 at power 10 becomes 15 * 20 / 10 = 30.
    thrower->setPower(20);
    hero()->setIsLying(true);  // nobody to fight: it only does what the test asks
    for (bool facesLeft : {false, true}) {
        SCOPED_TRACE(facesLeft ? "facing left" : "facing right");
        placeFacing(thrower, 300, facesLeft);
        ASSERT_TRUE(thrower->attack(COMMAND_PUNCH));
        ASSERT_EQ(thrower->getCurrentAction()->name, "attack");
        // Stops as soon as a bottle appears and gives the number of bottles seen before it: 0 in
        // the first pass, 1 in the second.
        const std::size_t before = playUntilArrival<FlameBottle>();
        EXPECT_TRUE(shows(*thrower, FlameThrower::kThrowFrame)) << "thrown on its fourth frame";
        // Measured at the moment of the throw, since later frames of the attack can have another
        // box.
        const ink::Rect box = thrower->getBoundingBox();
        // Plays the rest of the attack, so that a second bottle would show up in the count and the
        // thrower is back to standing.
        play(0.6f);
        const auto bottles = arrived<FlameBottle>();
        ASSERT_EQ(bottles.size(), before + 1);
        const Arrival& bottle = *bottles.back();
        EXPECT_EQ(bottle.speed, ink::Point(facesLeft ? -400 : 400, 600));
        EXPECT_EQ(bottle.position, ink::Point(box.getMidX(), box.getMaxY() + 20));
        auto* flying = static_cast<FlameBottle*>(bottle.object.get());
        EXPECT_EQ(flying->getDamage(), 30) << "15 at power 10";
        EXPECT_EQ(flying->getThrower(), thrower);
        EXPECT_EQ(thrower->getStatus(), STATUS_STANDING);
    }
}

}  // namespace
