/*
 * Runs frames of a live scene and checks when callbacks, per-frame updates and actions fire and
 * how much time they are given. Frame times, delays and intervals are sums of powers of two, which
 * floats hold exactly, so no callback slips to a neighbouring frame through rounding. The
 * callbacks write into locals captured by reference, which the tests read once the frames have
 * run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace ink;

namespace {

// Sums the frame times its per-frame step receives.
class Stepper : public Node {
public:
    static Stepper* create() { return createAutoreleased<Stepper>(); }
    void update(float dt) override { stepped += dt; }
    float stepped = 0;
};

using SchedulerTest = EngineFixture;

TEST_F(SchedulerTest, TheTimeScaleMultipliesEveryFrameTime) {
    Scene* scene = runScene();
    Stepper* stepper = Stepper::create();
    scene->addChild(stepper);
    stepper->scheduleUpdate();
    float perFrame = 0;
    int ticks = 0;
    stepper->schedule([&](float dt) { perFrame += dt; }, 0, "every frame");
    stepper->schedule([&](float) { ++ticks; }, 0.25f, "every quarter");
    stepper->runAction(MoveBy::create(1, {64, 0}));

    Director::shared().getScheduler().setTimeScale(0.5f);
    frames(64);  // one second of frames: half a second of game time
    EXPECT_FLOAT_EQ(stepper->stepped, 0.5f);
    EXPECT_FLOAT_EQ(perFrame, 0.5f);
    // The quarter-second callback fires at 0.25 and 0.5 s of scaled time; unscaled, it would have
    // fired four times.
    EXPECT_EQ(ticks, 2);
    EXPECT_NEAR(stepper->getPositionX(), 32, 1e-3);
}

TEST_F(SchedulerTest, IntervalCallbacksKeepTheirCadenceOverUnevenFrames) {
    Scene* scene = runScene();
    std::vector<float> given;
    scene->schedule([&](float dt) { given.push_back(dt); }, 0.25f, "beep");
    // The running totals are 0.125, 0.4375, 0.5, 1.0625, 1.25 and 2 s, which give 0, 1, 1, 2, 1
    // and 3 calls. A long frame makes up several calls and the remainder carries over.
    for (float dt : {0.125f, 0.3125f, 0.0625f, 0.5625f, 0.1875f, 0.75f})  // 2 s in all
        frames(1, dt);
    EXPECT_EQ(given.size(), 8u);
    for (float dt : given) EXPECT_FLOAT_EQ(dt, 0.25f);
}

TEST_F(SchedulerTest, DelayAndRepeatCountTheFirstCallAndTheExtraOnes) {
    Scene* scene = runScene();
    std::vector<unsigned> frameOfCall;
    scene->schedule([&](float) { frameOfCall.push_back(Director::shared().getTotalFrames()); }, 0.5f, "thrice", 2, 0.25f);
    int once = 0;
    scene->scheduleOnce([&](float) { ++once; }, 0.125f, "once");
    const unsigned start = Director::shared().getTotalFrames();
    frames(256);
    // A delay of 0.25 s is 16 frames. The first frame still reads the counter as start, so the
    // sixteenth reads start + 15; the two repeats follow 32 frames apart.
    EXPECT_EQ(frameOfCall, (std::vector<unsigned>{start + 15, start + 47, start + 79}));
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(scene->isScheduled("thrice"));
}

TEST_F(SchedulerTest, ACallbackMayUnscheduleItselfAndScheduleAnother) {
    Scene* scene = runScene();
    int first = 0, second = 0;
    scene->schedule(
        [&](float) {
            ++first;
            // The lambda goes on using its captures after dropping its own key, so the scheduler
            // has to keep a running callback alive until it returns.
            scene->unschedule("first");
            scene->schedule([&](float) { ++second; }, 0, "second");
        },
        0, "first");
    frames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);  // from the frame after it was scheduled
}

}  // namespace
