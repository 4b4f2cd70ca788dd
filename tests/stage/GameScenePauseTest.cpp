// The pause button, the pause menu and the Back key.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/MenuItemLabel.h"
#include "screens/StageSelect.h"
#include "stage/GameSceneFixture.h"
#include "stage/LoadingScene.h"
#include "stage/StageStandIns.h"

using ink::Director;

// Drives the pause controls of the stage that GameSceneTest puts on screen. An action comes in as
// a tap, a Back key or a direct call to the menu handler, and its result is read from the
// director's pause flag, the menu nodes and the recorded audio.
class GameScenePauseTest : public GameSceneTest {
protected:
    // The centre of `node` in the window.
    static ink::Vec2 onScreen(const ink::Node* node) {
        // The box is in the parent's coordinates, so the parent converts its centre, not the node
        // itself. The node must therefore already hang under a parent.
        const ink::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    // Works out to (452, 292). The point is fixed here and not read from the button, so moving the
    // button means changing it too.
    ink::Vec2 pauseButton() const { return {480 - 10 - 18, 320 - 10 - 18}; }
    ink::Node* item(int tag) const { return stage->getPauseMenu()->getChildByTag(tag); }

    // Not the plain opposite of menuHidden(): a menu that is visible but takes no touches fails
    // both checks, so a half-finished switch is caught in either direction.
    bool menuShown() const {
        return stage->getPauseMenu()->isVisible() && stage->getPauseFrame()->isVisible() &&
               stage->getPauseMenu()->isTouchEnabled();
    }
    bool menuHidden() const {
        return !stage->getPauseMenu()->isVisible() && !stage->getPauseFrame()->isVisible() &&
               !stage->getPauseMenu()->isTouchEnabled();
    }

    // Counts whatever has been recorded so far, so a test that wants the requests of one action
    // clears the recording just before it.
    long requests(ink::AudioRequest::Kind kind) const {
        const auto& all = audio->requests();
        return std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.kind == kind; });
    }
};

TEST_F(GameScenePauseTest, ThePauseMenuSitsBesideTheTouchLayer) {
    EXPECT_EQ(stage->getPauseLayer()->getParent(), stage->getHUDLayer()->getParent());
    EXPECT_EQ(stage->getPauseLayer()->getZOrder(), GameScene::kHUDZOrder);
    EXPECT_TRUE(menuHidden());
    const ink::Rect frame = stage->getPauseFrame()->getBoundingBox();
    const struct {
        int tag;
        const char* text;
    } items[] = {{GameScene::kRestartTag, "RESTART"},
                 {GameScene::kResumeTag, "RESUME"},
                 {GameScene::kUpgradeTag, "UPGRADE"},
                 {GameScene::kExitTag, "EXIT"}};
    // The expected heights run from 30 above the frame's middle down in steps of 35: +30, -5, -40
    // and -75. The order of the table is thus the order on screen.
    float y = frame.getMidY() + 30;
    for (const auto& expected : items) {
        auto* label = dynamic_cast<ink::MenuItemLabel*>(item(expected.tag));
        ASSERT_NE(label, nullptr) << expected.text;
        EXPECT_EQ(label->getLabel()->getString(), expected.text);
        EXPECT_EQ(label->getPosition(), ink::Vec2(frame.getMidX(), y)) << expected.text;
        y -= 35;
    }
}

TEST_F(GameScenePauseTest, ThePauseButtonFreezesTheStageBehindTheMenuAndResumesIt) {
    Probe* probe = addObject(Probe::create());
    // Half volume makes the level expected after the resume, 0.5 * 0.3 = 0.15, depend on the
    // player's setting and not on the fixed factor alone.
    DataManager::sharedManager()->musicVolume = 0.5f;
    tap(pauseButton());
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_TRUE(menuShown());
    frames(10);
    EXPECT_EQ(probe->steps, 0) << "nothing moves while paused";

    // Drops what was recorded up to the pause, so the single PlayMusic request below belongs to
    // the resume.
    audio->clear();
    tap(pauseButton());
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(menuHidden());
    EXPECT_FLOAT_EQ(ink::AudioEngine::shared().getBackgroundMusicVolume(), 0.5f * 0.3f);
    EXPECT_EQ(requests(ink::AudioRequest::Kind::PlayMusic), 1) << "the stage music plays again";
    // One frame gives exactly one step: the ten frames spent paused are not made up for.
    frames(1);
    EXPECT_EQ(probe->steps, 1);
}

TEST_F(GameScenePauseTest, TheBackKeyToggles) {
    Director::shared().dispatchBackKey();
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_TRUE(menuShown());
    Director::shared().dispatchBackKey();
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(menuHidden());
}

TEST_F(GameScenePauseTest, ResumeIsOnTheMenu) {
    // Opened by a direct call so that the tap on the item is the one touch in the test; the sound
    // list below is compared whole.
    stage->showPauseMenu();
    tap(onScreen(item(GameScene::kResumeTag)));
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(menuHidden());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sound/click2.wav"});
}

TEST_F(GameScenePauseTest, RestartLoadsTheSameStageAgain) {
    stage->showPauseMenu();
    stage->pauseMenuItemClicked(item(GameScene::kRestartTag));
    // A frame has to pass before the running scene is read, to give the director the chance to
    // switch.
    frames(1, 0);
    ink::Scene* running = Director::shared().getRunningScene();
    ASSERT_EQ(running->getChildrenCount(), 1u);
    auto* loading = dynamic_cast<LoadingScene*>(running->getChildren().front());
    ASSERT_NE(loading, nullptr);
    // Level and mode must both be carried over to the loading scene, or the player would restart
    // in a different stage.
    EXPECT_EQ(loading->getLevel(), 1);
    EXPECT_EQ(loading->getMode(), StageScene::MODE_CLASSIC);
    EXPECT_FALSE(Director::shared().isPaused()) << "the new stage runs";
}

TEST_F(GameScenePauseTest, ExitLeavesTheStageRunningAndSilent) {
    stage->showPauseMenu();
    // Remembered before the click, to prove afterwards that another scene took its place.
    ink::Scene* stageScene = Director::shared().getRunningScene();
    audio->clear();
    stage->pauseMenuItemClicked(item(GameScene::kExitTag));
    EXPECT_FALSE(Director::shared().isPaused());
    EXPECT_TRUE(musicStopped()) << "the next screen may start music of its own";
    frames(1, 0);
    EXPECT_NE(Director::shared().getRunningScene(), stageScene);
    // The stage is replaced, not covered: one scene is left, where opening the upgrades leaves
    // two.
    EXPECT_EQ(Director::shared().getSceneCount(), 1u);
    EXPECT_NE(dynamic_cast<StageSelect*>(Director::shared().getRunningScene()->getChildren().front()), nullptr);
}

TEST_F(GameScenePauseTest, TheUpgradesOpenOverTheStageWhichComesBackPausedWithWhatWasBought) {
    Stickman* hero = stage->getHero();
    // Changes the hero's purse without saving, so finding 1234 in the active data below proves
    // that the click itself stored it.
    hero->setCoinsWithNoSave(1234);
    stage->showPauseMenu();
    stage->pauseMenuItemClicked(item(GameScene::kUpgradeTag));
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->activeData->coins, 1234) << "the hero is saved before the upgrades open";
    frames(1, 0);
    // The upgrades are pushed on top, so the stage and its hero stay alive underneath and `hero`
    // can still be used after the pop.
    EXPECT_EQ(Director::shared().getSceneCount(), 2u);
    EXPECT_FALSE(Director::shared().isPaused()) << "the screen over the stage runs";

    data->activeData->coins = 234;  // spent on upgrades, and saved
    data->saveActiveCharacterData();
    // Stands for leaving the upgrades. The stage then has to take the 234 coins from the saved
    // data; keeping the hero's own 1234 would give back the 1000 spent.
    Director::shared().popScene();
    frames(1, 0);
    EXPECT_EQ(hero->getCoins(), 234);
    EXPECT_EQ(stage->getCoinsLabel()->getString(), "234") << "the HUD behind the menu shows what is left";
    // The pause was lifted for the upgrade screen, so the stage has to set it again on its return.
    EXPECT_TRUE(Director::shared().isPaused());
    EXPECT_TRUE(menuShown());
}
