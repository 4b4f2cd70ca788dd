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
    // The light follows the focus at once: the row left goes dark before the next frame draws.
    const auto lit = [](const ink::Node& r) {
        for (const ink::Node* child : r.getChildren())
            if (child->getZOrder() == ControlsPage::kFocusGlowZOrder) return child->isVisible();
        return false;
    };
    ASSERT_TRUE(lit(*row));
    pressKey(control_key::Down);
    ASSERT_NE(focused(), row);
    EXPECT_FALSE(lit(*row));
    EXPECT_TRUE(lit(*focused()));
    pressKey(control_key::Up);
    ASSERT_EQ(focused(), row);
    // Just above and below the row, where an outline would cut the neighbours' text: no gold.
    const ink::Rect frame = ink::worldFrameOf(*row);
    for (const float y : {frame.getMaxY() + 1.5f, frame.getMinY() - 1.5f}) {
        const ink::Color4B colour = pixel({frame.getMinX() + 40, y});
        EXPECT_FALSE(colour.r > 200 && colour.g > 150 && colour.b < 100) << "at y " << y;
    }
}

// The mark follows a button's own outline: a line just outside the picture's edge that rounds
// its corners with it, never a box whose corners reach the captions and rows beside it.
TEST_P(FocusMarksTest, TheMarkFollowsTheButtonsOwnShape) {
    ink::Node* options = titleButton(MainMenu::kOptionsTag);
    ASSERT_TRUE(walkFocusTo(*options));
    frame();
    screenshot(shotName("focus-title-options"));
    const ink::Rect box = ink::worldFrameOf(*options);
    const auto gold = [this](ink::Vec2 at) {
        const ink::Color4B c = pixel(at);
        return c.r > 200 && c.g > 150 && c.b < 110;
    };
    for (const ink::Vec2 corner : {ink::Vec2(box.getMinX() - 2, box.getMaxY() + 2), ink::Vec2(box.getMaxX() + 2, box.getMinY() - 2)})
        EXPECT_FALSE(gold(corner)) << "no box corner at (" << corner.x << ", " << corner.y << ")";
    for (const float x : {box.getMidX(), box.getMinX() + box.size.width / 4}) {
        int goldRows = 0;
        for (float y = box.getMaxY() - 4; y < box.getMaxY() + 5; y += 0.5f) goldRows += gold({x, y}) ? 1 : 0;
        EXPECT_GE(goldRows, 2) << "the line runs along the top edge at x " << x;
    }
}

INSTANTIATE_TEST_SUITE_P(BothWidths, FocusMarksTest, ::testing::Values(480.0f, 568.0f), widthName);

}  // namespace
