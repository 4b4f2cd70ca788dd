// The quick guy reacts a moment late: after each return to its default state it leaves its
// tree alone for 0.1 s.
#include <gtest/gtest.h>

#include "ai/QuickGuy.h"
#include "ai/WeakGuy.h"

#include "ai/EnemyFixture.h"

namespace {

using QuickGuyTest = EnemyFixture;

TEST_F(QuickGuyTest, WaitsATenthOfASecondAfterStandingBeforeItDecidesAgain) {
    openStage();
    QuickGuy* quick = spawn(QuickGuy::create(), 100);
    WeakGuy* weak = spawn(WeakGuy::create(), 200);
    // Long enough for both to get past their first second and start walking.
    play(1.2f);
    ASSERT_EQ(quick->getStatus(), STATUS_WALKING) << "the hero is far: it goes after him";
    ASSERT_EQ(weak->getStatus(), STATUS_WALKING);

    quick->backToDefaultState();
    weak->backToDefaultState();
    // Returning to the default state starts the wait again from 0.
    EXPECT_FLOAT_EQ(quick->getWaitTime(), 0);
    frame();
    EXPECT_EQ(weak->getStatus(), STATUS_WALKING) << "a weak guy decides at once";
    // Starts at 2 because one frame was already played for the weak guy. At 1/64 s each, six
    // frames stay below 0.1 s and the seventh passes it.
    for (int i = 2; i <= 6; ++i) frame();
    EXPECT_EQ(quick->getStatus(), STATUS_STANDING) << "6 frames: 0.094 s";
    frame();
    EXPECT_EQ(quick->getStatus(), STATUS_WALKING) << "7 frames: 0.109 s";
}

TEST_F(QuickGuyTest, StandsWhenTheHeroIsDead) {
    openStage();
    QuickGuy* quick = spawn(QuickGuy::create(), 100);
    play(1.2f);
    ASSERT_EQ(quick->getStatus(), STATUS_WALKING);
    hero()->setStatus(STATUS_DEAD);
    frame();
    EXPECT_EQ(quick->getStatus(), STATUS_STANDING);
    // Half a second is well beyond the 0.1 s wait, so it is the dead hero that keeps it standing
    // and not the delay.
    play(0.5f);
    EXPECT_EQ(quick->getStatus(), STATUS_STANDING);
}

}  // namespace
