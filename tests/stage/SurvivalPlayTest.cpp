// The survival maps as a player meets them: the go sign and its beeps at the start, the waves.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Focusable.h"
#include "engine/ui/LabelBMFont.h"
#include "support/StagePlaythrough.h"

namespace {

constexpr int kSecond = 60;

// The parameter is the number of the survival map, so each test runs once for every map listed at
// the end.
class SurvivalPlayTest : public StagePlaythrough, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        StagePlaythrough::SetUp();
        backend.setDrawing(false);
        ASSERT_TRUE(start(GetParam(), StageScene::MODE_SURVIVAL)) << ink::LogBuffer::lines().back();
    }

    // Counts from the last clearing of the record; matching the end of the path ignores the folder
    // it starts with.
    int beeps() const {
        int count = 0;
        for (const std::string& effect : audio->playedEffects()) count += effect.ends_with("/sound/beep.mp3");
        return count;
    }
    ink::Node* goSign() const { return hud()->getChildByTag(GameScene::kGoSignTag); }
};

TEST_P(SurvivalPlayTest, TheGoSignEndsWhenTheFirstWaveComes) {
    ASSERT_TRUE(until([&] { return !stage->getEnemies().empty(); }, 10 * kSecond)) << "a wave comes";
    // One more frame, then the record is cleared, so beeps from before the fight stay out of the
    // 1200 frames that follow.
    frame();
    audio->clear();
    frames(20 * kSecond);
    EXPECT_EQ(beeps(), 0) << "no beeping through the fight";
    EXPECT_FALSE(goSign()->isVisible());
}

TEST_P(SurvivalPlayTest, TheWaveAndTheScoreShowUnderTheCoins) {
    ink::LabelBMFont* readout = stage->getSurvivalLabel();
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ(readout->getString(), "WAVE 1   SCORE 0");
    // Punches thrown at the enemies who come, until one lands and scores.
    int airBonus = 0, comboBonus = 0;
    // Gives up after 300 punches; the assertion after the loop then stops the test before a score
    // of 0 is compared.
    for (int i = 0; i < 300 && stage->calculateScore(airBonus, comboBonus) == 0; ++i) {
        tap(COMMAND_PUNCH);
        frames(9);
    }
    ASSERT_GT(stage->calculateScore(airBonus, comboBonus), 0);
    frame();
    // The wave number is read afresh, as more waves may have come during the punches.
    EXPECT_EQ(readout->getString(), "WAVE " + std::to_string(stage->getLevelManager()->getWaveCount()) + "   SCORE " +
                                        std::to_string(stage->calculateScore(airBonus, comboBonus)));
    // With y running upwards in a design area 320 high, the text must lie in the top quarter,
    // between 240 and 320.
    EXPECT_TRUE(ink::worldFrameOf(*readout).getMaxY() < 320 && ink::worldFrameOf(*readout).getMinY() > 240);
    screenshot("survival" + std::to_string(GetParam()) + "-readout");
}

INSTANTIATE_TEST_SUITE_P(BothMaps, SurvivalPlayTest, ::testing::Values(1, 2));

}  // namespace
