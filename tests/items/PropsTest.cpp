// The neon sign and the door: their looks and their endless animations.
#include <gtest/gtest.h>

#include <functional>

#include "items/Door.h"
#include "items/ItemsFixture.h"
#include "items/NeonSign.h"
#include "items/VendingMachine.h"
#include "items/VendingMachine2.h"

namespace {

// Checks animations by sampling: until() runs the stage to a moment in the middle of a picture,
// where a small timing error cannot reach the neighbouring one.
class PropsTest : public ItemsFixture {
protected:
    // The door changes its picture every 0.05 s, so this gives ten ticks to a picture.
    static constexpr float kTick = 0.005f;

    // Advances the stage to `seconds` after the prop went on it, in small frames.
    void until(float seconds) {
        // Half a tick of margin absorbs the rounding of the summed clock, which could otherwise
        // cost or add a tick. From 0, until(0.025) runs exactly five.
        for (; clock_ + kTick / 2 < seconds; clock_ += kTick) frames(1, kTick);
    }

    // Time already played in this test. It only grows, so targets must be given in rising order;
    // an earlier one does nothing.
    float clock_ = 0;
};

TEST_F(PropsTest, PropsStandOnTheirCornerWithoutPhysics) {
    const struct { const char* what; std::function<GameObject*()> make; const char* frame; } cases[] = {
        {"neon sign", [] { return NeonSign::create(); }, "neonSign_on.png"},
        {"door", [] { return Door::create(); }, "bg6_door1.png"},
        {"vending machine", [] { return VendingMachine::create(); }, "vendingMachine.png"},
        {"second vending machine", [] { return VendingMachine2::create(); }, "vendingMachine2.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The props are examined straight from their makers, without being put on the stage, so no
        // animation has moved them on yet.
        GameObject* prop = c.make();
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(shows(*prop, c.frame));
        EXPECT_EQ(prop->getAnchorPoint(), ink::Point(0, 0));
        EXPECT_FALSE(prop->isPhysicsEnabled());
        EXPECT_EQ(prop->getStatus(), STATUS_IDLE_OBJECT);
    }
    EXPECT_TRUE(VendingMachine::create()->isLandable());
}

TEST_F(PropsTest, TheNeonSignFlickersOnAndOffForEver) {
    NeonSign* sign = put(NeonSign::create());
    // Half a second a frame: on, on, on, off, on, off, and again.
    const struct { float at; const char* frame; } samples[] = {
        {0.25f, "neonSign_on.png"},  {1.25f, "neonSign_on.png"}, {1.75f, "neonSign_off.png"},
        {2.25f, "neonSign_on.png"},  {2.75f, "neonSign_off.png"}, {3.25f, "neonSign_on.png"},
        {4.75f, "neonSign_off.png"}, {5.25f, "neonSign_on.png"},  {5.75f, "neonSign_off.png"},
    };
    // Six pictures of half a second make a round of 3 s, and each sample falls in the middle of
    // one. 1.75 lies in the fourth, which is off, and 4.75 is the same place a round later.
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.at);
        until(sample.at);
        EXPECT_TRUE(shows(*sign, sample.frame));
    }
}

TEST_F(PropsTest, TheDoorSwingsOpenAndBackForEver) {
    Door* door = put(Door::create());
    // A twentieth of a second a frame: 0 to 4, then 4 back to 0.
    const int swing[] = {0, 1, 2, 3, 4, 4, 3, 2, 1, 0, 0, 1, 2};
    for (int i = 0; i < static_cast<int>(std::size(swing)); ++i) {
        SCOPED_TRACE(i);
        // Samples the middle of each picture: for i = 4 that is 0.225 s, between 0.2 and 0.25. The
        // end pictures 4 and 0 show twice in a row, because the way back starts with the one just
        // shown.
        until(0.025f + 0.05f * static_cast<float>(i));
        EXPECT_TRUE(shows(*door, "bg6_door" + std::to_string(swing[i]) + ".png"));
    }
}

TEST_F(PropsTest, APropWithoutItsFrameIsNotMadeAndTheLogNamesTheFrame) {
    const struct { const char* frame; std::function<GameObject*()> make; } cases[] = {
        {"neonSign_on.png", [] { return NeonSign::create(); }},
        {"bg6_door1.png", [] { return Door::create(); }},
        {"vendingMachine.png", [] { return VendingMachine::create(); }},
        {"vendingMachine2.png", [] { return VendingMachine2::create(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ink::SpriteFrameCache::shared().removeSpriteFrameByName(c.frame);
        // Emptied for each row, so that a name logged earlier cannot satisfy the check below.
        ink::LogBuffer::clear();
        EXPECT_EQ(c.make(), nullptr);
        EXPECT_TRUE(ink::LogBuffer::contains(c.frame));
    }
}

TEST_F(PropsTest, AMissingAnimationFrameOnlyHoldsThePictureBeforeIt) {
    // Both are later frames of the animations; the pictures the props are created with remain, so
    // both are still made.
    ink::SpriteFrameCache::shared().removeSpriteFrameByName("neonSign_off.png");
    ink::SpriteFrameCache::shared().removeSpriteFrameByName("bg6_door3.png");
    NeonSign* sign = put(NeonSign::create());
    Door* door = put(Door::create());
    ASSERT_NE(sign, nullptr);
    ASSERT_NE(door, nullptr);
    // The middle of the fourth picture, from 0.15 to 0.2 s, where the missing door frame belongs;
    // the third picture stays up instead.
    until(0.175f);
    EXPECT_TRUE(shows(*door, "bg6_door2.png"));
    // The sign would be off at this moment, so the lit picture shows that the gap was bridged.
    until(1.75f);
    EXPECT_TRUE(shows(*sign, "neonSign_on.png"));
}

}  // namespace
