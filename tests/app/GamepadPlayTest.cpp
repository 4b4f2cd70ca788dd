// Gamepads in a stage and its pause menu, through the real SDL window backend: pads plugged in
// before launch and mid-stage, the d-pad, the left stick and its dead zone, the buttons, a pad
// pulled out while it holds a direction, and two pads at once.

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "app/ControlBindings.h"
#include "app/ControlInputs.h"

#include "WindowPlaythrough.h"

namespace {

constexpr int kAxisMax = SDL_JOYSTICK_AXIS_MAX;

class GamepadPlayTest : public WindowPlaythrough {
protected:
    void SetUp() override {
        WindowPlaythrough::SetUp();
        ASSERT_TRUE(startStage());
    }

    // Held for `frames` frames, then let go, and one more frame.
    void hold(VirtualPad& pad, SDL_GameControllerButton button, int frames = 1) {
        pad.button(button, true);
        this->frames(frames);
        pad.button(button, false);
        frame();
    }
    // Plays a few frames: the way the hero walked, -1, 0 or 1. (The first frame is the turn:
    // a hero facing left stands on its right edge.)
    int walkedWay(int frames = 10) {
        frame();
        const float from = heroX();
        this->frames(frames);
        if (!walking()) return 0;
        return heroX() > from ? 1 : -1;
    }
    static bool paused() { return ink::Director::shared().isPaused(); }
};

// In the pad before the game starts.
class PadAtLaunchTest : public GamepadPlayTest {
protected:
    VirtualPad pad;
};

TEST_F(PadAtLaunchTest, TheDpadWalksAndTheButtonsPressTheirStageButtons) {
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(walkedWay(), 1);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    frames(2);
    EXPECT_TRUE(standing());
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(walkedWay(), -1);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    frames(2);

    struct Case {
        SDL_GameControllerButton button;
        short command;
    };
    for (const Case& c : {Case{SDL_CONTROLLER_BUTTON_A, COMMAND_JUMP}, Case{SDL_CONTROLLER_BUTTON_X, COMMAND_PUNCH},
                          Case{SDL_CONTROLLER_BUTTON_Y, COMMAND_KICK}, Case{SDL_CONTROLLER_BUTTON_B, COMMAND_HOLD},
                          Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, COMMAND_DEADLY_ATTACK}}) {
        pad.button(c.button, true);
        frame();
        EXPECT_TRUE(buttonDown(c.command)) << c.command;
        pad.button(c.button, false);
        frame();
        EXPECT_FALSE(buttonDown(c.command)) << c.command;
        ASSERT_TRUE(until([&] { return standing() && hero()->getCurrentSpeed().y == 0; }, 180)) << c.command;
    }
    EXPECT_FALSE(paused()) << "in the fight no pad button is Back";
}

TEST_F(PadAtLaunchTest, TheRightShoulderSetsOffAFullGauge) {
    hero()->setRageGauge(100);
    frame();
    hold(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(hero()->getRageGauge(), 0) << "the special attack spent the gauge";
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
}

TEST_F(PadAtLaunchTest, AStickAtRestNeverWalksAndOnePushedPastHalfWayDoes) {
    // A worn stick drifts and never quite centres.
    for (int drift : {1500, -2500, 6000, -9000, 12000, -16000, 16000, 0}) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, drift);
        frames(3);
        EXPECT_TRUE(standing()) << drift;
        EXPECT_FALSE(buttonDown(COMMAND_LEFT) || buttonDown(COMMAND_RIGHT)) << drift;
    }
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -kAxisMax);  // straight up walks nowhere
    EXPECT_EQ(walkedWay(), 0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    struct Push {
        int x;
        int way;  // walked afterwards
    };
    const std::vector<Push> pushes = {
        {kAxisMax * 6 / 10, 1},
        {kAxisMax * 4 / 10, 1},   // eased back a little: still walking
        {-kAxisMax * 4 / 10, 0},  // flicked across the centre in one move, short of half way
        {-kAxisMax * 6 / 10, -1},
        {kAxisMax, 1},            // straight across
        {kAxisMax / 10, 0},
    };
    for (const Push& push : pushes) {
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, push.x);
        EXPECT_EQ(walkedWay(), push.way) << push.x;
    }
}

TEST_F(PadAtLaunchTest, StickAndDpadTogetherLetGoOnlyWhenBothDo) {
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -kAxisMax);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(walkedWay(), -1);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(walkedWay(), -1) << "the stick still holds left";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(walkedWay(), -1) << "the d-pad still holds left";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(walkedWay(), 0);
}

TEST_F(PadAtLaunchTest, PulledOutWhileHoldingADirectionItLetsGo) {
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);
    EXPECT_EQ(walkedWay(), 1);
    pad.unplug();
    EXPECT_EQ(walkedWay(), 0);
    EXPECT_FALSE(buttonDown(COMMAND_RIGHT));
    EXPECT_EQ(ink::Director::shared().getTouchDispatcher().liveTouchCount(), 0u);

    pad.plug();
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    EXPECT_EQ(walkedWay(), -1) << "plugged in again, it plays again";
}

TEST_F(PadAtLaunchTest, TwoPadsBothDriveTheHero) {
    VirtualPad second;
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(walkedWay(), 1);
    hold(second, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 1800);  // lying on the table, its stick drifting
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, -700);
    EXPECT_EQ(walkedWay(), 1) << "the second pad let go of nothing the first holds";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    EXPECT_EQ(walkedWay(), 0);

    second.axis(SDL_CONTROLLER_AXIS_LEFTX, -kAxisMax);
    EXPECT_EQ(walkedWay(), -1) << "the second pad walks the hero too";
    second.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    frames(2);
    hold(second, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
}

TEST_F(GamepadPlayTest, APadPluggedInMidStagePlays) {
    frames(30);
    VirtualPad pad;
    frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);
    EXPECT_EQ(walkedWay(), 1);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(walkedWay(), 0);
}

// The player's own bindings hold for a pad that arrives mid-stage, the triggers included.
TEST_F(GamepadPlayTest, APadPluggedInMidStagePlaysWithThePlayersBindings) {
    ControlBindings& bindings = ControlBindings::shared();
    const std::vector<ControlBinding>& stage = bindings.get(ControlGroup::Stage);
    auto indexOf = [&](short command) {
        return static_cast<std::size_t>(std::find_if(stage.begin(), stage.end(),
                                                     [&](const ControlBinding& b) { return b.command == command; }) -
                                        stage.begin());
    };
    ASSERT_TRUE(bindings.rebind(ControlGroup::Stage, indexOf(COMMAND_PUNCH), true, control_pad::LeftShoulder));
    ASSERT_TRUE(bindings.rebind(ControlGroup::Stage, indexOf(COMMAND_KICK), true, control_pad::RightTrigger));
    frames(30);
    VirtualPad pad;
    frame();
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    frame();
    EXPECT_FALSE(buttonDown(COMMAND_PUNCH)) << "X punches no more";
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_PUNCH));
    pad.button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
    frame();
    EXPECT_FALSE(buttonDown(COMMAND_PUNCH));
    ASSERT_TRUE(until([&] { return standing(); }, 120));
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kAxisMax);
    frame();
    EXPECT_TRUE(buttonDown(COMMAND_KICK)) << "a trigger pulled is a button held";
    // The joystick's whole range is the trigger's travel: its lowest end is the trigger let go.
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    frame();
    EXPECT_FALSE(buttonDown(COMMAND_KICK));
    bindings.reset();
}

// The pause menu from the pad: Start pauses, the d-pad and the stick move the focus, A presses,
// B is Back while paused.
TEST_F(PadAtLaunchTest, ThePauseMenuWorksFromThePad) {
    ink::FocusNavigator& focus = app.menuControls().navigator();
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focus.getFocused(), nullptr) << "while the stage plays the d-pad is the stage's";

    hold(pad, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(paused());
    ASSERT_NE(focus.getFocused(), nullptr) << "Start, a key, shows the focus";
    EXPECT_EQ(focus.getFocused()->getTag(), GameScene::kResumeTag);
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focus.getFocused()->getTag(), GameScene::kUpgradeTag);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -kAxisMax);
    frames(3);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frame();
    EXPECT_EQ(focus.getFocused()->getTag(), GameScene::kResumeTag) << "one push of the stick, one step";
    hold(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(paused());
    EXPECT_TRUE(standing()) << "the press that resumed did not jump";
    EXPECT_EQ(focus.getFocused(), nullptr) << "no focus mark over the fight";

    hold(pad, SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(paused());
    hold(pad, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(paused()) << "B is Back";
    EXPECT_EQ(focus.getFocused(), nullptr);
    frames(5);
    EXPECT_TRUE(standing()) << "nor did B lift anything";
}

// The end panel shows over the stage's controls, which stand aside for it: the d-pad and the
// stick move the focus mark, they no longer walk a hero whose fight is over.
TEST_F(PadAtLaunchTest, TheEndPanelTakesThePadFromTheStage) {
    hero()->setStatus(STATUS_DEAD);
    ASSERT_TRUE(until([&] { return stage->hasEnded(); }, 10));
    ink::FocusNavigator& focus = app.menuControls().navigator();
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    ASSERT_NE(focus.getFocused(), nullptr) << "the first move shows the focus";
    EXPECT_EQ(focus.getFocused()->getTag(), GameScene::kRestartTag) << "on the panel's retry, not the pause button";
    hold(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    const ink::Node* before = focus.getFocused();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, kAxisMax);
    frame();
    EXPECT_FALSE(buttonDown(COMMAND_RIGHT));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    frame();
    EXPECT_NE(focus.getFocused(), before) << "the stick moved the focus";
    EXPECT_EQ(ink::Director::shared().getTouchDispatcher().liveTouchCount(), 0u) << "no stage button was touched";
}

}  // namespace
