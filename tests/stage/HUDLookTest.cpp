// What the player sees of the controls, drawn by the headless backend.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/CombatTypes.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "stage/DeadlyAttackButton.h"
#include "stage/HUDFixture.h"

namespace {

using ink::Color4B;
using ink::Vec2;

class HUDLookTest : public HUDFixture {
protected:
    void SetUp() override {
        HUDFixture::SetUp();
        // The director and the backend must agree on the frame size, or a design point would be
        // read from the wrong pixel.
        ink::Director::shared().setFrameSize(backend.frameSize());
    }

    // Draws with a time step of zero, so looking at the screen does not move the scene on. The
    // frame must be ended before its pixel is read.
    Color4B colourAfterDrawing(Vec2 at) {
        ink::Director::shared().drawFrame(0, backend.device());
        backend.endFrame(0);
        return backend.pixelAtDesignPoint(at);
    }

    ink::HeadlessBackend backend{ink::HeadlessBackend::frameSizeFor({480, 320})};
};

TEST_F(HUDLookTest, AButtonLooksPushedWhileHeld) {
    const Vec2 punch = centreOf(COMMAND_PUNCH);
    EXPECT_EQ(colourAfterDrawing(punch), ink::test::kBlue);
    touch(ink::TouchPhase::Began, 1, punch);
    hud->step(kFrame);
    EXPECT_EQ(colourAfterDrawing(punch), ink::test::kRed);
    touch(ink::TouchPhase::Ended, 1, punch);
    EXPECT_EQ(colourAfterDrawing(punch), ink::test::kBlue);
}

struct GlowCase {
    float rage;
    float glowTop;  // points above the button's bottom edge
};

// The expected edge rises evenly from 5 points at rage 0 to 60 at rage 100, which gives 5 + 50 *
// 0.55 = 32.5 at rage 50.
TEST_F(HUDLookTest, TheGaugeGlowsFromTheBottomUp) {
    auto* button = static_cast<DeadlyAttackButton*>(hud->btn(COMMAND_DEADLY_ATTACK));
    const ink::Rect box = button->getBoundingBox();
    const GlowCase cases[] = {{0, 5}, {50, 32.5f}, {100, 60}};
    for (const GlowCase& c : cases) {
        button->setRage(c.rage);
        for (float height = 1; height < box.size.height; height += 2) {
            // At rage 50 this skips height 33, half a point from the edge, but still checks 31,
            // which is 1.5 points below it.
            if (std::abs(height - c.glowTop) < 1) continue;  // the edge pixel may go either way
            const Vec2 at(box.getMidX(), box.getMinY() + height);
            const Color4B expected = height < c.glowTop ? ink::test::kRed : ink::test::kBlack;
            EXPECT_EQ(colourAfterDrawing(at), expected) << "rage " << c.rage << ", " << height << " points up";
        }
    }
}

}  // namespace
