// The mouse, a touch screen and the window's life, played through the real SDL window backend:
// SDL's events reach the same touch dispatcher and stage buttons as in play, whatever the
// window's size and shape.

#include <SDL.h>

#include <ostream>
#include <string>

#include "engine/ui/FocusNavigator.h"
#include "WindowPlaythrough.h"

namespace {

using ink::Size;
using ink::Vec2;

// Adds keys, the count of live touches and the place of RESUME to the window playthrough. Input
// made here only waits in SDL's queue, so a test runs a frame before it looks at the result.
class WindowInputTest : public WindowPlaythrough {
protected:
    explicit WindowInputTest(Size windowPixels = ink::HeadlessBackend::frameSizeFor(kDesign))
        : WindowPlaythrough(windowPixels) {}

    // Hides the base's key(code, down) for these tests. It fills in the scancode beside the key
    // code, so a reader of either finds the key.
    static void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
    static std::size_t liveTouches() { return ink::Director::shared().getTouchDispatcher().liveTouchCount(); }
    static bool paused() { return ink::Director::shared().isPaused(); }

    // Where the pause menu's RESUME stands, in design points.
    static Vec2 resumeItem() {
        // The item is looked up by tag among what can take the focus, so the pause menu must be
        // showing when this is called.
        for (ink::Node* item : ink::FocusNavigator::focusables())
            if (item->getTag() == GameScene::kResumeTag) {
                const ink::Rect box = item->getBoundingBox();
                // The box is in the parent's coordinates, so the parent turns its centre into a
                // point on the screen that mouse() takes.
                return item->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
            }
        // ADD_FAILURE does not end the test: the caller goes on with the origin as its point.
        ADD_FAILURE() << "no RESUME on the screen";
        return {};
    }
};

TEST_F(WindowInputTest, TheMouseWalksTheHeroAndSlidesAcrossTheArrows) {
    ASSERT_TRUE(startStage());
    const float from = heroX();
    mouse(SDL_MOUSEBUTTONDOWN, centreOf(COMMAND_RIGHT));
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_RIGHT));
    frames(20);
    EXPECT_TRUE(walking());
    EXPECT_GT(heroX(), from + 20);

    // Held down, the mouse slides onto the other arrow as a thumb would.
    mouse(SDL_MOUSEMOTION, centreOf(COMMAND_LEFT));
    // The motion carries no new press: the hold begun on the right arrow must move over within one
    // frame, letting go of the first.
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_LEFT));
    EXPECT_FALSE(buttonDown(COMMAND_RIGHT));
    frames(5);
    EXPECT_TRUE(hero()->isFacingLeft());

    mouse(SDL_MOUSEBUTTONUP, centreOf(COMMAND_LEFT));
    frames(3);
    EXPECT_FALSE(buttonDown(COMMAND_LEFT));
    EXPECT_TRUE(standing());
    EXPECT_EQ(liveTouches(), 0u);

    mouse(SDL_MOUSEBUTTONDOWN, centreOf(COMMAND_PUNCH), SDL_BUTTON_RIGHT);
    frame();
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_IDLE) << "only the left button touches";
    mouse(SDL_MOUSEBUTTONUP, centreOf(COMMAND_PUNCH), SDL_BUTTON_RIGHT);
    frame();
}

// The window at its usual shape and at others: the picture stretches to fill it, and a finger
// lands on what shows under it.
struct WindowShape {
    Size pixels;
    // gtest finds this through the argument's type and prints it for a failing case in place of
    // raw bytes.
    friend void PrintTo(const WindowShape& shape, std::ostream* out) {
        *out << shape.pixels.width << " x " << shape.pixels.height;
    }
};

// WithParamInterface and not TestWithParam, because WindowInputTest already derives from gtest's
// Test and a second one would be ambiguous.
class WindowShapeTest : public WindowInputTest, public ::testing::WithParamInterface<WindowShape> {
protected:
    // gtest sets the parameter before it builds the fixture, so the window can open in the tested
    // shape.
    WindowShapeTest() : WindowInputTest(GetParam().pixels) {}
};

TEST_P(WindowShapeTest, FingersPressSeveralButtonsAtOnce) {
    ASSERT_TRUE(startStage());
    const float designWidth = GameApp::designWidthForFrame(GetParam().pixels);
    // The design is 320 high in every shape; only its width follows the window.
    EXPECT_EQ(ink::Director::shared().getWinSize(), Size(designWidth, 320));

    const float from = heroX();
    finger(SDL_FINGERDOWN, 0, centreOf(COMMAND_RIGHT));
    frames(10);
    EXPECT_TRUE(buttonDown(COMMAND_RIGHT));
    EXPECT_TRUE(walking());
    finger(SDL_FINGERDOWN, 1, centreOf(COMMAND_JUMP));  // a second thumb, the first still down
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_JUMP));
    EXPECT_TRUE(buttonDown(COMMAND_RIGHT));
    EXPECT_EQ(hero()->getStatus(), STATUS_JUMPING);
    finger(SDL_FINGERUP, 1, centreOf(COMMAND_JUMP));
    // Waits for the jump to end, up to 120 frames, before asking whether the arrow that is still
    // held takes over again.
    ASSERT_TRUE(until([&] { return hero()->getStatus() != STATUS_JUMPING; }, 120));
    EXPECT_TRUE(until([&] { return walking(); }, 5)) << "the first thumb still holds the arrow";
    EXPECT_GT(heroX(), from + 20);

    finger(SDL_FINGERMOTION, 0, centreOf(COMMAND_LEFT));
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_LEFT));
    EXPECT_FALSE(buttonDown(COMMAND_RIGHT));
    finger(SDL_FINGERUP, 0, centreOf(COMMAND_LEFT));
    frames(3);
    EXPECT_TRUE(standing());
    EXPECT_EQ(liveTouches(), 0u);

    // The button a finger presses is the one drawn under it: its pushed picture lights there.
    const ink::Rect punch = hud()->btn(COMMAND_PUNCH)->getBoundingBox();
    // Design points count y upwards, so this lies a fifth of the height above the lower edge: 10
    // up in a button 50 high.
    const Vec2 face = hud()->convertToWorldSpace({punch.getMidX(), punch.getMinY() + 0.2f * punch.size.height});
    const SDL_Color idle = pixel(face);
    finger(SDL_FINGERDOWN, 2, centreOf(COMMAND_PUNCH));
    frame();
    ASSERT_TRUE(buttonDown(COMMAND_PUNCH));
    const SDL_Color pushed = pixel(face);
    // Compared by the sum of the three channels: an idle 100,100,100 needs a pushed sum above 360.
    EXPECT_GT(pushed.r + pushed.g + pushed.b, idle.r + idle.g + idle.b + 60)
        << "idle " << int(idle.r) << "," << int(idle.g) << "," << int(idle.b) << " pushed " << int(pushed.r) << ","
        << int(pushed.g) << "," << int(pushed.b);
    finger(SDL_FINGERUP, 2, centreOf(COMMAND_PUNCH));
    frame();
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(WindowShape{{960, 640}}, WindowShape{{1200, 400}}, WindowShape{{700, 700}},
                                           WindowShape{{1136, 640}}),
                         [](const ::testing::TestParamInfo<WindowShape>& info) {
                             // Test names take no spaces or dots, so this gives 960x640; without
                             // the casts to_string would write the float as 960.000000.
                             return std::to_string(static_cast<int>(info.param.pixels.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.pixels.height));
                         });

TEST_F(WindowInputTest, AResizedWindowStillTakesFingersWhereItShowsTheButtons) {
    ASSERT_TRUE(startStage());
    // finger() reads the window's size at each call, so its points follow the change: design x 240
    // of 480 lands at 240 / 480 * 1300 = 650.
    SDL_SetWindowSize(gameWindow(), 1300, 500);
    frame();
    EXPECT_EQ(ink::Director::shared().getFrameSize(), Size(1300, 500));
    EXPECT_EQ(ink::Director::shared().getWinSize(), Size(480, 320)) << "the design stays; it stretches";
    for (short button : {COMMAND_RIGHT, COMMAND_PUNCH}) {
        finger(SDL_FINGERDOWN, 3, centreOf(button));
        frame();
        EXPECT_TRUE(buttonDown(button)) << button;
        finger(SDL_FINGERUP, 3, centreOf(button));
        frames(20);
    }
}

TEST_F(WindowInputTest, LosingTheFocusLetsGoOfEverythingAndPauses) {
    ASSERT_TRUE(startStage());
    mouse(SDL_MOUSEBUTTONDOWN, centreOf(COMMAND_RIGHT));
    finger(SDL_FINGERDOWN, 0, centreOf(COMMAND_JUMP));
    key(SDL_KEYDOWN, SDLK_z);
    frames(5);
    for (short button : {COMMAND_RIGHT, COMMAND_JUMP, COMMAND_PUNCH}) ASSERT_TRUE(buttonDown(button)) << button;

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    EXPECT_TRUE(paused()) << "the stage waits behind its pause menu";
    EXPECT_EQ(liveTouches(), 0u);
    for (short button : {COMMAND_RIGHT, COMMAND_JUMP, COMMAND_PUNCH}) EXPECT_FALSE(buttonDown(button)) << button;

    // The releases happened elsewhere; back in the window they count for nothing.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    mouse(SDL_MOUSEBUTTONUP, centreOf(COMMAND_RIGHT));
    finger(SDL_FINGERUP, 0, centreOf(COMMAND_JUMP));
    key(SDL_KEYUP, SDLK_z);
    frame();
    EXPECT_TRUE(paused()) << "focus back: the stage still waits for RESUME";
    // Escape closes the pause menu here; the other way out, a click on RESUME, is taken in the
    // minimise test.
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    frames(5);
    EXPECT_FALSE(paused());
    ASSERT_TRUE(until([&] { return standing(); }, 120)) << "the jump ends and no arrow is left held";
    // An arrow still counted as held would set the hero walking again in these frames.
    frames(10);
    EXPECT_TRUE(standing());
    EXPECT_EQ(liveTouches(), 0u);
}

TEST_F(WindowInputTest, MinimisedTheStageStopsRestoredItWaitsForResume) {
    ASSERT_TRUE(startStage());
    finger(SDL_FINGERDOWN, 0, centreOf(COMMAND_RIGHT));
    frames(5);
    ASSERT_TRUE(walking());

    // SDL tells of a minimised window so.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    frame();
    // Two separate stops: the game no longer animating, which the restore ends, and the pause,
    // which lasts until RESUME.
    EXPECT_FALSE(ink::Director::shared().isAnimating());
    EXPECT_TRUE(paused());
    EXPECT_FALSE(buttonDown(COMMAND_RIGHT));
    const float stoppedAt = heroX();

    // A stopped game waits for the next event, here the restore.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    frames(5);
    EXPECT_TRUE(ink::Director::shared().isAnimating());
    EXPECT_TRUE(paused());
    EXPECT_EQ(heroX(), stoppedAt);

    const Vec2 resume = resumeItem();
    mouse(SDL_MOUSEBUTTONDOWN, resume);
    frame();
    mouse(SDL_MOUSEBUTTONUP, resume);
    frames(3);
    EXPECT_FALSE(paused());
    // The finger from before was never lifted by an event, yet the hero stands: losing the focus
    // had already let go of it.
    EXPECT_TRUE(standing());
}

}  // namespace
