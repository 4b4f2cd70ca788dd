/*
 * Checks that keys, pad buttons and the stick work the stage's on-screen buttons as fingers would.
 * Compile-time checks first tie the key and pad codes to SDL's. In the tests, inputs go to
 * DesktopControls, which turns them into touches on the HUD's buttons; stick values pass through
 * PadAxisInputs first, which reports them as pad inputs going down or up. A press or release shows
 * in a button's status at once, and the next hud->step() turns pressed into held and released into
 * idle, so the tests read the status before stepping. Presses also leave a command in the HUD's
 * buffer, and the count of live touches shows whether a finger was left behind.
 */
#include "stage/DesktopControls.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/DefaultBindings.h"
#include "combat/CombatTypes.h"
#include "stage/HUDFixture.h"

// The desktop backend hands SDL's codes through unchanged: keys by their place (scan codes).
constexpr bool same(int ours, int sdl) { return ours == sdl; }
// The helper takes plain ints, so constants of unrelated enum types can be compared. A code that
// differs from SDL's stops the build instead of failing a test.
static_assert(same(control_key::Left, SDL_SCANCODE_LEFT) && same(control_key::Right, SDL_SCANCODE_RIGHT));
static_assert(same(control_key::Space, SDL_SCANCODE_SPACE) && same(control_key::A, SDL_SCANCODE_A) && same(control_key::Z, SDL_SCANCODE_Z));
static_assert(same(control_pad::A, SDL_CONTROLLER_BUTTON_A) && same(control_pad::B, SDL_CONTROLLER_BUTTON_B));
static_assert(same(control_pad::X, SDL_CONTROLLER_BUTTON_X) && same(control_pad::Y, SDL_CONTROLLER_BUTTON_Y));
static_assert(same(control_pad::RightShoulder, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
static_assert(same(control_pad::DpadLeft, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
static_assert(same(control_pad::DpadRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
static_assert(same(control_pad::DpadUp, SDL_CONTROLLER_BUTTON_DPAD_UP) &&
              same(control_pad::DpadDown, SDL_CONTROLLER_BUTTON_DPAD_DOWN));
static_assert(same(control_pad::Back, SDL_CONTROLLER_BUTTON_BACK) && same(control_pad::Start, SDL_CONTROLLER_BUTTON_START));
static_assert(same(control_key::Up, SDL_SCANCODE_UP) && same(control_key::Down, SDL_SCANCODE_DOWN));
static_assert(same(control_key::Return, SDL_SCANCODE_RETURN) && same(control_key::KeypadEnter, SDL_SCANCODE_KP_ENTER));
static_assert(same(control_key::W, SDL_SCANCODE_W) && same(control_key::S, SDL_SCANCODE_S));
static_assert(same(control_pad::AxisLeftY, SDL_CONTROLLER_AXIS_LEFTY));
// The stick's sides travel as pad inputs beside the real buttons, so their codes have to lie past
// SDL's last button to avoid being taken for one.
static_assert(control_pad::StickLeft >= static_cast<int>(SDL_CONTROLLER_BUTTON_MAX));
static_assert(same(control_key::Escape, SDL_SCANCODE_ESCAPE) && same(control_key::Backspace, SDL_SCANCODE_BACKSPACE));
// SDL's axes reach 32767 on one side and -32768 on the other, so a full push to the left is one
// more than kAxisMax in size.
static_assert(same(control_pad::AxisLeftX, SDL_CONTROLLER_AXIS_LEFTX) && control_pad::kAxisMax == SDL_JOYSTICK_AXIS_MAX);
static_assert(same(control_pad::LeftShoulder, SDL_CONTROLLER_BUTTON_LEFTSHOULDER));
static_assert(same(control_pad::AxisTriggerLeft, SDL_CONTROLLER_AXIS_TRIGGERLEFT) &&
              same(control_pad::AxisTriggerRight, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) &&
              same(control_pad::kAxes, SDL_CONTROLLER_AXIS_MAX));
static_assert(same(control_key::Period, SDL_SCANCODE_PERIOD) && same(control_key::Digit1, SDL_SCANCODE_1) &&
              same(control_key::Digit4, SDL_SCANCODE_4) && same(control_key::Q, SDL_SCANCODE_Q));
static_assert(same(control_key::F11, SDL_SCANCODE_F11) && same(control_key::Tab, SDL_SCANCODE_TAB) && same(control_key::P, SDL_SCANCODE_P));

namespace {

using ink::TouchPhase;

class DesktopControlsTest : public HUDFixture {
protected:
    // Counts the fingers the dispatcher believes are down. Zero at the end of a test means that
    // each press was matched by a lift.
    static std::size_t liveTouches() { return ink::Director::shared().getTouchDispatcher().liveTouchCount(); }

    // The states of a button over a press, three frames held, the release and one frame more.
    std::vector<short> trace(short tag, const std::function<void(bool down)>& input) {
        // Six states come back. The first and fifth are read before any step, which is what
        // catches the pressed and released states.
        std::vector<short> states;
        input(true);
        states.push_back(hud->btn(tag)->getStatus());
        for (int frame = 0; frame < 3; ++frame) {
            hud->step(kFrame);
            states.push_back(hud->btn(tag)->getStatus());
        }
        input(false);
        states.push_back(hud->btn(tag)->getStatus());
        hud->step(kFrame);
        states.push_back(hud->btn(tag)->getStatus());
        return states;
    }

    // The left stick moved as the application hands it on: its sides as pad inputs.
    void stick(int value) {
        // The callback sends the stick's sides down the same path as a pad button, so a side can
        // share a finger with the keys bound to the same command.
        axes.axisMoved(control_pad::AxisLeftX, value,
                       [this](int input, bool down) { controls.padButtonChanged(input, down); });
    }

    DesktopControls controls;
    // Remembers which side the stick is on between movements. This is apart from what the controls
    // hold, so each has to be cleared by itself.
    PadAxisInputs axes;
};

TEST_F(DesktopControlsTest, EveryBindingPressesItsButton) {
    for (const ControlBinding& binding : DefaultBindings::stage()) {
        for (bool pad : {false, true}) {
            for (int code : pad ? binding.pad : binding.keys) {
                const std::string name = pad ? padInputName(code) : keyName(code);
                // Emptied for each code, so the comparison below sees the command of this press
                // alone.
                hud->getBuffer().clear();
                if (pad) controls.padButtonChanged(code, true);
                else controls.keyChanged(code, true);
                EXPECT_EQ(bufferedCommands(), std::vector<short>{static_cast<short>(binding.command)}) << name;
                EXPECT_EQ(status(binding.command), BUTTON_PRESSED) << name;
                if (pad) controls.padButtonChanged(code, false);
                else controls.keyChanged(code, false);
                EXPECT_EQ(status(binding.command), BUTTON_RELEASED) << name;
                // Lets the button go from released to idle before the next code bound to it is
                // tried.
                hud->step(kFrame);
            }
        }
    }
    EXPECT_EQ(liveTouches(), 0u);
}

TEST_F(DesktopControlsTest, AHeldKeyIsAFingerHeldOnTheButton) {
    const ink::Vec2 at = centreOf(COMMAND_KICK);
    // The same button is traced twice, first by a real touch. That trace ends with the button
    // idle, so the key's trace starts from the same state.
    const std::vector<short> byFinger =
        trace(COMMAND_KICK, [&](bool down) { touch(down ? TouchPhase::Began : TouchPhase::Ended, 1, at); });
    const std::vector<short> byKey =
        trace(COMMAND_KICK, [&](bool down) { controls.keyChanged(control_key::X, down); });
    EXPECT_EQ(byKey, byFinger);
    EXPECT_EQ(byKey, (std::vector<short>{BUTTON_PRESSED, BUTTON_HELD, BUTTON_HELD, BUTTON_HELD, BUTTON_RELEASED,
                                         BUTTON_IDLE}));
    // One command for each press, however long it is held: two traces of three held frames leave
    // two kicks, not eight.
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_KICK, COMMAND_KICK}));
}

TEST_F(DesktopControlsTest, TwoKeysAtOnceHoldTwoButtons) {
    controls.keyChanged(control_key::Left, true);
    controls.keyChanged(control_key::Z, true);
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_HELD);
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_HELD);
    // The buffer keeps the order in which the keys went down.
    EXPECT_EQ(bufferedCommands(), (std::vector<short>{COMMAND_LEFT, COMMAND_PUNCH}));
    controls.keyChanged(control_key::Z, false);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_HELD);
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_RELEASED);
}

TEST_F(DesktopControlsTest, RightReleasesLeftAsAFingerWould) {
    controls.keyChanged(control_key::Left, true);
    hud->step(kFrame);
    // Pressing right releases the left button although the left key stays down. That key's finger
    // remains live but no longer works its button.
    controls.keyChanged(control_key::Right, true);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_RELEASED);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_PRESSED);
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_IDLE) << "its key is still down";
    // Letting go of right gives nothing back to left: the left key would have to be pressed anew.
    controls.keyChanged(control_key::Right, false);
    hud->step(kFrame);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_IDLE) << "a held finger does not press again";
    controls.keyChanged(control_key::Left, false);
    EXPECT_EQ(liveTouches(), 0u);
}

TEST_F(DesktopControlsTest, KeysOfOneButtonShareOneFinger) {
    controls.keyChanged(control_key::A, true);
    controls.keyChanged(control_key::Left, true);
    controls.keyChanged(control_key::Left, true);  // a repeat
    controls.padButtonChanged(control_pad::DpadLeft, true);
    // Three inputs and a repeat make one command and one finger, because only the first input down
    // presses the button.
    EXPECT_EQ(bufferedCommands(), std::vector<short>{COMMAND_LEFT});
    EXPECT_EQ(liveTouches(), 1u);
    hud->step(kFrame);
    controls.keyChanged(control_key::A, false);
    controls.padButtonChanged(control_pad::DpadLeft, false);
    // The button stays held until the last of its inputs is up. Had the repeat been counted as
    // another press, the single release of Left below would not free it.
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_HELD);
    controls.keyChanged(control_key::Left, false);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_RELEASED);
    controls.keyChanged(control_key::Left, false);  // a stray release
    // The extra release found no input down, so it neither lifts nor adds a finger.
    EXPECT_EQ(liveTouches(), 0u);
}

TEST_F(DesktopControlsTest, TheStickWalksWithSomeSlackAroundItsThreshold) {
    struct Push {
        int value;
        short left, right;  // expected states after the push
    };
    // The rows build on one another, so their order matters. A side is pressed past half way,
    // about 16384, but let go only much nearer the centre: -12000 keeps left held in the third
    // row, yet does nothing in the last one, where the stick comes from the other side with left
    // idle.
    const Push pushes[] = {
        {-10000, BUTTON_IDLE, BUTTON_IDLE},       // not yet past half way
        {-20000, BUTTON_PRESSED, BUTTON_IDLE},
        {-12000, BUTTON_HELD, BUTTON_IDLE},       // eased back, still walking
        {-5000, BUTTON_RELEASED, BUTTON_IDLE},    // centred
        {30000, BUTTON_IDLE, BUTTON_PRESSED},
        {-32768, BUTTON_PRESSED, BUTTON_RELEASED},  // straight across
        {13000, BUTTON_RELEASED, BUTTON_IDLE},      // flicked past the centre, short of half way
        {-12000, BUTTON_IDLE, BUTTON_IDLE},
    };
    for (const Push& push : pushes) {
        stick(push.value);
        EXPECT_EQ(status(COMMAND_LEFT), push.left) << push.value;
        EXPECT_EQ(status(COMMAND_RIGHT), push.right) << push.value;
        // Stepping after the checks turns this row's pressed or released state into the held or
        // idle one the next row starts from.
        hud->step(kFrame);
    }
    // The small push before this left the side unpressed, so going past half way counts as a new
    // press.
    stick(-20000);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_PRESSED);
}

TEST_F(DesktopControlsTest, ReleaseAllLiftsEveryFinger) {
    controls.keyChanged(control_key::Left, true);
    controls.padButtonChanged(control_pad::X, true);
    stick(32767);
    // Three fingers are down here: the left key's, the punch button's and the stick's. No step
    // runs before the checks, so the buttons still show as released, not idle.
    controls.releaseAll();
    // Without this the stick would still count as pushed right, and the same value sent again
    // below would report no change and press nothing.
    axes.reset();
    EXPECT_EQ(liveTouches(), 0u);
    EXPECT_EQ(status(COMMAND_LEFT), BUTTON_RELEASED);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_RELEASED);
    EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_RELEASED);
    controls.keyChanged(control_key::Left, false);  // after the fact: nothing to lift
    stick(32767);
    EXPECT_EQ(status(COMMAND_RIGHT), BUTTON_PRESSED) << "the stick starts again from the centre";
}

TEST_F(DesktopControlsTest, KeysTapNothingAwayFromTheStageControls) {
    struct Case {
        const char* when;
        std::function<void()> set, undo;
    };
    // Each case puts the controls out of use and then restores them. The one that takes the HUD
    // off the scene retains it first, so that it survives without a parent, and releases it once
    // the scene holds it again.
    const Case cases[] = {
        {"paused", [] { ink::Director::shared().pause(); }, [] { ink::Director::shared().resume(); }},
        {"hidden", [&] { hud->setVisible(false); }, [&] { hud->setVisible(true); }},
        {"not on the screen", [&] { hud->retain(); hud->removeFromParent(); },
         [&] { scene->addChild(hud, 10); hud->release(); }},
    };
    for (const Case& c : cases) {
        c.set();
        controls.keyChanged(control_key::Z, true);
        EXPECT_EQ(liveTouches(), 0u) << c.when;
        // The controls are back before the key comes up, so the release reaches a working HUD. As
        // the press made no finger, there is none to lift and no command may appear.
        c.undo();
        controls.keyChanged(control_key::Z, false);
        EXPECT_TRUE(hud->getBuffer().empty()) << c.when;
        EXPECT_EQ(status(COMMAND_PUNCH), BUTTON_IDLE) << c.when;
    }
    controls.keyChanged('q', true);  // unbound
    EXPECT_EQ(liveTouches(), 0u);
}

TEST_F(DesktopControlsTest, AKeyHeldAsTheStageLeavesIsWithdrawnNotTapped) {
    controls.keyChanged(control_key::Z, true);
    ink::Director::shared().replaceScene(ink::Scene::create());
    // The frame lets the director make the change, so the key comes up after its stage has left.
    frames(1);
    controls.keyChanged(control_key::Z, false);
    // The dispatcher is asked rather than a button, since the HUD may have gone with its scene.
    EXPECT_EQ(liveTouches(), 0u);
}

}  // namespace
