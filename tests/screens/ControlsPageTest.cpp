// The CONTROLS page of the title's options, worked as a player works it: by the mouse, by keys
// and by the pad. A rebind shows on the page, lands in the preferences and plays in the next
// stage; a key used elsewhere is swapped; RESET brings the defaults back; Escape gives a wait up.
// Screenshots go to the build's "screenshots" folder.

#include <gtest/gtest.h>

#include "app/DefaultBindings.h"
#include "app/ControlBindings.h"
#include "app/ControlInputs.h"
#include "app/MenuControls.h"
#include "combat/CombatTypes.h"
#include "data/DataManager.h"
#include "engine/ui/Menu.h"
#include "screens/ControlsPage.h"
#include "screens/ScreenPlaythrough.h"
#include "script/StageScene.h"
#include "stage/DesktopControls.h"
#include "stage/GameScene.h"
#include "stage/HUDButton.h"
#include "stage/HUDLayer.h"
#include "stage/LoadingScene.h"

namespace {

namespace key = control_key;
namespace pad = control_pad;

// Rows of the page: the stage's actions in their table's order, then the menus'.
constexpr std::size_t kPunchRow = 2, kKickRow = 3, kJumpRow = 4;
// The menus' rows begin right after the stage's, so this must equal the number of stage actions.
// If an action is added to that table, this and perhaps the row numbers above have to change with
// it.
constexpr std::size_t kStageRows = 7;
// The command's enum value serves as its place among the menu rows, which holds only while the
// enum and the menus' table share one order.
constexpr std::size_t kPressRow = kStageRows + static_cast<std::size_t>(MenuCommand::Press);
constexpr std::size_t kBackRow = kStageRows + static_cast<std::size_t>(MenuCommand::Back);

// Each test starts with the page already open over the title's options. The helpers look things up
// through the title, so they are for use only while its scene is the one running.
class ControlsPageTest : public ScreenPlaythrough {
protected:
    // Goes the way a player does, from title to options to CONTROLS. A fatal failure here makes
    // GoogleTest skip the test body, so the tests can use the page without checking it again.
    void SetUp() override {
        ScreenPlaythrough::SetUp();
        title = launchToTitle();
        ASSERT_NE(title, nullptr);
        tapOn(*title->getChildByTag(MainMenu::kMenuTag)->getChildByTag(MainMenu::kOptionsTag));
        frame();
        ASSERT_NE(optionsPanel(), nullptr);
        tapOn(*controlsButton());
        frame();
        ASSERT_NE(page(), nullptr);
    }

    ink::Node* optionsPanel() const { return title->getChildByTag(MainMenu::kOptionsPanelTag); }
    // Takes the second entry of the first menu found in the panel, so it depends on the order of
    // the options' buttons. Without a menu it gives null.
    ink::Node* controlsButton() const {
        for (ink::Node* child : optionsPanel()->getChildren())
            if (dynamic_cast<ink::Menu*>(child)) return child->getChildren().at(1);
        return nullptr;
    }
    // Looked up anew on each call, and null once the page has closed, which is how the tests tell
    // that it has gone.
    ControlsPage* page() const { return static_cast<ControlsPage*>(title->getChildByTag(ControlsPage::kTag)); }
    ink::Node* focused() { return app.menuControls().navigator().getFocused(); }

    void tapRow(std::size_t row) {
        tapOn(*page()->getRow(row));
        frame();
    }
    void back() {
        pressBack();
        frame();
    }
    // The fallback text tells a preference that was never stored, or was removed, from one that is
    // stored. A stored value lists the keys, a bar, then the pad's buttons, as in "P | X".
    std::string stored(const char* action) { return host.getString(action, "(none)"); }

    MainMenu* title = nullptr;
};

TEST_P(ControlsPageTest, ListsEveryActionWithItsKeysAndPadOverTheHiddenOptions) {
    EXPECT_FALSE(optionsPanel()->isVisible()) << "the options take no touch and no focus behind the page";
    // The expected count comes from the tables of defaults, so an action added there without a row
    // on the page fails here.
    const std::size_t rows = DefaultBindings::stage().size() + DefaultBindings::menus().size();
    ASSERT_EQ(page()->getRowCount(), rows);
    EXPECT_EQ(page()->getRowKeys(0), "Left arrow, A");
    EXPECT_EQ(page()->getRowPad(0), "d-pad left, stick left");
    EXPECT_EQ(page()->getRowKeys(kBackRow), "Escape, Backspace");
    const ink::Rect screen{0, 0, width(), 320};
    for (std::size_t row = 0; row < rows; ++row) {
        const ink::Rect frame = ink::worldFrameOf(*page()->getRow(row));
        // A row's frame is a rectangle, so having its lowest and highest corners on the screen
        // puts all of it there.
        EXPECT_TRUE(screen.containsPoint(frame.origin) && screen.containsPoint({frame.getMaxX(), frame.getMaxY()}))
            << row;
        if (row > 0) {
            // Heights grow upwards, so a row's top edge must not be above the bottom edge of the
            // row before it. Touching is allowed, overlapping is not.
            EXPECT_LE(frame.getMaxY(), ink::worldFrameOf(*page()->getRow(row - 1)).getMinY()) << row;
        }
    }
    EXPECT_GE(ink::worldFrameOf(*page()->getRow(rows - 1)).getMinY(),
              ink::worldFrameOf(*page()->getBackButton()).getMaxY())
        << "the last row stands clear of the buttons";
    screenshot(shotName("controls"));
}

TEST_P(ControlsPageTest, ATouchedRowTakesTheNextKeyWhichIsStoredAndPlaysInTheNextStage) {
    tapRow(kPunchRow);
    EXPECT_EQ(page()->getWaitingRow(), static_cast<int>(kPunchRow));
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "press a key");
    screenshot(shotName("controls-waiting"));
    pressKey(key::P);
    // A waiting row of -1 means that no row is waiting.
    EXPECT_EQ(page()->getWaitingRow(), -1);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "P");
    // The new key replaces the whole list of keys instead of joining it, while the pad's button,
    // which was not touched, is stored along with it.
    EXPECT_EQ(stored("controlPunch"), "P | X");

    // The bindings play at once: the next stage punches on P and no longer on Z.
    DataManager::sharedManager()->prepareCharacterData(0);
    // This leaves the title's scene, so from here on the test works through the stage and no
    // longer through the page.
    ink::Director::shared().replaceScene(LoadingScene::scene(2, StageScene::MODE_CLASSIC));
    GameScene* stage = nullptr;
    // The stage comes up behind a loading scene, so the condition first waits for the layer to
    // exist and then for it to be stepping. The limit keeps a stage that never starts from hanging
    // the test.
    ASSERT_TRUE(until([&] { return (stage = runningLayer<GameScene>()) && stage->isStepping(); }, 300));
    frames(kSecond);
    auto punch = [&] { return stage->getHUDLayer()->btn(COMMAND_PUNCH)->getStatus(); };
    backend.keyAt(backend.currentFrame(), key::Z, true);
    frame();
    EXPECT_EQ(punch(), BUTTON_IDLE) << "Z was let go of";
    backend.keyAt(backend.currentFrame(), key::Z, false);
    backend.keyAt(backend.currentFrame(), key::P, true);
    frame();
    // Either status counts as down, since the button may already have gone from pressed to held
    // within the frame.
    EXPECT_TRUE(punch() == BUTTON_PRESSED || punch() == BUTTON_HELD);
    backend.keyAt(backend.currentFrame(), key::P, false);
    frame();
}

TEST_P(ControlsPageTest, AKeyUsedElsewhereIsSwappedAndRESETBringsTheDefaultsBack) {
    tapRow(kKickRow);
    pressKey(key::Z);
    EXPECT_EQ(page()->getRowKeys(kKickRow), "Z");
    // Punch had Z and J, kick had X and K. Kick now has Z alone, and its two old keys stand in
    // punch where Z was, ahead of J, which nobody asked for and so stays.
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "X, K, J") << "punch took what Z replaced";
    EXPECT_NE(page()->getHint().find("Punch takes X, K"), std::string::npos) << page()->getHint();
    EXPECT_EQ(stored("controlPunch"), "X, K, J | X");
    EXPECT_EQ(stored("controlKick"), "Z | Y");
    tapRow(kJumpRow);
    // Pad buttons swap in the same way: Y belonged to kick, so kick receives the A that jump gives
    // up.
    pressPadButton(pad::Y);
    EXPECT_EQ(page()->getRowPad(kJumpRow), "Y");
    EXPECT_EQ(page()->getRowPad(kKickRow), "A");

    tapOn(*page()->getResetButton());
    frame();
    EXPECT_EQ(page()->getRowKeys(kKickRow), "X, K");
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "Z, J");
    EXPECT_EQ(page()->getRowPad(kJumpRow), "A");
    // RESET removes the stored values and does not write the defaults in their place, so the
    // fallback text comes back.
    EXPECT_EQ(stored("controlPunch"), "(none)");
    EXPECT_EQ(stored("controlKick"), "(none)");
    EXPECT_EQ(stored("controlJump"), "(none)");
}

// Keys only: the arrows reach the rows, Enter picks one, and from then on every key is the new
// one, Enter too; Escape gives a wait up and, with none, leaves the page for the options.
TEST_P(ControlsPageTest, KeysWorkThePageAndEscapeGivesAWaitUp) {
    pressKey(key::Down);
    ASSERT_EQ(focused(), page()->getRow(0)) << "the first key shows the focus on the first row";
    // The first press only made the focus visible, so it takes two more to get from row 0 to row
    // 2.
    pressKey(key::Down);
    pressKey(key::Down);
    ASSERT_EQ(focused(), page()->getRow(kPunchRow));
    pressKey(key::Return);
    ASSERT_EQ(page()->getWaitingRow(), static_cast<int>(kPunchRow));
    pressKey(key::Down);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "Down arrow") << "a waiting row takes even an arrow";
    EXPECT_EQ(focused(), page()->getRow(kPunchRow)) << "and the focus did not move";

    pressKey(key::Return);
    ASSERT_EQ(page()->getWaitingRow(), static_cast<int>(kPunchRow));
    pressKey(key::Return);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "Enter");

    // Enter now punches as well, yet it still opens the row: a stage action can share a key with a
    // menu command without taking it away.
    pressKey(key::Return);
    back();
    EXPECT_EQ(page()->getWaitingRow(), -1);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "Enter") << "Escape left it as it was";
    EXPECT_NE(page()->getHint().find("stays as it was"), std::string::npos);
    EXPECT_NE(page(), nullptr) << "the Escape only gave the wait up";

    // With no row waiting, the same key now closes the page, and the options hidden behind it must
    // become visible again.
    back();
    EXPECT_EQ(page(), nullptr);
    ASSERT_NE(optionsPanel(), nullptr);
    EXPECT_TRUE(optionsPanel()->isVisible());
    back();
    EXPECT_EQ(optionsPanel(), nullptr) << "the next Back closes the options as ever";
    EXPECT_FALSE(title->isConfirmingExit());
}

TEST_P(ControlsPageTest, ThePadWorksThePageAndItsButtonsBindToo) {
    pressPadButton(pad::DpadDown);
    pressPadButton(pad::DpadDown);
    ASSERT_EQ(focused(), page()->getRow(1));
    pressPadButton(pad::A);
    ASSERT_EQ(page()->getWaitingRow(), 1);
    pressPadButton(pad::B);  // Back in the menus, but a waiting row takes it
    EXPECT_EQ(page()->getRowPad(1), "B");
    EXPECT_NE(page(), nullptr);
    app.applicationPadAxis(0, pad::AxisLeftY, -pad::kAxisMax);  // the stick up, to the first row
    frame();
    // The stick is let go and given a frame of its own, so that it is at rest before the next
    // press and does not go on moving the focus.
    app.applicationPadAxis(0, pad::AxisLeftY, 0);
    frame();
    ASSERT_EQ(focused(), page()->getRow(0));
    pressPadButton(pad::A);
    // A trigger reports an axis and not a button, so it is pulled fully and released, and the page
    // has to take that as a single press.
    app.applicationPadAxis(0, pad::AxisTriggerRight, pad::kAxisMax);
    frame();
    app.applicationPadAxis(0, pad::AxisTriggerRight, 0);
    frame();
    EXPECT_EQ(page()->getRowPad(0), "right trigger");
    EXPECT_EQ(page()->getWaitingRow(), -1);
}

TEST_P(ControlsPageTest, TheBackRowKeepsItsKeysAndASecondTapGivesAWaitUp) {
    tapRow(kBackRow);
    EXPECT_EQ(page()->getRowKeys(kBackRow), "Escape, Backspace") << "no key is asked for";
    // The Back row accepts only a pad button, so that the keys which leave a page cannot be lost.
    // The key is ignored and the wait goes on.
    pressKey(key::Q);
    EXPECT_EQ(page()->getWaitingRow(), static_cast<int>(kBackRow)) << "still waiting for a pad button";
    EXPECT_NE(page()->getHint().find("stay Back"), std::string::npos) << page()->getHint();
    pressPadButton(pad::Y);
    EXPECT_EQ(page()->getRowPad(kBackRow), "Y");
    EXPECT_EQ(stored("controlBack"), "Escape, Backspace | Y");

    tapRow(kPressRow);
    tapRow(kPressRow);
    EXPECT_EQ(page()->getWaitingRow(), -1);
    // Pressed after the wait has ended, this key must not reach the row that was waiting.
    pressKey(key::Q);
    EXPECT_EQ(page()->getRowKeys(kPressRow), "Enter, keypad Enter, Space");
}

// The rows have to fit both a 480 by 320 screen and the wider 568 by 320 one, so each test runs at
// both widths.
INSTANTIATE_TEST_SUITE_P(BothWidths, ControlsPageTest, ::testing::Values(480.0f, 568.0f), widthName);

}  // namespace

namespace {

class ControlsPageSecondPlayerTest : public ControlsPageTest {};

TEST_P(ControlsPageSecondPlayerTest, PlayerTwoShowsTheSecondPlayersKeysWhichSwapWithTheFirstPlayers) {
    tapOn(*page()->getPlayerButton());
    frame();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getStageGroup(), ControlGroup::SecondPlayer);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "keypad 1, R");
    EXPECT_EQ(page()->getRowPad(kPunchRow), "X") << "the second player's pad plays as the first's by default";
    screenshot("controls_player2_" + std::to_string(static_cast<int>(width())));

    // The second player takes the first player's punch key: the first player's punch gets what
    // the second player's had, so no key plays both.
    tapRow(kPunchRow);
    // Z is the first player's, whose punch had Z and J. It gets keypad 1 and R where Z was and
    // keeps J, giving "keypad 1, R, J".
    pressKey(key::Z);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "Z");
    EXPECT_EQ(stored("controlPlayer2Punch"), "Z | X");
    // The page is showing the second player, so the first player's punch is read from the bindings
    // themselves.
    const ControlBinding& first = ControlBindings::shared().get(ControlGroup::Stage)[kPunchRow];
    EXPECT_EQ(ControlBindings::names(first.keys, false), "keypad 1, R, J");
    EXPECT_EQ(host.getString("controlPunch", "(none)"), "keypad 1, R, J | X");

    tapOn(*page()->getPlayerButton());
    frame();
    EXPECT_EQ(page()->getStageGroup(), ControlGroup::Stage);
    EXPECT_EQ(page()->getRowKeys(kPunchRow), "keypad 1, R, J");
    // Pressed while the first player's keys are on show, so the check that follows proves that the
    // reset also reaches the player who is not.
    tapOn(*page()->getResetButton());
    frame();
    EXPECT_EQ(ControlBindings::names(ControlBindings::shared().get(ControlGroup::SecondPlayer)[kPunchRow].keys, false),
              "keypad 1, R") << "RESET brings both players' defaults back";
}

// A derived fixture does not inherit the widths given to its base, so without this line its test
// would not be run at all.
INSTANTIATE_TEST_SUITE_P(BothWidths, ControlsPageSecondPlayerTest, ::testing::Values(480.0f, 568.0f), widthName);

}  // namespace
