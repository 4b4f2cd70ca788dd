// The recorder hands every stage played to its end panel to whoever asked (the online
// leaderboard's queue), even when no file is wanted; a stage left half way is nobody's business.

#include <gtest/gtest.h>

#include <optional>

#include "engine/io/IoTestHelpers.h"
#include "replay/ReplayRecorder.h"
#include "support/StagePlaythrough.h"

namespace {

// Frames in a second of play; frames() and until() count in frames.
constexpr int kSecond = 60;

}  // namespace

class ReplayHandoverTest : public StagePlaythrough {
protected:
    // An empty path asks for no file, so the handler is the only reason left to record. It copies
    // each replay, because the tests look at it after the call has returned.
    void SetUp() override {
        StagePlaythrough::SetUp();
        app.recorder().recordInto({});
        app.recorder().setFinishedHandler([this](const Replay& replay) { handedOver.push_back(replay); });
    }

    std::vector<Replay> handedOver;
};

TEST_F(ReplayHandoverTest, ASurvivalRunToTheHerosFallIsHandedOverWithNoFileWritten) {
    ASSERT_TRUE(start(1, StageScene::MODE_SURVIVAL));
    EXPECT_TRUE(app.recorder().isRecording()) << "recorded for the handler alone";
    frames(kSecond);
    // Far more damage than a hero can have health, so a single hit ends the run.
    hero()->hit(1e9f, {0, 0}, true);
    ASSERT_TRUE(until([&] { return !handedOver.empty(); }, 20 * kSecond)) << "the end panel never showed";
    ASSERT_EQ(handedOver.size(), 1u);
    const Replay& run = handedOver.front();
    EXPECT_EQ(run.outcome, Replay::Outcome::Died);
    EXPECT_EQ(run.mode, 1);
    EXPECT_EQ(run.level, 1);
    // A full second ran before the blow, so an end at frame 60 or earlier would mean the count
    // began late.
    EXPECT_GT(run.endFrame, std::uint32_t(kSecond));
    EXPECT_EQ(run.figures, EndFigures::of(*stage));
    EXPECT_TRUE(app.recorder().written().empty());
}

TEST_F(ReplayHandoverTest, AStageLeftHalfWayIsNotHandedOver) {
    ASSERT_TRUE(start(2));
    frames(kSecond);
    this->pressBack();
    frames(10);
    // Leaves through the pause menu, which ends the recording without an end panel and so without
    // a call to the handler.
    this->tapOn(*stage->getPauseMenu()->getChildByTag(GameScene::kExitTag));
    frames(5);
    EXPECT_TRUE(handedOver.empty());
    EXPECT_FALSE(app.recorder().isRecording());
    EXPECT_TRUE(app.recorder().written().empty());
}
