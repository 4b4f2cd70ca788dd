/*
 * Works the pause menu of a running stage by key, pad button and tap, and checks who gets each
 * press: the focus navigator while the director is paused, the stage's own buttons while it plays.
 * Input is queued on the backend for the current frame and takes effect only once frames are
 * played, so checks come after a frame or a helper that plays one.
 */
#include "app/MenuControls.h"

#include "combat/CombatTypes.h"
#include "stage/HUDButton.h"
#include "support/StagePlaythrough.h"

namespace {

namespace key = control_key;
namespace pad = control_pad;

// The pause menu worked without a mouse: keys and pad buttons reach it through the menu
// controls while the stage's own controls stand aside.
class MenuControlsTest : public StagePlaythrough {
protected:
    ink::Node* focused() { return navigator().getFocused(); }
    ink::FocusNavigator& navigator() { return app.menuControls().navigator(); }
};

TEST_F(MenuControlsTest, KeysWorkThePauseMenuAndGiveTheStageBackOnResume) {
    ASSERT_TRUE(start(1));
    backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Back);
    frames(2);
    ASSERT_TRUE(ink::Director::shared().isPaused());

    ASSERT_NE(focused(), nullptr) << "Back, a key, shows the focus";
    EXPECT_EQ(focused()->getTag(), 10001) << "the focus starts on RESUME, never on RESTART";
    pressKey(key::Left);
    EXPECT_EQ(hud()->btn(COMMAND_LEFT)->getStatus(), BUTTON_IDLE) << "a paused stage leaves the arrows to its menu";
    EXPECT_EQ(focused()->getTag(), 10001);
    pressKey(key::Down);
    EXPECT_EQ(focused()->getTag(), 10002);
    // Back to 10001 first, so that Return presses RESUME and not the item below it.
    pressKey(key::Up);
    pressKey(key::Return);
    EXPECT_FALSE(ink::Director::shared().isPaused());
    EXPECT_EQ(focused(), nullptr) << "no focus mark over the fight";

    // Pressed and released by separate events, because the button's status has to be read while
    // the key is still down.
    backend.keyAt(backend.currentFrame(), key::Right, true);
    frame();
    EXPECT_NE(hud()->btn(COMMAND_RIGHT)->getStatus(), BUTTON_IDLE) << "the arrows drive the stage's buttons again";
    backend.keyAt(backend.currentFrame(), key::Right, false);
    frame();
}

TEST_F(MenuControlsTest, StartPausesAndPadAPressesTheFocusedItem) {
    ASSERT_TRUE(start(1));
    pressPadButton(pad::Start);
    ASSERT_TRUE(ink::Director::shared().isPaused());
    pressPadButton(pad::DpadDown);  // shows the focus on RESUME
    pressPadButton(pad::A);
    EXPECT_FALSE(ink::Director::shared().isPaused());
    pressPadButton(pad::B);
    EXPECT_FALSE(ink::Director::shared().isPaused()) << "in the fight B is the hold button, not Back";
}

TEST_F(MenuControlsTest, TheMouseHidesTheFocusMark) {
    ASSERT_TRUE(start(1));
    backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Back);
    frames(2);
    pressKey(key::Down);
    ASSERT_NE(focused(), nullptr);
    // A corner with no menu item under it: the tap clears the mark and the game stays paused.
    tapScreen({5, 5});
    EXPECT_EQ(focused(), nullptr);
    EXPECT_TRUE(ink::Director::shared().isPaused());
}

}  // namespace
