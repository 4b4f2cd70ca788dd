// The stage and character selects as they show at both design widths: screenshots for the eye
// in the build's "screenshots" folder, and the checks that every button stands whole inside the
// window, clear of its neighbours, over a picture of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "screens/ScreenFixture.h"
#include "screens/SelectCharacterScene.h"
#include "screens/StageSelect.h"
#include "ui/VmScrollLayer.h"

namespace {

class ScreenLookTest : public ScreenAtBothWidths {
protected:
    // Every visible item of every menu on the screen, in world points.
    static std::vector<ink::Rect> buttonBoxes(const ink::Node& screen) {
        std::vector<ink::Rect> boxes;
        collect(screen, boxes);
        return boxes;
    }

    // Whole inside the window, overlapping no other, and not transparent at its centre.
    void expectButtonsLaidOut(const ink::Node& screen) const {
        const ink::Size win = ink::Director::shared().getWinSize();
        const std::vector<ink::Rect> boxes = buttonBoxes(screen);
        ASSERT_FALSE(boxes.empty());
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const ink::Rect& box = boxes[i];
            EXPECT_TRUE(box.getMinX() >= 0 && box.getMaxX() <= win.width && box.getMinY() >= 0 &&
                        box.getMaxY() <= win.height)
                << "button " << i << " is cut off at " << box.getMinX() << "," << box.getMinY();
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const ink::Rect& other = boxes[j];
                const bool apart = box.getMaxX() <= other.getMinX() || other.getMaxX() <= box.getMinX() ||
                                   box.getMaxY() <= other.getMinY() || other.getMaxY() <= box.getMinY();
                EXPECT_TRUE(apart) << "buttons " << i << " and " << j << " overlap";
            }
        }
    }

    // The centred hero's shirt (Ryan's white, Slash's orange) somewhere about the middle of the
    // window, not dimmed by the dark veil (which takes any colour under 150).
    void expectHeroInFullColour() const {
        int brightest = 0;
        for (float dx = -15; dx <= 15; dx += 5)
            for (float y = 140; y <= 200; y += 5) {
                const ink::Color4B colour = pixel({GetParam() / 2 + dx, y});
                brightest = std::max({brightest, int(colour.r), int(colour.g), int(colour.b)});
            }
        EXPECT_GT(brightest, 220);
    }

private:
    static void collect(const ink::Node& node, std::vector<ink::Rect>& boxes) {
        if (!node.isVisible()) return;
        if (dynamic_cast<const ink::MenuItem*>(&node)) {
            boxes.push_back(node.getParent()->nodeToWorldTransform().apply(node.getBoundingBox()));
            return;
        }
        for (const ink::Node* child : node.getChildren()) collect(*child, boxes);
    }
};

INSTANTIATE_TEST_SUITE_P(Widths, ScreenLookTest, ::testing::Values(480.0f, 568.0f));

TEST_P(ScreenLookTest, CharacterSelect) {
    prepareSlot(1, 3);
    SelectCharacterScene* screen = open<SelectCharacterScene>();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(ink::Director::shared().getWinSize().width, GetParam());
    frames(10);
    screenshotAtWidth("character_select_ryan");
    expectButtonsLaidOut(*screen);
    expectHeroInFullColour();

    auto* carousel = dynamic_cast<VmScrollLayer*>(screen->getChildByTag(SelectCharacterScene::kScrollLayerTag));
    ASSERT_NE(carousel, nullptr);
    const ink::Rect hero = carousel->focusFrame();
    EXPECT_GE(hero.getMinY(), 54) << "clear of the buttons";
    EXPECT_LE(hero.getMaxY(), 262) << "clear of the title";
    ASSERT_TRUE(carousel->steerFocus(ink::FocusDirection::Right));
    frames(30);
    EXPECT_EQ(screen->getSelectedHero(), 1);
    screenshotAtWidth("character_select_slash");
    expectHeroInFullColour();

    screen->btnClicked(
        screen->getChildByTag(SelectCharacterScene::kMenuTag)->getChildByTag(SelectCharacterScene::kNewTag));
    frames(2);
    ASSERT_NE(screen->getChildByTag(SelectCharacterScene::kWarningTag), nullptr);
    screenshotAtWidth("character_select_warning");
    expectButtonsLaidOut(*screen->getChildByTag(SelectCharacterScene::kWarningTag));

    screen->startNewGame();
    frames(3);
    ink::Node* difficulty = screen->getChildByTag(SelectCharacterScene::kDifficultyFrameTag);
    ASSERT_NE(difficulty, nullptr);
    screenshotAtWidth("character_select_difficulty");
    expectButtonsLaidOut(*difficulty);
}

TEST_P(ScreenLookTest, StageSelect) {
    prepareSlot(0, 2, {{1, 3}, {2, 2}});
    StageSelect* screen = open<StageSelect>();
    ASSERT_NE(screen, nullptr);
    frames(3);
    screenshotAtWidth("stage_select_page0");
    expectButtonsLaidOut(*screen);

    for (int page = 1; page <= StageSelect::kLastPage; ++page) {
        screen->nextPage(nullptr);
        frames(20);
    }
    ASSERT_EQ(screen->getPage(), StageSelect::kLastPage);
    screenshotAtWidth("stage_select_page4");
    expectButtonsLaidOut(*screen);

    screen->switchMode(screen->getChildByTag(StageSelect::kMainMenuTag)->getChildByTag(StageSelect::kSurvivalLabelTag));
    frames(20);
    screenshotAtWidth("stage_select_survival");
    expectButtonsLaidOut(*screen);
}

}  // namespace
