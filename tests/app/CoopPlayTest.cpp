// Two players on one stage through the real SDL window backend: two virtual pads (the second
// joins with its Start, plays its own hero and is unplugged mid-stage), and a pad with the
// keyboard (the second player's keys drop their hero in; they leave from the pause menu).

#include <SDL.h>

#include "app/ControlInputs.h"
#include "data/DataManager.h"

#include "WindowPlaythrough.h"

namespace {

// Plays a real stage through synthetic pad, key and mouse events, then reads the outcome from both
// heroes, the pause state and the shared DataManager. The pad `first` is a member, so it exists
// before SetUp starts the stage, while a second pad is created inside the test that needs it.
// Input helpers hold a press for one frame and release it in the next. Tests join the partner,
// wait for the landing, and let each attack run out before they try the next input.
class CoopPlayTest : public WindowPlaythrough {
protected:
    void SetUp() override {
        WindowPlaythrough::SetUp();
        ASSERT_TRUE(startStage());
    }
    void TearDown() override {
        // The shared DataManager outlives the fixture, and the keyboard test ends with the partner
        // joined, so the flag is cleared for the next test.
        DataManager::sharedManager()->setPartnerJoined(false);
        WindowPlaythrough::TearDown();
    }

    void press(VirtualPad& pad, SDL_GameControllerButton button) {
        pad.button(button, true);
        frame();
        pad.button(button, false);
        frame();
    }
    void pressKey(SDL_Keycode code) {
        key(code, true);
        frame();
        key(code, false);
        frame();
    }
    Stickman* partner() const { return stage->getPartner(); }
    // Frames until the second hero stands on the street.
    bool partnerLanded() {
        // The lambda dereferences partner(), so a test must first assert that the partner exists.
        return until([this] { return partner()->getStatus() == STATUS_STANDING && partner()->getCurrentSpeed().y == 0; },
                     240);
    }
    // Without this wait, an attack still running from the last step would break the next check
    // that this hero is not attacking.
    void settle() { frames(90); }

    VirtualPad first;
};

TEST_F(CoopPlayTest, TwoPadsJoinPlayTheirOwnHeroesAndTheSecondIsUnpluggedMidStage) {
    VirtualPad second;
    // A frame with the pad plugged in but untouched shows that its presence alone joins nobody.
    frame();
    EXPECT_EQ(partner(), nullptr);
    press(second, SDL_CONTROLLER_BUTTON_START);
    ASSERT_NE(partner(), nullptr) << "the second pad's Start drops the second hero in";
    EXPECT_FALSE(ink::Director::shared().isPaused()) << "that Start joins; it does not pause";
    ASSERT_TRUE(partnerLanded());

    press(second, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(partner()->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(hero()->getStatus(), STATUS_ATTACKING) << "the second pad is the second player's alone";
    settle();
    press(first, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(partner()->getStatus(), STATUS_ATTACKING);
    settle();

    const float heroAt = hero()->getObjPosition().x, partnerAt = partner()->getObjPosition().x;
    second.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    frames(20);
    EXPECT_GT(partner()->getObjPosition().x, partnerAt) << "the second pad walks the second hero";
    // Exact equality is meant: with no input of their own, the first hero must not move at all.
    EXPECT_EQ(hero()->getObjPosition().x, heroAt);

    second.unplug();  // while it holds the d-pad
    frame();
    frame();
    EXPECT_EQ(partner(), nullptr) << "unplugged, the second hero steps out";
    EXPECT_FALSE(DataManager::sharedManager()->hasPartner());
    EXPECT_FALSE(stage->hasEnded()) << "and the stage goes on";
    press(first, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING) << "the first pad plays on";
}

TEST_F(CoopPlayTest, APadAndTheKeyboardPlayTogetherAndTheSecondLeavesFromThePauseMenu) {
    // This press only joins; the same key is pressed again after the landing to throw the punch.
    pressKey(SDLK_r);  // the second player's punch
    ASSERT_NE(partner(), nullptr) << "the second player's key drops their hero in";
    ASSERT_TRUE(partnerLanded());
    pressKey(SDLK_r);
    EXPECT_EQ(partner()->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(hero()->getStatus(), STATUS_ATTACKING);
    settle();
    press(first, SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(partner()->getStatus(), STATUS_ATTACKING);
    settle();

    press(first, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(ink::Director::shared().isPaused());
    ink::Node* leave = stage->getPauseMenu()->getChildByTag(GameScene::kPartnerLeavesTag);
    ASSERT_NE(leave, nullptr);
    mouse(SDL_MOUSEBUTTONDOWN, worldCentre(*leave));
    frame();
    // The node is read again for the release, so it must still exist after the frame that handled
    // the press.
    mouse(SDL_MOUSEBUTTONUP, worldCentre(*leave));
    frame();
    EXPECT_EQ(partner(), nullptr);
    EXPECT_FALSE(ink::Director::shared().isPaused()) << "the stage goes on at once";
    // Slots count from zero, so 1 is the second hero's.
    EXPECT_TRUE(DataManager::sharedManager()->saveDataExists(1)) << "the second hero's slot was saved";
    pressKey(SDLK_r);
    EXPECT_NE(partner(), nullptr) << "and they may drop in again";
}

}  // namespace
