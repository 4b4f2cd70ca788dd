/*
 * Runs side-by-side and repeated actions on the fixture's node and checks what they leave behind.
 * The usual path is to build an action, hand it to the node, step frames of 1/64 s or of a chosen
 * length, then read the node, the journal of callbacks and the count of running actions. Time
 * passes only when frames are stepped, so the expectations depend on how much was stepped before
 * them.
 */
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace ink;

namespace {

using SpawnTest = ActionFixture;

TEST_F(SpawnTest, LastsItsLongestPartAndFinishesTheShorterOnesOnTime) {
    Spawn* spawn = Spawn::create(MoveBy::create(0.25f, {32, 0}), Sequence::create(DelayTime::create(1), note("end")),
                                 Blink::create(0.5f, 2));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1);
    node->runAction(spawn);

    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 32, 1e-3);
    EXPECT_TRUE(node->isVisible());  // the blink has stopped and given the visibility back
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // This completes the one-second delay, so its callback fires; the move ended long before and
    // must not be applied again.
    seconds(0.5f);
    EXPECT_EQ(journal, Journal{"end"});
    EXPECT_NEAR(node->getPositionX(), 32, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SpawnTest, ReverseUndoesEveryPart) {
    node->runAction(Spawn::create(MoveBy::create(0.25f, {8, 4}), RotateBy::create(0.5f, 90))->reverse());
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), -8, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -4, 1e-3);
    EXPECT_NEAR(node->getRotation(), -90, 1e-3);
}

using RepeatTest = ActionFixture;

TEST_F(RepeatTest, RunsItsInnerActionTheGivenNumberOfTimes) {
    struct Case {
        unsigned times;
        float frameTime;
    };
    // Three laps need 0.75 s. With 0.4 s frames the first ends lap one and enters lap two, and the
    // second, at 0.8 s, must finish laps two and three together. Zero times has zero length and
    // never touches the node.
    for (const Case c : {Case{3, kFrame}, Case{3, 0.4f}, Case{1, 1.0f}, Case{0, kFrame}}) {
        SCOPED_TRACE(testing::Message() << c.times << " times, frames of " << c.frameTime << " s");
        journal.clear();
        node->setPosition(0, 0);
        Repeat* repeat = Repeat::create(Sequence::create(MoveBy::create(0.25f, {1, 0}), note("lap")), c.times);
        EXPECT_FLOAT_EQ(repeat->getDuration(), 0.25f * static_cast<float>(c.times));
        node->runAction(repeat);
        frames(static_cast<int>(2 / c.frameTime), c.frameTime);
        EXPECT_EQ(journal.size(), c.times);
        EXPECT_NEAR(node->getPositionX(), static_cast<float>(c.times), 1e-3);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(RepeatTest, AnInstantInnerActionRunsEveryTimeInOneFrame) {
    node->runAction(Repeat::create(note("call"), 5));
    frames(1);
    EXPECT_EQ(journal.size(), 5u);
    frames(10);
    EXPECT_EQ(journal.size(), 5u);
}

TEST_F(RepeatTest, ReverseRepeatsTheReversedInnerAction) {
    node->runAction(Repeat::create(MoveBy::create(0.25f, {2, 0}), 3)->reverse());
    seconds(1);
    EXPECT_NEAR(node->getPositionX(), -6, 1e-3);
}

TEST_F(RepeatTest, ForeverLoopsUntilStoppedAndKeepsItsPaceOverUnevenFrames) {
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), note("tick"))));
    // Six quarter seconds fit into 1.5 s. The 0.6 s frame ends at 0.7 s, so what is left after a
    // tick has to carry over, or ticks would be lost.
    for (float dt : {0.1f, 0.6f, 0.05f, 0.25f, 0.5f}) frames(1, dt);  // 1.5 s in all
    EXPECT_EQ(journal.size(), 6u);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    node->stopAllActions();
    seconds(1);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(RepeatTest, ForeverOverAnInstantActionRunsItOnceAFrame) {
    node->runAction(RepeatForever::create(note("call")));
    // An action without length never uses up the frame's time, so even a ten-second frame gets a
    // single run.
    frames(3, 10);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(RepeatTest, ForeverBlinkPulsesAndStopsVisibleAsItStarted) {
    node->setVisible(false);
    node->runAction(RepeatForever::create(Blink::create(0.5f, 1)));
    int shownFrames = 0;
    for (int i = 0; i < 64; ++i) {
        frames(1);
        shownFrames += node->isVisible();
    }
    // Two laps fit into the 64 frames, each 16 frames hidden and 16 shown; the tolerance allows
    // for frames that fall on a switch.
    EXPECT_NEAR(shownFrames, 32, 2);
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
}

TEST_F(RepeatTest, NothingToRepeatGivesNoAction) {
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_TRUE(LogBuffer::contains("Repeat: no inner action"));
}

}  // namespace
