// What a player must always see in the first stage: the hero, on his arrival and at the
// street's end under the controls, and the HUD's read-outs beside the go sign.

#include <gtest/gtest.h>

#include "support/StagePlaythrough.h"

namespace {

constexpr int kSecond = 60;

class HeroInViewTest : public StagePlaythrough {
protected:
    void SetUp() override {
        StagePlaythrough::SetUp();
        ASSERT_TRUE(start(1)) << ink::LogBuffer::lines().back();
    }
    ink::Node* guide() const { return hud()->getChildByTag(GameScene::kGuideTag); }
    static ink::Rect onScreen(const ink::Node& node) {
        const ink::Rect box = node.getBoundingBox();
        return {node.getParent()->convertToWorldSpace(box.origin), box.size};
    }
};

TEST_F(HeroInViewTest, TheFirstGuideWaitsUntilTheHeroHasLanded) {
    ASSERT_TRUE(until([&] { return guide() != nullptr; }, 3 * kSecond));
    EXPECT_EQ(hero()->getCurrentSpeed().y, 0) << "not hanging in the air";
    EXPECT_NE(hero()->getStatus(), STATUS_JUMPING);
    const ink::Rect lifeBar = onScreen(*hud()->getChildren().front());
    EXPECT_FALSE(onScreen(*hero()).intersectsRect(lifeBar)) << "nor behind the life bar";
    screenshot("stage1-first-guide");
}

TEST_F(HeroInViewTest, TheGoSignLeavesTheCounterAndTheComboLabelInView) {
    ink::Node* go = hud()->getChildByTag(GameScene::kGoSignTag);
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(onScreen(*go).intersectsRect(onScreen(*stage->getEnemiesLabel())));
    EXPECT_FALSE(onScreen(*go).intersectsRect(onScreen(*stage->getComboLabel())));
    EXPECT_FALSE(onScreen(*go).intersectsRect(onScreen(*hud()->btn(COMMAND_JUMP))));
}

TEST_F(HeroInViewTest, AButtonOverTheHeroTurnsSeeThrough) {
    ASSERT_TRUE(until([&] { return guide() != nullptr; }, 3 * kSecond));
    for (int page = 0; page < 3; ++page) tapScreen({240, 160});
    ASSERT_TRUE(until([&] { return stage->isStepping() && guide() == nullptr; }, 10));
    HUDButton* jump = hud()->btn(COMMAND_JUMP);
    frame();
    EXPECT_EQ(jump->getOpacity(), 255);
    // The hero walks to where the jump button stands over the street (the camera, held for the
    // first fight, lets him walk to the window's edge).
    press(COMMAND_RIGHT);
    ASSERT_TRUE(until([&] { return onScreen(*hero()).intersectsRect(onScreen(*jump)); }, 20 * kSecond));
    release(COMMAND_RIGHT);
    frame();
    ASSERT_TRUE(onScreen(*hero()).intersectsRect(onScreen(*jump)));
    EXPECT_LT(jump->getOpacity(), 128) << "the hero shows through the button over him";
    EXPECT_EQ(hud()->btn(COMMAND_LEFT)->getOpacity(), 255) << "the others stay as they are";
    screenshot("stage1-hero-under-jump");
}

}  // namespace
