// The popups of a stage as a player meets them in the first stage: the guide cards, the pause
// menu over them, the end panel. Each takes every tap and key while it shows, with the screen
// under it taking none, worked with fingers, the Back key and the menu keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ControlInputs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Popup.h"
#include "engine/ui/MenuItem.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "support/StagePlaythrough.h"

namespace {

constexpr int kSecond = 60;

class StagePopupsTest : public StagePlaythrough {
protected:
    void SetUp() override {
        StagePlaythrough::SetUp();
        ASSERT_TRUE(start(1)) << ink::LogBuffer::lines().back();
        ASSERT_TRUE(until([&] { return guide() != nullptr; }, 2 * kSecond)) << "the first guide card";
    }

    ink::Node* guide() const { return hud()->getChildByTag(GameScene::kGuideTag); }
    ink::Node* pauseItem(int tag) const { return stage->getPauseMenu()->getChildByTag(tag); }
    ink::Node* pauseButton() const {
        return stage->getPauseLayer()->getChildByTag(GameScene::kPauseButtonMenuTag)->getChildren().front();
    }
    bool paused() const { return ink::Director::shared().isPaused(); }
};

TEST_F(StagePopupsTest, ThePauseMenuOverAGuideTakesItsOwnTaps) {
    const ink::RefPtr<ink::Node> firstCard = guide();
    pressBack();
    frame();
    ASSERT_TRUE(paused()) << "Back pauses over the guide";
    screenshot("stage1-paused-over-guide");
    tapOn(*pauseItem(GameScene::kResumeTag));
    frame();
    EXPECT_FALSE(paused()) << "RESUME resumes at the first tap";
    EXPECT_EQ(guide(), firstCard.get()) << "the guide behind the menu did not turn";

    tapOn(*pauseButton());
    frame();
    ASSERT_TRUE(paused()) << "the pause button, over the guide, pauses too";
    EXPECT_EQ(guide(), firstCard.get());
    tapOn(*pauseItem(GameScene::kExitTag));
    frames(3);
    EXPECT_NE(running<StageSelect>(), nullptr) << "EXIT leaves at the first tap";
}

TEST_F(StagePopupsTest, TheGuideTakesTheKeysAndTheTapsTheStageWouldHave) {
    const ink::RefPtr<ink::Node> firstCard = guide();
    pressKey(control_key::Space);  // the jump key, or the press key of the menus
    pressKey(control_key::Space);
    EXPECT_NE(guide(), firstCard.get()) << "the keys turn the guide";
    EXPECT_FALSE(stage->isStepping());
    tapOn(*hud()->btn(COMMAND_PUNCH));
    tapOn(*hud()->btn(COMMAND_PUNCH));
    frame();
    EXPECT_TRUE(stage->isStepping()) << "the taps on the buttons under the guide only turned it";
    EXPECT_EQ(guide(), nullptr);
}

TEST_F(StagePopupsTest, TheEndPanelKeepsTheFocusAndTheKeys) {
    for (int page = 0; page < 3; ++page) tapScreen({240, 160});
    ASSERT_TRUE(until([&] { return stage->isStepping(); }, 10));
    stage->showEndMenu();  // as the frame step does once the street is clear
    frames(2);
    ink::Node* panel = stage->getEndPanel();
    ASSERT_NE(panel, nullptr);
    frames(90);  // the rows, the stars and the rule of the stars have faded in
    const GameScene::EndPanelFigures& figures = stage->getEndPanelFigures();
    const std::string rule = "TOTAL " + std::to_string(figures.money + figures.combo + figures.health) +
                             ":  2 STARS FROM 2000, 3 FROM 2500";
    const std::vector<std::string> texts = textsUnder(panel);
    EXPECT_NE(std::find(texts.begin(), texts.end(), rule), texts.end()) << "what a star needs";
    EXPECT_FALSE(pauseButton()->isVisible() && stage->getPauseLayer()->getChildByTag(GameScene::kPauseButtonMenuTag)->isVisible())
        << "nothing left to pause";
    pressKey(control_key::Down);  // shows the mark, on NEXT
    ink::FocusNavigator& focus = app.menuControls().navigator();
    ASSERT_NE(focus.getFocused(), nullptr);
    EXPECT_EQ(focus.getFocused()->getTag(), GameScene::kNextTag);
    for (int key : {control_key::Up, control_key::Up, control_key::Right, control_key::Up}) {
        pressKey(key);
        ASSERT_NE(focus.getFocused(), nullptr);
        EXPECT_TRUE(ink::isInside(focus.getFocused(), panel)) << "the focus stays on the panel";
    }
    screenshot("stage1-end-panel-focus");
    pressBack();
    frames(3);
    EXPECT_FALSE(paused()) << "Back pauses no finished stage";
    EXPECT_NE(running<StageSelect>(), nullptr) << "it leaves as EXIT does";
}

}  // namespace
