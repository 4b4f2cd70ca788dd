/*
 * Checks a HUD button whose picture doubles as a gauge: its enlarged touch area, the command a
 * press buffers, the clip that uncovers the glowing picture, and the animation at full rage.
 * Touches go through the HUD or straight to the button, while setRage drives the clip region, the
 * pulse and the click icon. Animation time is advanced through the action manager alone, so it
 * passes without stepping the HUD.
 */
#include "stage/DeadlyAttackButton.h"

#include <gtest/gtest.h>

#include "combat/CombatTypes.h"
#include "stage/HUDFixture.h"
#include "ui/ClipNode.h"

namespace {

using ink::Rect;
using ink::TouchPhase;
using ink::Vec2;

class HUDDeadlyAttackButtonTest : public HUDFixture {
protected:
    void SetUp() override {
        HUDFixture::SetUp();
        button = static_cast<DeadlyAttackButton*>(hud->btn(COMMAND_DEADLY_ATTACK));
        // A copy taken before a test changes anything; it does not follow the button when that is
        // moved or pulses.
        box = button->getBoundingBox();  // (14, 245, 60, 60)
    }

    // Advances the button's and the icon's actions.
    static void playActions(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) ink::Director::shared().getActionManager().update(kFrame);
    }

    DeadlyAttackButton* button = nullptr;
    Rect box;
};

struct AreaCase {
    const char* where;
    // The area runs from -0.5 to 2.5 on both axes. At 60 points a size, 2.4 is 144 points and
    // inside the 150-point edge, while 2.55 is 153 and outside.
    Vec2 offset;  // from the button's bottom-left corner, in button sizes (60 points)
    bool presses;
};

TEST_F(HUDDeadlyAttackButtonTest, TheTouchAreaReachesBeyondTheButton) {
    // (x - w/2, y - h/2, w + 2h, 3h): half a size to the left and below, more to the right and above.
    EXPECT_EQ(button->getTouchArea(), Rect(box.origin.x - 30, box.origin.y - 30, 180, 180));
    const AreaCase cases[] = {
        {"on the button", {0.5f, 0.5f}, true},
        {"just left, within half its width", {-0.45f, 0.5f}, true},
        {"just below, within half its height", {0.5f, -0.45f}, true},
        {"right, well past its edge", {2.4f, 0.5f}, true},
        {"above, well past its top", {0.5f, 2.4f}, true},
        {"too far left", {-0.55f, 0.5f}, false},
        {"too far below", {0.5f, -0.55f}, false},
        {"too far right", {2.55f, 0.5f}, false},
    };
    for (const AreaCase& c : cases) {
        const Vec2 at = box.origin + c.offset * box.size.width;
        // The previous point lies far outside the area, so the outcome depends on `at` alone.
        EXPECT_EQ(button->processTouchWithPreviousPoint({-100, -100}, at, TOUCH_BEGAN), c.presses) << c.where;
        // Undoes a press so that the next case starts from an idle button.
        button->setStatus(BUTTON_IDLE);
    }
}

TEST_F(HUDDeadlyAttackButtonTest, ATapBesideTheButtonBuffersTheSpecialAttkAtAnyGauge) {
    button->setRage(0);
    touch(TouchPhase::Began, 1, box.origin + Vec2(-10, -10));
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_DEADLY_ATTACK});
    EXPECT_EQ(button->getStatus(), BUTTON_PRESSED);
    EXPECT_EQ(button->getTexture(), image("images/btnDeadlyAttack_glow.png")) << "it has no pushed picture";
    hud->step(kFrame);
    EXPECT_EQ(button->getStatus(), BUTTON_HELD);
}

TEST_F(HUDDeadlyAttackButtonTest, SlidingOntoItPressesIt) {
    // Outside the touch area, which spans x -16 to 164 and y 215 to 395, so the press has to come
    // from the move.
    touch(TouchPhase::Began, 1, {240, 200});
    touch(TouchPhase::Moved, 1, box.origin + Vec2(30, 30));
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_DEADLY_ATTACK});
}

struct GaugeCase {
    float rage;
    float glowHeight;  // points of glowing picture at the bottom
};

TEST_F(HUDDeadlyAttackButtonTest, TheGaugeCutsTheDisabledPictureAwayFromTheBottomUp) {
    // The glow grows as 5 + 0.55 * rage: 50 gives 32.5, and 100 gives 60, the full button height.
    // The value is not capped, so 130 lifts the clip to 76.5.
    const GaugeCase cases[] = {{0, 5}, {50, 32.5f}, {100, 60}, {130, 76.5f}};
    for (const GaugeCase& c : cases) {
        button->setRage(c.rage);
        EXPECT_EQ(button->getClipNode()->getClippingRegion(),
                  Rect(box.origin.x, box.origin.y + c.glowHeight, box.size.width, box.size.height))
            << "rage " << c.rage;
    }
}

TEST_F(HUDDeadlyAttackButtonTest, MovingTheButtonMovesTheClipRegion) {
    button->setRage(50);
    // No setRage follows, so moving the button must itself refresh the region, which is kept in
    // absolute coordinates and not relative to the button.
    button->setPosition(100, 200);  // anchor (0, 1): the box spans 140 to 200
    EXPECT_EQ(button->getClipNode()->getClippingRegion(), Rect(100, 140 + 32.5f, 60, 60));
}

TEST_F(HUDDeadlyAttackButtonTest, TheClipNodeHoldsTheDisabledPictureAndClips) {
    ClipNode* clip = button->getClipNode();
    EXPECT_TRUE(clip->getClipsToBounds());
    EXPECT_EQ(clip->getPosition(), Vec2(0, 0));
    ASSERT_EQ(clip->getChildrenCount(), 1u);
    const auto* disabled = static_cast<const ink::Sprite*>(clip->getChildren()[0]);
    EXPECT_EQ(disabled->getTexture(), image("images/btnDeadlyAttack_disabled.png"));
    EXPECT_EQ(disabled->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(HUDDeadlyAttackButtonTest, TheClickIconBlinksOnlyWhileTheGaugeIsFull) {
    ink::Sprite* icon = button->getClickIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getPosition(), Vec2(kButtonSize / 2 - 20, kButtonSize / 2 + 20));
    EXPECT_EQ(icon->getAnchorPoint(), Vec2(0, 1));

    // Just short of full: neither animation may start before the gauge reaches 100.
    button->setRage(99.9f);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);

    button->setRage(100);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u) << "the pulse";
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u) << "the blink";
    // Four blinks a second: each a hidden then a shown eighth of a second.
    int shown = 0, hidden = 0;
    // Sixteen samples of 1/16 s cover one second, four per blink, so about eight fall on either
    // side; asking for more than four leaves room for samples near a switch.
    for (int i = 0; i < 16; ++i) {
        playActions(1.0f / 16);
        // Repeating the full value must not restart the actions, or the blink would keep returning
        // to its first phase; the count of one below also rules out stacked pulses.
        button->setRage(100);  // every frame, as the hero does; the pulse and blink go on
        (icon->isVisible() ? shown : hidden)++;
    }
    EXPECT_GT(shown, 4);
    EXPECT_GT(hidden, 4);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    EXPECT_NE(button->getScale(), 1.0f) << "pulsing";

    button->setRage(0);
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    // Another second of action time shows that no leftover blink brings the icon back.
    playActions(1);
    EXPECT_FALSE(icon->isVisible());

    button->setRage(100);  // full again: blinks again
    EXPECT_EQ(icon->getNumberOfRunningActions(), 1u);
}

}  // namespace
