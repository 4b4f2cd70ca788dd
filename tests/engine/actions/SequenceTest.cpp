/*
 * Checks how a sequence hands time from part to part and what happens when callbacks change the
 * actions while they run. Tests put a sequence on the fixture's node, step frames of 1/64 s or
 * longer ones, and read the node along with the journal that named callbacks append to. The
 * journal gives both the number and the order of calls, so a callback that fires twice, early or
 * after a stop is seen at once.
 */
#include <gtest/gtest.h>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace ink;

namespace {

using SequenceTest = ActionFixture;

TEST_F(SequenceTest, LastsTheSumOfItsPartsAndCallsBackOnceAtItsEnd) {
    Sequence* sequence = Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, {64, 0}), note("end"));
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.75f);
    node->runAction(sequence);

    frames(47);  // 47/64 s: just short of the end
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    frames(1);
    EXPECT_EQ(journal, Journal{"end"});
    EXPECT_NEAR(node->getPositionX(), 64, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Stepping on after the end shows that a finished sequence does not fire its callback again.
    seconds(1);
    EXPECT_EQ(journal, Journal{"end"});
}

TEST_F(SequenceTest, ALongFrameFiresEveryCallbackItJumpsOverOnceAndInOrder) {
    // The callbacks fall due at 0, 0.1, 0.2 and 1.2 s. The first half-second frame passes three of
    // them and the second reaches only 1.0 s, so "d" has to wait for the third.
    node->runAction(Sequence::create(note("a"), DelayTime::create(0.1f), note("b"), DelayTime::create(0.1f),
                                     note("c"), DelayTime::create(1), note("d")));
    frames(1, 0.5f);
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
    frames(1, 0.5f);
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
    frames(1, 0.5f);
    EXPECT_EQ(journal, (Journal{"a", "b", "c", "d"}));
}

TEST_F(SequenceTest, TimeLeftOverFromOnePartGoesOnIntoTheNext) {
    node->runAction(Sequence::create(DelayTime::create(0.25f), MoveBy::create(0.5f, {100, 0})));
    // Half of the 0.5 s move is done, hence 50. Starting the move only in the next frame would
    // leave the node at 0.
    frames(1, 0.5f);  // the delay, then a quarter second of the move
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
}

TEST_F(SequenceTest, ReverseRunsTheReversedPartsBackwards) {
    Sequence* forward = Sequence::create(note("first"), MoveBy::create(0.5f, {40, 0}), MoveBy::create(0.25f, {0, 8}),
                                         note("last"));
    Sequence* backward = forward->reverse();
    EXPECT_FLOAT_EQ(backward->getDuration(), 0.75f);
    node->runAction(backward);

    // The reversed order is "last", the vertical move, the horizontal move, "first". The callback
    // takes no time, so the whole frame goes to the vertical move: 1/16 of its quarter second, and
    // 1/16 of -8 is -0.5.
    frames(1);
    EXPECT_EQ(journal, Journal{"last"});
    EXPECT_NEAR(node->getPositionY(), -0.5f, 1e-3);  // one frame into the reversed vertical move
    EXPECT_EQ(node->getPositionX(), 0);
    seconds(1);
    EXPECT_EQ(journal, (Journal{"last", "first"}));
    EXPECT_NEAR(node->getPositionX(), -40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -8, 1e-3);
}

TEST_F(SequenceTest, ACloneRunsOnItsOwnBesideTheOriginal) {
    Node* other = Node::create();
    scene->addChild(other);
    Sequence* original = Sequence::create(MoveBy::create(0.5f, {32, 0}), note("done"));
    node->runAction(original);
    seconds(0.25f);
    // Cloned halfway through the original's move. The clone must begin at its own start: had it
    // copied the progress, its node would stop at 16 instead of 32. Both copies write to the one
    // journal, hence two entries.
    other->runAction(original->clone());
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 32, 1e-3);
    EXPECT_NEAR(other->getPositionX(), 32, 1e-3);
    EXPECT_EQ(journal, (Journal{"done", "done"}));
}

TEST_F(SequenceTest, AMissingPartIsSkippedAndTheRestStillRuns) {
    // A missing part is tried both in front and in the middle, so neither position may cut the
    // sequence short.
    node->runAction(Sequence::create(nullptr, DelayTime::create(0.25f), nullptr, note("end")));
    seconds(0.5f);
    EXPECT_EQ(journal, Journal{"end"});
    EXPECT_TRUE(LogBuffer::contains("Sequence: a missing part"));
}

TEST_F(SequenceTest, StoppingItStopsThePartThatRuns) {
    node->runAction(Sequence::create(DelayTime::create(0.25f), Blink::create(1, 4), note("never")));
    frames(20);  // 4/64 s into the blink: hidden
    EXPECT_FALSE(node->isVisible());
    // The stop has to reach the blink inside the sequence, because the blink is what knows the
    // visibility to give back.
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
    seconds(2);
    EXPECT_TRUE(journal.empty());
}

// The game's usual state change: the callback at the end of one sequence stops everything on
// its node and starts the next sequence.
TEST_F(SequenceTest, ACallbackMayStopItsNodesActionsAndRunNewOnes) {
    node->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    node->runAction(Sequence::create(
        MoveBy::create(0.25f, {10, 0}),
        CallFuncN::create([this](Node* self) {
            // Stopping comes first, or it would take the new sequences with it. It also ends the
            // sequence that is calling this function, so "never" must not run after the return
            // even though it is due in the same frame.
            self->stopAllActions();
            self->runAction(Sequence::create(MoveBy::create(0.25f, {0, 10}), note("second")));
            self->runAction(Sequence::create(DelayTime::create(0.5f), note("third")));
        }),
        note("never")));

    // "second" is due at 0.5 s and "third" at 0.75 s, both counted from the start of the test.
    seconds(2);
    EXPECT_EQ(journal, (Journal{"second", "third"}));
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 10, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The endless rotation was stopped by the callback too; a further second shows that the angle
    // stays put.
    const float rotationWhenStopped = node->getRotation();
    seconds(1);
    EXPECT_EQ(node->getRotation(), rotationWhenStopped);
}

TEST_F(SequenceTest, ACallbackMayRemoveItsNodeForGood) {
    node->runAction(Sequence::create(DelayTime::create(0.25f),
                                     CallFuncN::create([](Node* self) {
                                         self->stopAllActions();
                                         self->removeFromParent(true);  // the scene held the last reference
                                     }),
                                     note("never")));
    // The callback will destroy the node during the coming frames, so the fixture's pointer is
    // dropped before it can dangle.
    node = nullptr;
    seconds(1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_TRUE(journal.empty());
}

// A sequence that starts itself again from its own callback loops, one run at a time.
TEST_F(SequenceTest, ACallbackMayRestartItsOwnSequence) {
    // Declared before it is assigned so that the callback can capture it by reference. The
    // sequence then holds no counted reference to itself, and the variable must outlive the run.
    RefPtr<Sequence> loop;
    loop = Sequence::create(MoveBy::create(0.25f, {1, 0}), note("lap"), CallFunc::create([&] { node->runAction(loop); }));
    node->runAction(loop);
    seconds(1);
    // Laps end at frames 16, 32, 48 and 64, and the last one starts a fifth run, which is the
    // action still counted below.
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_NEAR(node->getPositionX(), 4, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Ends the loop while the local variable that its callback refers to still exists.
    node->stopAllActions();
}

TEST_F(SequenceTest, RunningAnActionThatRunsRestartsIt) {
    MoveBy* move = MoveBy::create(1, {64, 0});
    node->runAction(move);
    seconds(0.5f);
    // The same object is not added a second time but starts its full second again from x 32, so it
    // ends at 32 + 64 = 96.
    node->runAction(move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 64, 1e-3);  // half of the first run, half of the second
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 96, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
