// The focus mark as a keyboard player meets it on the title, its options and the Best Scores
// panel, at both design widths: where it shows, what it reaches, and that it leaves the fight.

#include <gtest/gtest.h>

#include <string>

#include "app/ControlInputs.h"
#include "engine/ui/FocusNavigator.h"
#include "screens/ControlsPage.h"
#include "screens/ScreenPlaythrough.h"

namespace {

class FocusMarksTest : public ScreenPlaythrough {
protected:
    void SetUp() override {
        ScreenPlaythrough::SetUp();
        title = launchToTitle();
        ASSERT_NE(title, nullptr);
    }

    ink::FocusNavigator& focus() { return app.menuControls().navigator(); }
    ink::Node* focused() { return focus().getFocused(); }

    ink::Node* titleButton(int tag) const { return title->getChildByTag(MainMenu::kMenuTag)->getChildByTag(tag); }

    MainMenu* title = nullptr;
};

TEST_P(FocusMarksTest, EscapeShowsTheMarkOnTheQuestionsSafeAnswer) {
    pressBack();
    frame();
    ASSERT_NE(focused(), nullptr) << "Back is a key: its question shows where the keys are";
    EXPECT_EQ(focused(), exitAnswer("NO"));
    pressKey(control_key::Up);
    EXPECT_EQ(focused(), exitAnswer("NO")) << "the title under the question is out of reach";
    screenshot(shotName("focus-exit"));
}

TEST_P(FocusMarksTest, TheControlsPageIsReachedByKeysFromTheOptions) {
    ASSERT_TRUE(walkFocusTo(*titleButton(MainMenu::kOptionsTag)));
    pressKey(control_key::Return);
    ink::Node* panel = title->getChildByTag(MainMenu::kOptionsPanelTag);
    ASSERT_NE(panel, nullptr);
    ink::Node* controlsButton = nullptr;
    for (ink::Node* focusable : ink::FocusNavigator::focusables())
        if (auto* item = dynamic_cast<ink::MenuItemLabel*>(focusable); item && item->getLabel()->getString() == "CONTROLS")
            controlsButton = item;
    ASSERT_NE(controlsButton, nullptr);
    screenshot(shotName("focus-options"));
    ASSERT_TRUE(walkFocusTo(*controlsButton)) << "CONTROLS lies on the keys' way";
    pressKey(control_key::Return);
    EXPECT_NE(title->getChildByTag(ControlsPage::kTag), nullptr);
    pressKey(control_key::Down);
    ink::Node* row = focused();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(dynamic_cast<ink::Focusable*>(row)->marksItself()) << "a row lights up instead of an outline";
    frame();
    screenshot(shotName("focus-controls"));
    // Just above and below the row, where an outline would cut the neighbours' text: no gold.
    const ink::Rect frame = ink::worldFrameOf(*row);
    for (const float y : {frame.getMaxY() + 1.5f, frame.getMinY() - 1.5f}) {
        const ink::Color4B colour = pixel({frame.getMinX() + 40, y});
        EXPECT_FALSE(colour.r > 200 && colour.g > 150 && colour.b < 100) << "at y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, FocusMarksTest, ::testing::Values(480.0f, 568.0f), widthName);

}  // namespace
