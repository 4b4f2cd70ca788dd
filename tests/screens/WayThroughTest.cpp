// The way through the game as a new player takes it, from launch on a fresh data folder: the
// title, character select, a new game on medium, the opening, stage select, stage 1 won, the
// end panel, the upgrades pushed over stage select, stage select again and back to the title;
// then a second launch on the same folder, where Load continues the hero's slot. Once with
// touches alone, once with key presses alone (the focus mark and Enter).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/GameApp.h"
#include "combat/CombatTypes.h"
#include "combat/Stickman.h"
#include "data/DataManager.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/host/DesktopHost.h"
#include "platform/launch/MenuFinger.h"
#include "platform/launch/StageBot.h"
#include "platform/launch/StageButtons.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/SelectCharacterScene.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "stage/DesktopControls.h"
#include "stage/GameScene.h"
#include "support/GeneratedWorld.h"

namespace {

enum class Input { Touch, Keys };

// One run of the game, from launch to the end of the session, on a data folder that outlives it.
class Session {
public:
    Session(const std::filesystem::path& dataFolder, Input input)
        : input_(input), host_(dataFolder), backend_(ink::HeadlessBackend::frameSizeFor({480, 320})) {
        backend_.setDrawing(false);  // nothing here looks at the pixels
        ink::Director::shared().reset();
        ink::seedRandom(20241224);
        openGeneratedWorld(host_);
        app_ = std::make_unique<GameApp>();
        launched_ = app_->launch(backend_);
        finger_ = std::make_unique<MenuFinger>(*app_, backend_);
    }
    ~Session() {
        ink::Director::shared().reset();
        app_.reset();
        closeGeneratedWorld();
        ink::useSystemRandom();
    }

    bool launched() const { return launched_; }

    bool frame() { return finger_->frame(); }
    bool until(const std::function<bool()>& done, int limit = 600) { return finger_->until(done, limit); }
    void settle(int frames = 30) { finger_->settle(frames); }

    // Presses what `node` shows as the session's player does: a finger on it, or the arrows
    // walking the focus mark to it and Enter.
    void press(ink::Node* node) {
        ASSERT_NE(node, nullptr);
        if (input_ == Input::Touch) {
            finger_->tap(*node);
            return;
        }
        ASSERT_TRUE(walkFocusTo(node)) << "the focus never reached the button";
        key(control_key::Return);
    }
    // The device's Back, as Escape arrives from the window; a finger has only the screen's own
    // buttons.
    void back() {
        backend_.eventAt(backend_.currentFrame(), ink::PlatformEvent::Kind::Back);
        frame();
        frame();
    }

    // What the first key shows or the arrows reach.
    ink::Node* focused() { return app_->menuControls().navigator().getFocused(); }

    // Plays the running stage with the autoplayer's fighter until its end panel shows.
    bool winStage() {
        StageBot bot(7);
        StageButtons buttons(backend_);
        for (int i = 0; i < 60 * 60 * 6; ++i) {
            GameScene* stage = runningLayer<GameScene>();
            if (!stage) return false;
            if (stage->hasEnded()) return stage->getHero()->getStatus() != STATUS_DEAD;
            bot.act(*stage, buttons);
            if (!frame()) return false;
        }
        return false;
    }

    void key(int code) {
        backend_.keyAt(backend_.currentFrame(), code, true);
        frame();
        backend_.keyAt(backend_.currentFrame(), code, false);
        frame();
        frame();
    }

private:
    static ink::Vec2 centre(const ink::Node& node) {
        const ink::Rect frame = ink::worldFrameOf(node);
        return {frame.getMidX(), frame.getMidY()};
    }
    // Arrows toward the target, the way it lies from the focus; the other axis when one gets
    // no nearer.
    bool walkFocusTo(ink::Node* target) {
        for (int step = 0; step < 40; ++step) {
            ink::Node* now = focused();
            if (now == target) return true;
            if (!now) {
                key(control_key::Down);  // shows the mark
                continue;
            }
            const ink::Vec2 from = centre(*now), to = centre(*target);
            const float dx = to.x - from.x, dy = to.y - from.y;
            const bool across = std::fabs(dx) > std::fabs(dy);
            key(across ? (dx > 0 ? control_key::Right : control_key::Left) : (dy > 0 ? control_key::Up : control_key::Down));
            if (focused() == now)
                key(across ? (dy > 0 ? control_key::Up : control_key::Down) : (dx > 0 ? control_key::Right : control_key::Left));
        }
        return focused() == target;
    }

    Input input_;
    DesktopHost host_;
    ink::HeadlessBackend backend_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<MenuFinger> finger_;
    bool launched_ = false;
};

class WayThroughTest : public ::testing::TestWithParam<Input> {
protected:
    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
    }
    void TearDown() override { ink::LogBuffer::setEchoToStderr(true); }

    ink::test::TempFolder dataFolder;
};

TEST_P(WayThroughTest, FromTheTitleToAWonStageAndBackThenLoadOnTheNextLaunch) {
    const Input input = GetParam();
    int starsWon = 0;
    {
        Session game(dataFolder.path(), input);
        ASSERT_TRUE(game.launched());
        ASSERT_TRUE(game.until([] { return runningLayer<MainMenu>() != nullptr; }));
        game.settle(40);  // the buttons slide in

        game.press(itemTagged(runningLayer<MainMenu>(), MainMenu::kMenuTag, MainMenu::kPlayTag));
        ASSERT_TRUE(game.until([] { return runningLayer<SelectCharacterScene>() != nullptr; }));
        game.settle();
        SelectCharacterScene* select = runningLayer<SelectCharacterScene>();
        auto* load = dynamic_cast<ink::MenuItem*>(
            itemTagged(select, SelectCharacterScene::kMenuTag, SelectCharacterScene::kLoadTag));
        ASSERT_NE(load, nullptr);
        EXPECT_FALSE(load->isEnabled()) << "a fresh data folder has nothing to load";

        game.press(itemTagged(select, SelectCharacterScene::kMenuTag, SelectCharacterScene::kNewTag));
        ASSERT_TRUE(game.until([&] { return select->getChildByTag(SelectCharacterScene::kDifficultyFrameTag); }));
        game.settle(5);
        game.press(findItem(select->getChildByTag(SelectCharacterScene::kDifficultyFrameTag),
                            SelectCharacterScene::kMediumTag));
        ASSERT_TRUE(game.until([] { return runningLayer<OpeningScene>() != nullptr; }));
        EXPECT_EQ(DataManager::sharedManager()->activeData->difficultyMultiplier, 1.0f);

        game.settle(60);
        if (input == Input::Keys) game.back();  // the story's Back skips it
        else game.press(firstItem(runningLayer<OpeningScene>()));  // "SKIP"
        ASSERT_TRUE(game.until([] { return runningLayer<StageSelect>() != nullptr; }, 60 * 10));
        game.settle();
        StageSelect* stages = runningLayer<StageSelect>();
        EXPECT_EQ(stages->getPage(), 0);
        ink::Node* stageMenu = stages->getChildByTag(StageSelect::kStageMenuTag);
        ASSERT_NE(stageMenu, nullptr);
        EXPECT_NE(stageMenu->getChildByTag(1), nullptr);
        EXPECT_EQ(stageMenu->getChildByTag(2), nullptr) << "only stage 1 is open";

        game.press(stageMenu->getChildByTag(1));
        ASSERT_TRUE(game.until([] {
            GameScene* stage = runningLayer<GameScene>();
            return stage && stage->isStepping();
        }, 60 * 5));
        ASSERT_TRUE(game.winStage()) << "the fighter did not clear stage 1";
        // The end panel stands on the stage's HUD.
        const auto nextButton = [] { return findItem(ink::Director::shared().getRunningScene(), GameScene::kNextTag); };
        ASSERT_TRUE(game.until([&] { return nextButton() != nullptr; }, 60 * 10));
        game.settle(90);  // the ratings count up
        game.press(nextButton());

        ASSERT_TRUE(game.until([] { return runningLayer<SkillUpgrade>() != nullptr; }, 60 * 5))
            << "after a win the upgrades show over stage select";
        game.settle();
        SkillUpgrade* upgrades = runningLayer<SkillUpgrade>();
        // A new game's guide pages come first; each press turns one.
        for (int page = 0; page < 10 && upgrades->getChildByTag(SkillUpgrade::kGuideMenuTag); ++page) {
            game.press(upgrades->getChildByTag(SkillUpgrade::kGuideMenuTag)->getChildren().front());
            game.settle(5);
        }
        ASSERT_EQ(upgrades->getChildByTag(SkillUpgrade::kGuideMenuTag), nullptr);
        game.press(findItem(upgrades, SkillUpgrade::kExitTag));
        ASSERT_TRUE(game.until([] { return runningLayer<StageSelect>() != nullptr; }));
        game.settle();
        stages = runningLayer<StageSelect>();
        stageMenu = stages->getChildByTag(StageSelect::kStageMenuTag);
        EXPECT_NE(stageMenu->getChildByTag(2), nullptr) << "stage 2 is open";
        starsWon = DataManager::sharedManager()->getStarScore(1);
        EXPECT_GT(starsWon, 0);

        if (input == Input::Keys) game.back();
        else game.press(findItem(stages, StageSelect::kMainButtonTag));
        ASSERT_TRUE(game.until([] { return runningLayer<MainMenu>() != nullptr; }));
    }
    {
        Session game(dataFolder.path(), input);
        ASSERT_TRUE(game.until([] { return runningLayer<MainMenu>() != nullptr; }));
        game.settle(40);
        game.press(itemTagged(runningLayer<MainMenu>(), MainMenu::kMenuTag, MainMenu::kPlayTag));
        ASSERT_TRUE(game.until([] { return runningLayer<SelectCharacterScene>() != nullptr; }));
        game.settle();
        SelectCharacterScene* select = runningLayer<SelectCharacterScene>();
        auto* load = dynamic_cast<ink::MenuItem*>(
            itemTagged(select, SelectCharacterScene::kMenuTag, SelectCharacterScene::kLoadTag));
        ASSERT_TRUE(load && load->isEnabled()) << "the hero's slot is there on the next launch";
        game.press(load);
        ASSERT_TRUE(game.until([] { return runningLayer<StageSelect>() != nullptr; }));
        game.settle();
        StageSelect* stages = runningLayer<StageSelect>();
        EXPECT_EQ(stages->getPage(), 0);
        EXPECT_NE(stages->getChildByTag(StageSelect::kStageMenuTag)->getChildByTag(2), nullptr);
        EXPECT_EQ(DataManager::sharedManager()->getStarScore(1), starsWon);
    }
}

INSTANTIATE_TEST_SUITE_P(ByTouchAndByKeys, WayThroughTest, ::testing::Values(Input::Touch, Input::Keys),
                         [](const auto& info) { return info.param == Input::Touch ? "Touches" : "Keys"; });

}  // namespace
