// Two players' stage as it shows at both design widths: the second player's read-outs mirrored
// at the top right, clear of the first player's and of the pause button, and the end panel of
// a stage they cleared. Screenshots for the eye in the build's "screenshots" folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/ui/LabelBMFont.h"
#include "support/StagePlaythrough.h"

namespace {

class CoopLookTest : public StagePlaythrough, public ::testing::WithParamInterface<float> {
protected:
    CoopLookTest() : StagePlaythrough({GetParam(), 320}) {}
    void SetUp() override {
        StagePlaythrough::SetUp();
        DataManager::sharedManager()->setPartnerJoined(true);
        ASSERT_TRUE(start(2));
        frames(120);
    }
    void TearDown() override {
        DataManager::sharedManager()->setPartnerJoined(false);
        StagePlaythrough::TearDown();
    }
    void screenshotAtWidth(const std::string& name) {
        screenshot(name + "_" + std::to_string(static_cast<int>(GetParam())));
    }
    static ink::Rect worldBox(const ink::Node& node) {
        return node.getParent()->nodeToWorldTransform().apply(node.getBoundingBox());
    }
};

TEST_P(CoopLookTest, TheSecondPlayersReadOutsMirrorTheFirstsAtTheTopRight) {
    ASSERT_NE(stage->getPartner(), nullptr);
    screenshotAtWidth("coop_hud");
    const ink::Size win = ink::Director::shared().getWinSize();
    const ink::Rect first = worldBox(*stage->getStatusIndicator()->getLifeClip()->getChildren().front());
    const ink::Rect second = worldBox(*stage->getPartnerIndicator()->getLifeClip()->getChildren().front());
    EXPECT_GT(second.getMinX(), win.width / 2) << "the second gauge stands at the right";
    EXPECT_NEAR(second.getMidY(), first.getMidY(), 0.5f) << "at the height of the first";
    const ink::Node* pauseMenu = stage->getPauseLayer()->getChildren().front();
    const std::vector<const ink::Node*> others = {stage->getCoinsLabel(), stage->getEnemiesLabel(),
                                                  stage->getStatusIndicator()->getLifeClip()->getChildren().front(),
                                                  pauseMenu->getChildren().front()};
    const ink::Rect coins = worldBox(*stage->getPartnerCoinsLabel());
    for (const ink::Rect& mine : {second, coins}) {
        EXPECT_GE(mine.getMinX(), 0);
        EXPECT_LE(mine.getMaxX(), win.width);
        EXPECT_LE(mine.getMaxY(), win.height);
        for (const ink::Node* other : others)
            EXPECT_FALSE(mine.intersectsRect(worldBox(*other))) << "overlaps the first player's read-outs or the pause button";
    }
    // A full life gauge shows its green from end to end; a second hero at half shows it on the
    // half next to their portrait, the right.
    stage->getPartner()->setHP(stage->getPartner()->getMaxHp() / 2);
    frame();
    const ink::Color4B nearPortrait = pixel({second.getMaxX() - 10, second.getMidY()});
    const ink::Color4B farEnd = pixel({second.getMinX() + 10, second.getMidY()});
    EXPECT_GT(nearPortrait.g, 150);
    EXPECT_LT(farEnd.g, 120);
    screenshotAtWidth("coop_hud_half");
}

TEST_P(CoopLookTest, TheEndPanelOfAStageClearedByTwo) {
    stage->getLevelManager()->getRootEvent()->children.clear();
    for (const auto& enemy : stage->getEnemies()) enemy->removeFromParent();
    ASSERT_TRUE(until([this] { return stage->hasEnded(); }, 60));
    frames(240);
    screenshotAtWidth("coop_end");
    EXPECT_GT(stage->getPartner()->getCoins(), 0) << "the second hero was paid the reward too";
    // Each player's coins show on the panel.
    for (const auto& [line, fighter] : {std::pair{"P1  ", stage->getHero()}, std::pair{"P2  ", stage->getPartner()}}) {
        const std::string text = line + std::to_string(fighter->getCoins());
        bool shown = false;
        for (const ink::Node* child : stage->getEndPanel()->getChildren())
            if (const auto* label = dynamic_cast<const ink::LabelBMFont*>(child)) shown = shown || label->getString() == text;
        EXPECT_TRUE(shown) << text;
    }
    // A coin the second hero picks up under the panel counts on it, as on the HUD.
    stage->getPartner()->setCoinsWithNoSave(stage->getPartner()->getCoins() + 5);
    frame();
    const auto* line = dynamic_cast<ink::LabelBMFont*>(stage->getEndPanel()->getChildByTag(GameScene::kPartnerCoinsTag));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "P2  " + std::to_string(stage->getPartner()->getCoins()));
}

INSTANTIATE_TEST_SUITE_P(Widths, CoopLookTest, ::testing::Values(480.0f, 568.0f));

}  // namespace
