/*
 * Checks how touches become button states and buffered commands. A touch changes a button at once:
 * pressing it buffers a command and sets it to pressed, letting go sets it to released. Only the
 * layer's step() then turns pressed into held and released into idle, and moves the clock that
 * stamps the commands. The tests therefore alternate touches with hand-made steps, and the checks
 * between them depend on that order.
 */
#include "stage/HUDLayer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "combat/CombatTypes.h"
#include "engine/core/Log.h"
#include "stage/DeadlyAttackButton.h"
#include "stage/HUDFixture.h"

namespace {

using ink::TouchPhase;
using ink::Vec2;

class HUDLayerTest : public HUDFixture {};

// The box is in points within the layer, with its origin at the lower left corner.
struct Placement {
    short tag;
    ink::Rect box;
};

TEST_F(HUDLayerTest, LaysTheButtonsOutInTouchTestingOrder) {
    // 480 x 320 points; kick, punch and hold stand in a row from the right edge, 10 apart.
    const Placement expected[] = {
        {COMMAND_LEFT, {15, 10, kArrowSize, kArrowSize}},
        {COMMAND_RIGHT, {125, 10, kArrowSize, kArrowSize}},
        {COMMAND_KICK, {420, 10, kButtonSize, kButtonSize}},
        {COMMAND_PUNCH, {350, 10, kButtonSize, kButtonSize}},
        {COMMAND_HOLD, {280, 10, kButtonSize, kButtonSize}},
        {COMMAND_JUMP, {420, 80, kButtonSize, kButtonSize}},
        {COMMAND_DEADLY_ATTACK, {14, 245, kButtonSize, kButtonSize}},
    };
    // Stops the test on a mismatch, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(hud->getButtons().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        HUDButton* button = hud->getButtons()[i];
        EXPECT_EQ(button->getTag(), expected[i].tag) << "position " << i;
        EXPECT_EQ(button->getBoundingBox(), expected[i].box) << "tag " << expected[i].tag;
        // Looking a button up by tag must give the same object as its place in the list.
        EXPECT_EQ(hud->btn(expected[i].tag), button);
        EXPECT_EQ(button->getParent(), hud);
        EXPECT_TRUE(button->isMovingInEnabled()) << "tag " << expected[i].tag;
        EXPECT_EQ(button->getStatus(), BUTTON_IDLE);
    }
    EXPECT_TRUE(hud->btn(COMMAND_RIGHT)->isFlipX());
    EXPECT_FALSE(hud->btn(COMMAND_LEFT)->isFlipX());
    EXPECT_EQ(hud->btn(COMMAND_DEADLY_ATTACK)->getZOrder(), 1);
    EXPECT_EQ(static_cast<DeadlyAttackButton*>(hud->btn(COMMAND_DEADLY_ATTACK))->getRage(), 30);
    // No button has this tag at first, so the lookup gives null; a later test uses the free tag
    // for an extra button.
    EXPECT_EQ(hud->btn(COMMAND_ARROW), nullptr);
}

// Each relation is listed from both sides. Jump excludes only hold, so it can be down together
// with punch or kick.
TEST_F(HUDLayerTest, PairsAreMutuallyExclusive) {
    const std::pair<short, std::vector<short>> partners[] = {
        {COMMAND_HOLD, {COMMAND_PUNCH, COMMAND_KICK, COMMAND_JUMP}},
        {COMMAND_PUNCH, {COMMAND_HOLD, COMMAND_KICK}},
        {COMMAND_KICK, {COMMAND_HOLD, COMMAND_PUNCH}},
        {COMMAND_JUMP, {COMMAND_HOLD}},
        {COMMAND_LEFT, {COMMAND_RIGHT}},
        {COMMAND_RIGHT, {COMMAND_LEFT}},
        {COMMAND_DEADLY_ATTACK, {}},
    };
    for (const auto& [tag, expected] : partners) {
        std::vector<short> actual;
        for (const HUDButton* partner : hud->btn(tag)->getExclusives()) actual.push_back(static_cast<short>(partner->getTag()));
        // Both lists are sorted because the order of partners does not matter, only which ones
        // they are.
        std::sort(actual.begin(), actual.end());
        std::vector<short> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(actual, sorted) << "tag " << tag;
    }
}

TEST_F(HUDLayerTest, ATapBuffersOneCommandAndShowsThePushedPictureWhileDown) {
    HUDButton* punch = hud->btn(COMMAND_PUNCH);
    touch(TouchPhase::Began, 1, centreOf(COMMAND_PUNCH));
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_PUNCH});
    EXPECT_EQ(punch->getStatus(), BUTTON_PRESSED);
    EXPECT_EQ(punch->getTexture(), image("images/btnPunchPushed.png"));

    // One step is enough to turn pressed into held, and the pushed picture stays through the
    // change.
    hud->step(kFrame);
    EXPECT_EQ(punch->getStatus(), BUTTON_HELD);
    EXPECT_EQ(punch->getTexture(), image("images/btnPunchPushed.png"));

    touch(TouchPhase::Ended, 1, centreOf(COMMAND_PUNCH));
    EXPECT_EQ(punch->getStatus(), BUTTON_RELEASED);
    EXPECT_EQ(punch->getTexture(), image("images/btnPunch.png"));
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_PUNCH}) << "an ending touch buffers nothing";

    hud->step(kFrame);
    EXPECT_EQ(punch->getStatus(), BUTTON_IDLE);
}

// With no step between the two touches the button never becomes held, yet the quick tap still
// leaves its command in the buffer.
TEST_F(HUDLayerTest, APressAndItsReleaseInOneFrameLeaveReleased) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_JUMP));
    touch(TouchPhase::Ended, 1, centreOf(COMMAND_JUMP));
    EXPECT_EQ(status(COMMAND_JUMP), BUTTON_RELEASED);
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_JUMP});
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_JUMP), BUTTON_IDLE);
}

TEST_F(HUDLayerTest, TouchesOutsideEveryButtonAreIgnored) {
    // Both points are clear of the layout: the arrows end at x 175, hold begins at x 280, and the
    // special button ends at x 74.
    touch(TouchPhase::Began, 1, {240, 200});
    touch(TouchPhase::Moved, 1, {250, 210});
    touch(TouchPhase::Ended, 1, {250, 210});
    EXPECT_TRUE(hud->getBuffer().empty());
    for (const HUDButton* button : hud->getButtons()) EXPECT_EQ(button->getStatus(), BUTTON_IDLE);
}

TEST_F(HUDLayerTest, SlidingFromLeftToRightReleasesLeftAndPressesRight) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_LEFT));
    hud->step(kFrame);
    // Left covers x 15 to 65 and right x 125 to 175, so x 100 is in the gap; y 35 is the middle of
    // both.
    touch(TouchPhase::Moved, 1, {100, 35});  // between the arrows: slid off
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_RELEASED);
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_RIGHT));
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_PRESSED);
    // Sliding onto a button buffers a command just as a fresh press does.
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_LEFT, COMMAND_RIGHT}));

    // In one move, straight from one arrow onto the other.
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_LEFT));
    // No step has run since right was pressed, so this also shows a button going from pressed to
    // released within a frame.
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_PRESSED);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_RELEASED);
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_LEFT, COMMAND_RIGHT, COMMAND_LEFT}));
}

TEST_F(HUDLayerTest, SlidingOnPressesOnlyButtonsThatAllowIt) {
    hud->btn(COMMAND_HOLD)->enableMovingIn(false);
    // The finger starts off every button, so what follows can only come from sliding on.
    touch(TouchPhase::Began, 1, {240, 200});
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_HOLD));
    EXPECT_EQ(status(COMMAND_HOLD), BUTTON_IDLE);
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_PUNCH));
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_PRESSED);
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_PUNCH});
    // Moving within the button changes nothing.
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_PUNCH) + Vec2(5, 5));
    // Punch has its centre at (380, 40) and reaches 30 points each way, so (385, 45) is still
    // inside it and no second command is due.
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_PRESSED);
    EXPECT_EQ(hud->getBuffer().size(), 1u);
}

TEST_F(HUDLayerTest, PressingAPartnerReleasesTheHeldButtonUntilItsFingerComesBack) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_KICK));
    hud->step(kFrame);
    // Kick and punch exclude each other, and the newer press wins although the first finger has
    // not moved.
    touch(TouchPhase::Began, 2, centreOf(COMMAND_PUNCH));
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_KICK, COMMAND_PUNCH}));
    EXPECT_EQ(status(COMMAND_KICK), BUTTON_RELEASED);
    EXPECT_EQ(hud->btn(COMMAND_KICK)->getTexture(), image("images/btnKick.png"));

    // Several steps show that kick is not pressed again merely because a finger rests on it.
    for (int frame = 0; frame < 3; ++frame) {
        hud->step(kFrame);
        EXPECT_EQ(status(COMMAND_KICK), BUTTON_IDLE) << "its finger is still down";
        EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_HELD);
    }
    // Sliding off and back on presses it again, and releases punch in turn.
    touch(TouchPhase::Moved, 1, {400, 100});
    // The stop at (400, 100) was left of kick and jump, which begin at x 420, and above punch,
    // which ends at y 70. Coming back from there counts as sliding on.
    touch(TouchPhase::Moved, 1, centreOf(COMMAND_KICK));
    EXPECT_EQ(status(COMMAND_KICK), BUTTON_PRESSED);
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_RELEASED);
}

// Both touches arrive in one batch and are handled in order: left is pressed, then released by
// right. Both commands stay buffered, and one step takes left to idle and right to held.
TEST_F(HUDLayerTest, TwoFingersOnBothArrowsInOneFrameLeaveTheLaterOne) {
    ink::Director::shared().getTouchDispatcher().dispatch(
        {{TouchPhase::Began, 1, centreOf(COMMAND_LEFT)}, {TouchPhase::Began, 2, centreOf(COMMAND_RIGHT)}});
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_LEFT, COMMAND_RIGHT}));
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_IDLE);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_HELD);
}

TEST_F(HUDLayerTest, OneTouchPressesEveryButtonUnderIt) {
    HUDButton* extra = hud->addButton("images/btnHold.png", "images/btnHoldPushed.png", COMMAND_ARROW);
    extra->setAnchorPoint({0, 0});
    // With its anchor at the lower left corner and a picture of the same size, the extra button
    // covers jump exactly.
    extra->setPosition(hud->btn(COMMAND_JUMP)->getBoundingBox().origin);
    touch(TouchPhase::Began, 1, centreOf(COMMAND_JUMP));
    // The commands follow the order of the button list, where the added button comes last.
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_JUMP, COMMAND_ARROW}));
}

TEST_F(HUDLayerTest, ACancelledTouchLetsGoOfItsButtons) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_RIGHT));
    hud->step(kFrame);
    // A cancelled touch releases the button as an ended one does, without buffering anything.
    ink::Director::shared().getTouchDispatcher().cancelAll();
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_RELEASED);
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_IDLE);
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_RIGHT});
}

TEST_F(HUDLayerTest, CommandsCarryTheLayersOwnClock) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_PUNCH));
    frames(10);  // the director runs, but nothing steps the layer
    touch(TouchPhase::Began, 2, centreOf(COMMAND_JUMP));
    // These steps are sums of powers of two, so 0.25 + 0.125 gives exactly 0.375 and the clock can
    // be compared without a tolerance.
    hud->step(0.25f);
    hud->step(0.125f);
    touch(TouchPhase::Began, 3, centreOf(COMMAND_LEFT));
    ASSERT_EQ(hud->getBuffer().size(), 3u);
    EXPECT_EQ(hud->getBuffer()[0]->getBufferedTime(), 0);
    EXPECT_EQ(hud->getBuffer()[1]->getBufferedTime(), 0);
    EXPECT_EQ(hud->getBuffer()[2]->getBufferedTime(), 0.375f);
    EXPECT_EQ(hud->getClock(), 0.375f);
}

// Touches still act at once while the layer is not stepped, but pressed does not become held, nor
// released idle, however many frames the director runs.
TEST_F(HUDLayerTest, StatesStandStillWhileTheLayerIsNotStepped) {
    touch(TouchPhase::Began, 1, centreOf(COMMAND_HOLD));
    frames(5);
    EXPECT_EQ(status(COMMAND_HOLD), BUTTON_PRESSED);
    touch(TouchPhase::Ended, 1, centreOf(COMMAND_HOLD));
    frames(5);
    EXPECT_EQ(status(COMMAND_HOLD), BUTTON_RELEASED);
}

TEST_F(HUDLayerTest, MissingPicturesLeaveWorkingButtonsAndNameTheFile) {
    // SetUp has already loaded these pictures through the first layer. Without emptying the cache,
    // the second layer would get the cached textures and never notice the deleted files.
    ink::TextureCache::shared().removeAllTextures();
    std::filesystem::remove(folder / "images/btnKickPushed.png");
    std::filesystem::remove(folder / "images/btnDeadlyAttack_disabled.png");
    std::filesystem::remove(folder / "images/iconClick.png");
    HUDLayer* bare = HUDLayer::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("btnKickPushed.png"));
    EXPECT_TRUE(ink::LogBuffer::contains("iconClick.png"));

    HUDButton* kick = bare->btn(COMMAND_KICK);
    kick->setStatus(BUTTON_PRESSED);
    EXPECT_EQ(kick->getTexture(), image("images/btnKick.png")) << "keeps its normal picture";
    auto* deadly = static_cast<DeadlyAttackButton*>(bare->btn(COMMAND_DEADLY_ATTACK));
    EXPECT_EQ(deadly->getClickIcon(), nullptr);
    // Takes the gauge up to full and down again with the icon and the disabled picture gone. There
    // is nothing to compare: the test passes if the calls survive.
    deadly->setRage(100);
    deadly->setRage(10);
}

}  // namespace
