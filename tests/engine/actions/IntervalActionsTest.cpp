/*
 * Checks actions that change one property of a node over time: their end values, values midway,
 * reversal, easing and clean-up. Tests set the node's starting state, run an action, step frames
 * of 1/64 s and compare the property with a value worked out by hand. The node is shared by the
 * cases of a loop, so a case must reset what it reads and leave no action running for the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "tests/engine/actions/ActionFixture.h"

using namespace ink;

namespace {

using IntervalActionsTest = ActionFixture;

// Each action, then its reverse: the reverse must bring the node back where it started.
TEST_F(IntervalActionsTest, ReverseUndoesMoveScaleRotateAndFade) {
    // One row per action: how to make it, which property to read, and that property's value before
    // and after the forward run.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        std::function<float(const Node&)> read;
        float start, end;
    };
    const auto x = [](const Node& n) { return n.getPositionX(); };
    const auto scaleY = [](const Node& n) { return n.getScaleY(); };
    const auto rotation = [](const Node& n) { return n.getRotation(); };
    const auto opacity = [](const Node& n) { return static_cast<float>(n.getOpacity()); };
    const auto visible = [](const Node& n) { return n.isVisible() ? 1.0f : 0.0f; };
    // The start column has to agree with the state set in the loop: position 5, scale 1.5 and
    // rotation 5 are fixed there, while opacity and visibility come from the column itself. For
    // scale, 1.5 times 4 gives 6.
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.5f, {30, -10}); }, x, 5, 35},
        {"scale by", [] { return ScaleBy::create(0.5f, 2, 4); }, scaleY, 1.5f, 6},
        {"rotate by", [] { return RotateBy::create(0.5f, 90); }, rotation, 5, 95},
        {"fade in", [] { return FadeIn::create(0.5f); }, opacity, 0, 255},
        {"fade out", [] { return FadeOut::create(0.5f); }, opacity, 255, 0},
        {"show", [] { return Show::create(); }, visible, 0, 1},
        {"hide", [] { return Hide::create(); }, visible, 1, 0},
        {"delay", [] { return DelayTime::create(0.5f); }, x, 5, 5},
        {"eased move", [] { return EaseIn::create(MoveBy::create(0.5f, {-20, 0}), 2); }, x, 5, -15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(5, 0);
        node->setScale(1.5f);
        node->setRotation(5);
        // Rows that read another property also pass through here; their start values all fit a
        // byte, and the opacity they set is not read.
        node->setOpacity(static_cast<unsigned char>(c.start));
        node->setVisible(c.start != 0);

        // The reverse is made before the forward action has run, so it cannot rely on anything the
        // run would record.
        FiniteTimeAction* action = c.make();
        const RefPtr<FiniteTimeAction> reverse = action->reverse();  // run a second later
        EXPECT_FLOAT_EQ(reverse->getDuration(), action->getDuration());
        node->runAction(action);
        seconds(1);
        EXPECT_NEAR(c.read(*node), c.end, 1e-3);
        node->runAction(reverse);
        seconds(1);
        EXPECT_NEAR(c.read(*node), c.start, 1e-3);
    }
}

TEST_F(IntervalActionsTest, EaseInFollowsTheProgressToThePowerOfItsRate) {
    // At rate 2 the quarters give 6.25, 25, 56.25 and 100; a rate below 1 starts fast instead,
    // with 0.3 already near 66 at the first quarter. The four quarters finish the action, so the
    // next rate starts with none running.
    for (float rate : {2.0f, 0.3f, 1.0f}) {
        SCOPED_TRACE(rate);
        node->setPosition(0, 0);
        node->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), rate));
        for (int quarter = 1; quarter <= 4; ++quarter) {
            seconds(0.25f);
            EXPECT_NEAR(node->getPositionX(), 100 * std::pow(0.25f * static_cast<float>(quarter), rate), 1e-2);
        }
    }
}

TEST_F(IntervalActionsTest, EaseInReverseEasesTheReversedActionAtTheInverseRate) {
    // Keeping rate 2 in the reverse would give only -6.25 here, so the expected -50 tells the two
    // apart.
    node->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), 2)->reverse());
    seconds(0.25f);
    EXPECT_NEAR(node->getPositionX(), -50, 1e-2);  // 0.25 ^ (1/2)
}

TEST_F(IntervalActionsTest, EaseInWithANonsenseRatePlaysLinearly) {
    // Used as an exponent, -1 would put the node at 400 after a quarter, infinity would hold it at
    // 0, and NaN would spoil its position.
    for (float rate : {-1.0f, NAN, INFINITY}) {
        node->setPosition(0, 0);
        node->runAction(EaseIn::create(MoveBy::create(1, {100, 0}), rate));
        seconds(0.25f);
        EXPECT_NEAR(node->getPositionX(), 25, 1e-2) << rate;
        // Three quarters of the move are still to come and would add to the next case.
        node->stopAllActions();
    }
    EXPECT_TRUE(LogBuffer::contains("played linearly"));
}

TEST_F(IntervalActionsTest, BlinkFlipsVisibilityAndGivesItBackAtTheEnd) {
    for (bool startVisible : {true, false}) {
        SCOPED_TRACE(startVisible);
        node->setVisible(startVisible);
        node->runAction(Blink::create(1, 4));
        // Each blink is an eighth of a second hidden, then an eighth shown; look mid-way in each.
        frames(4);
        // An eighth is 8 frames, so looking at frames 4, 12, 20 and so on stays clear of the
        // switches. Even eighths are hidden whatever the node showed before. The loop ends at
        // frame 68, past the blink's 64.
        for (int eighth = 0; eighth < 8; ++eighth) {
            EXPECT_EQ(node->isVisible(), eighth % 2 == 1) << "eighth " << eighth;
            frames(8);
        }
        seconds(0.25f);
        EXPECT_EQ(node->isVisible(), startVisible);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionsTest, ToActionsGoFromWhereTheNodeIsWhenTheyStart) {
    node->setPosition(10, 10);
    node->setOpacity(100);
    node->setColor({255, 255, 255});
    node->setScale(2);
    // The factories are given targets only, so the starting values must be read from the node when
    // the spawn starts. Halfway, x is (10 + 50) / 2 = 30, opacity (100 + 200) / 2 = 150 and red
    // (255 + 55) / 2 = 155.
    node->runAction(Spawn::create(MoveTo::create(0.5f, {50, -30}), FadeTo::create(0.5f, 200),
                                  TintTo::create(0.5f, {55, 155, 255}), ScaleTo::create(0.5f, 1, 3)));
    seconds(0.25f);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -10, 1e-3);
    EXPECT_EQ(node->getOpacity(), 150);
    EXPECT_EQ(node->getColor(), (Color3B{155, 205, 255}));
    EXPECT_FLOAT_EQ(node->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 2.5f);
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -30, 1e-3);
    EXPECT_EQ(node->getOpacity(), 200);
    EXPECT_EQ(node->getColor(), (Color3B{55, 155, 255}));
}

// An effect added invisible and faded out still flashes: fading covers the whole range.
TEST_F(IntervalActionsTest, FadeOutStartsFromOpaqueWhateverTheNodeShowed) {
    node->setOpacity(0);
    node->runAction(FadeOut::create(0.5f));
    // One frame of 32 leaves about 247 of 255; a fade from the node's own opacity would stay at 0.
    frames(1);
    EXPECT_GT(node->getOpacity(), 240);
    seconds(0.5f);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(IntervalActionsTest, MovesAddUpWithOtherMovesOfTheSameNode) {
    node->runAction(MoveBy::create(0.5f, {40, 0}));
    node->runAction(MoveBy::create(0.5f, {0, 20}));
    seconds(0.25f);
    // A move that wrote its start plus its progress would wipe out this jump and the other move.
    // Adding just each frame's share keeps them all: 40 + 100 = 140 across and 20 up.
    node->setPosition(node->getPosition() + Vec2(100, 0));  // someone else moves it meanwhile
    seconds(0.5f);
    EXPECT_NEAR(node->getPositionX(), 140, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
}

TEST_F(IntervalActionsTest, CleanupStopsTheActionsOfANodeAndItsChildren) {
    Node* child = Node::create();
    node->addChild(child);
    node->runAction(MoveBy::create(1, {64, 0}));
    child->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    // Due a quarter second after the removal, so a surviving action would show up in the journal
    // during the later second.
    child->runAction(Sequence::create(DelayTime::create(0.5f), note("never")));
    seconds(0.25f);

    node->retain();  // keep it to look at once it left the scene
    node->removeFromParent(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    const float x = node->getPositionX();
    seconds(1);
    // Compared exactly, since a position nobody writes keeps its very bits.
    EXPECT_EQ(node->getPositionX(), x);
    EXPECT_TRUE(journal.empty());
    // Balances the retain above; the node may be gone after this, so it is not read again.
    node->release();
}

}  // namespace
