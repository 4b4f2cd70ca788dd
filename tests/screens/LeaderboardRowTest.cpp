// The options panel's online leaderboard row: a tap on the address or the name opens the panel
// that edits it, the keyboard (typing as text, Backspace, Enter, Escape) and the rules of each
// as it is typed, and what is kept lands in the preferences where --leaderboard and --name put it.

#include <gtest/gtest.h>

#include "app/ControlInputs.h"
#include "base/OnlinePlayer.h"
#include "screens/LeaderboardRow.h"
#include "screens/ScreenPlaythrough.h"
#include "screens/TextEntryPanel.h"

class LeaderboardRowTest : public ScreenPlaythrough {
protected:
    void SetUp() override {
        ScreenPlaythrough::SetUp();
        host.setString(online::kNameKey, "Ann");
        launch();
        frames(kSecond);
        openOptions();
    }

    void openOptions() {
        title = runningLayer<MainMenu>();
        ASSERT_NE(title, nullptr);
        tapOn(*title->getChildByTag(MainMenu::kMenuTag)->getChildByTag(MainMenu::kOptionsTag));
        frame();
        ink::Node* panel = title->getChildByTag(MainMenu::kOptionsPanelTag);
        ASSERT_NE(panel, nullptr);
        for (ink::Node* child : panel->getChildren())
            if (auto* found = dynamic_cast<LeaderboardRow*>(child)) row = found;
        ASSERT_NE(row, nullptr);
    }
    void key(int code) {
        backend.keyAt(backend.currentFrame(), code, true);
        frame();
        backend.keyAt(backend.currentFrame(), code, false);
        frame();
    }
    void type(const std::string& text) {
        backend.textAt(backend.currentFrame(), text);
        frame();
    }
    // Taps `button` and gives the panel it opens a frame to show.
    TextEntryPanel* edit(ink::Node& button) {
        tapOn(button);
        frames(2);
        return TextEntryPanel::editing();
    }
    std::string shown(const ink::MenuItemLabel* button) const { return button->getLabel()->getString(); }

    MainMenu* title = nullptr;
    LeaderboardRow* row = nullptr;
};

TEST_P(LeaderboardRowTest, ShowsOffAndTheNameInsideTheWindow) {
    EXPECT_EQ(shown(row->addressButton()), "OFF");
    EXPECT_EQ(shown(row->nameButton()), "Ann");
    for (const ink::Node* button : {static_cast<ink::Node*>(row->addressButton()), static_cast<ink::Node*>(row->nameButton())}) {
        const ink::Rect box = button->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0);
        EXPECT_LE(box.getMaxX(), width());
    }
    EXPECT_FALSE(row->addressButton()->getBoundingBox().intersectsRect(row->nameButton()->getBoundingBox()));
    screenshot(shotName("options-leaderboard-row"));

    // Named by the game as it went online: the row shows it soon.
    host.setString(online::kNameKey, "Player 1a2b3c");
    frames(kSecond);
    EXPECT_EQ(shown(row->nameButton()), "Player 1a2b3c");
}

TEST_P(LeaderboardRowTest, AnAddressTypedAndKeptIsTheServerFromThenOn) {
    TextEntryPanel* entry = edit(*row->addressButton());
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(host.keyboardShown()) << "a phone raises its keyboard";
    type("http://127.0.0.1:9x");
    key(control_key::Return);
    ASSERT_EQ(TextEntryPanel::editing(), entry) << "a port of letters is not kept";
    EXPECT_EQ(entry->message(), "A PORT IS A NUMBER FROM 1 TO 65535");
    EXPECT_FALSE(host.contains(online::kAddressKey));
    key(control_key::Backspace);
    type("090");
    screenshot(shotName("options-leaderboard-address"));
    key(control_key::Return);
    EXPECT_EQ(TextEntryPanel::editing(), nullptr);
    EXPECT_FALSE(host.keyboardShown());
    EXPECT_EQ(host.getString(online::kAddressKey, ""), "http://127.0.0.1:9090");
    EXPECT_EQ(shown(row->addressButton()), "http://127.0.0.1:9090");

    // Emptied, the address turns the leaderboard off.
    edit(*row->addressButton());
    for (int i = 0; i < 21; ++i) key(control_key::Backspace);
    type("\n");
    EXPECT_FALSE(host.contains(online::kAddressKey));
    EXPECT_EQ(shown(row->addressButton()), "OFF");
}

TEST_P(LeaderboardRowTest, ANameTakesOnlyWhatANameMayHoldAsItIsTyped) {
    TextEntryPanel* entry = edit(*row->nameButton());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Ann");
    type("<b>");
    EXPECT_EQ(entry->text(), "Annb");
    type("&");
    EXPECT_EQ(entry->message(), "ONLY LETTERS, DIGITS, SPACES, - AND _");
    type("_the-Great 2 and more");  // pasted: as much as fits
    EXPECT_EQ(entry->text(), "Annb_the-Great 2");
    EXPECT_EQ(entry->message(), "AT MOST 16 CHARACTERS");
    // The focus keys type, they do not move a focus mark off the panel.
    key(control_key::A);
    key(control_key::Space);
    EXPECT_EQ(TextEntryPanel::editing(), entry);
    for (int i = 0; i < 14; ++i) key(control_key::Backspace);
    type(" ");
    key(control_key::Return);
    EXPECT_EQ(entry->message(), "A NAME DOES NOT BEGIN OR END WITH A SPACE");
    type("\bZed\n");
    EXPECT_EQ(TextEntryPanel::editing(), nullptr);
    EXPECT_EQ(host.getString(online::kNameKey, ""), "AnZed");
    EXPECT_EQ(shown(row->nameButton()), "AnZed");
}

TEST_P(LeaderboardRowTest, EscapeAndBackLeaveTheValueAsItWas) {
    edit(*row->nameButton());
    type("Bo");
    key(control_key::Escape);
    EXPECT_EQ(TextEntryPanel::editing(), nullptr);
    EXPECT_FALSE(host.keyboardShown());
    edit(*row->nameButton());
    type("Cy");
    pressBack();
    frame();
    EXPECT_EQ(TextEntryPanel::editing(), nullptr);
    EXPECT_NE(title->getChildByTag(MainMenu::kOptionsPanelTag), nullptr) << "Back closes the panel, not the options";
    EXPECT_EQ(host.getString(online::kNameKey, ""), "Ann");
    EXPECT_EQ(shown(row->nameButton()), "Ann");
}

INSTANTIATE_TEST_SUITE_P(BothWidths, LeaderboardRowTest, ::testing::Values(480.0f, 568.0f), widthName);
