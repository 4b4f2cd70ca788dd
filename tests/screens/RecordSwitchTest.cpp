// The options panel's switch for recording replays: where it sits at both widths, and that a
// tap or the keys turn it on and off in the preferences at once.

#include <gtest/gtest.h>

#include "replay/ReplayRecorder.h"
#include "screens/RecordSwitch.h"
#include "screens/ScreenPlaythrough.h"
#include "stage/DesktopControls.h"

namespace {

// Needs a node that has a parent. Only the corner is converted, so the size is right as long as no
// ancestor scales the node.
ink::Rect worldBox(const ink::Node& node) {
    const ink::Rect box = node.getBoundingBox();
    return {node.getParent()->convertToWorldSpace(box.origin), box.size};
}

}  // namespace

// Starts each test with the title's options already open and the switch found.
class RecordSwitchTest : public ScreenPlaythrough {
protected:
    void SetUp() override {
        ScreenPlaythrough::SetUp();
        launch();
        frames(kSecond);
        title = runningLayer<MainMenu>();
        ASSERT_NE(title, nullptr);
        openOptions();
    }

    // Looks up the panel and the switch again on each call, because closing the options removes
    // the old ones and the pointers to them must not be used afterwards.
    void openOptions() {
        tapOn(*title->getChildByTag(MainMenu::kMenuTag)->getChildByTag(MainMenu::kOptionsTag));
        frame();
        panel = title->getChildByTag(MainMenu::kOptionsPanelTag);
        ASSERT_NE(panel, nullptr);
        for (ink::Node* child : panel->getChildren())
            if (auto* found = dynamic_cast<RecordSwitch*>(child)) row = found;
        ASSERT_NE(row, nullptr);
    }
    // The ON / OFF item.
    ink::MenuItemLabel* value() const {
        // Takes the first item of the first menu in the row, or null when the row has no menu.
        for (ink::Node* child : row->getChildren())
            if (auto* menu = dynamic_cast<ink::Menu*>(child)) return static_cast<ink::MenuItemLabel*>(menu->getChildren().front());
        return nullptr;
    }
    std::string shown() const { return value()->getLabel()->getString(); }
    // A key that was never stored reads as off, the same as one stored as false.
    bool stored() { return host.getBool(ReplayRecorder::kSwitchKey, false); }
    // Press and release each get a frame of their own, so the app sees the key go down before it
    // comes up.
    void key(int code) {
        backend.keyAt(backend.currentFrame(), code, true);
        frame();
        backend.keyAt(backend.currentFrame(), code, false);
        frame();
    }

    MainMenu* title = nullptr;
    ink::Node* panel = nullptr;
    RecordSwitch* row = nullptr;
};

TEST_P(RecordSwitchTest, SitsUnderTheSlidersClearOfEverythingElse) {
    const ink::Rect box = worldBox(*value());
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), width());
    EXPECT_NEAR(box.getMaxX(), width() - 20, 1) << "lined up with the sliders' right end";
    // Here y grows upwards, so being below means that the switch's top edge is under the slider's
    // bottom edge.
    for (int tag : {MainMenu::kMusicSliderTag, MainMenu::kEffectsSliderTag})
        EXPECT_LT(box.getMaxY(), worldBox(*panel->getChildByTag(tag)).getMinY()) << "below the sliders";
    // Relies on the back button's menu being the panel's last child.
    ink::Node* back = panel->getChildren().back()->getChildren().front();
    EXPECT_FALSE(box.intersectsRect(worldBox(*back)));
    EXPECT_EQ(shown(), "OFF");
    screenshot(shotName("options-record-switch"));
}

TEST_P(RecordSwitchTest, ATapStoresTheSwitchAtOnceAndTheNextPanelShowsIt) {
    ASSERT_FALSE(stored());
    tapOn(*value());
    frame();
    EXPECT_TRUE(stored());
    EXPECT_EQ(shown(), "ON");
    // Closing and reopening builds the row anew, so ON can then come only from what was stored.
    pressBack();
    frames(2);
    openOptions();
    EXPECT_EQ(shown(), "ON");
    tapOn(*value());
    frame();
    EXPECT_FALSE(stored());
    EXPECT_EQ(shown(), "OFF");
}

TEST_P(RecordSwitchTest, TheKeysReachItToo) {
    key(control_key::Up);  // shows the focus mark, on the back button
    // Straight up from the back button, past the leaderboard's name.
    key(control_key::Up);
    key(control_key::Up);
    // Must hold before Return is pressed, since that key acts on whatever has the focus.
    ASSERT_EQ(app.menuControls().navigator().getFocused(), value());
    key(control_key::Return);
    EXPECT_TRUE(stored());
}

INSTANTIATE_TEST_SUITE_P(BothWidths, RecordSwitchTest, ::testing::Values(480.0f, 568.0f), widthName);
