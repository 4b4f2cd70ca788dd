/*
 * Drives the loading scene frame by frame, from its picture to the running stage or, when the
 * stage cannot be built, to the failure handler. The tests open the scene through the fixture and
 * then count frames, since the wait before the build and the fade after it are both measured in
 * them. The failure handler and the texture cache are shared beyond a single test, so they are
 * reset around their use.
 */
#include "stage/LoadingScene.h"

#include <gtest/gtest.h>

#include "screens/MainMenu.h"
#include "stage/GameSceneFixture.h"

namespace {

class LoadingSceneTest : public GameSceneFixture {
protected:
    // The handler is static and may hold a reference to a test's local string, so it is dropped
    // here even when a failed assertion ended the test early.
    void TearDown() override {
        LoadingScene::setLoadFailedHandler(nullptr);
        GameSceneFixture::TearDown();
    }

    LoadingScene* open(int level, int mode) {
        ink::Scene* scene = LoadingScene::scene(level, mode);
        ink::Director::shared().replaceScene(scene);
        // A frame of zero length lets the director take up the scene without spending any of the
        // time the tests count afterwards.
        frames(1, 0);
        return static_cast<LoadingScene*>(scene->getChildren().front());
    }

    static bool stageIsRunning() {
        ink::Scene* running = ink::Director::shared().getRunningScene();
        for (ink::Node* child : running->getChildren())
            if (dynamic_cast<GameScene*>(child)) return true;
        return false;
    }
};

}  // namespace

TEST_F(LoadingSceneTest, BuildsTheStageOnceThenFadesIntoIt) {
    stages.write("level1.xml", stageFile(kPendingEvent));
    ink::Director::shared().pause();  // a restart comes from the paused stage
    LoadingScene* loading = open(1, StageScene::MODE_CLASSIC);
    EXPECT_FALSE(ink::Director::shared().isPaused());
    EXPECT_EQ(loading->getStageScene(), nullptr);

    frames(33);  // 0.5 s and a frame
    ink::Scene* stage = loading->getStageScene();
    ASSERT_NE(stage, nullptr);
    // That makes 43 frames since the scene opened, still inside the fade; after the 30 more below,
    // 73 in all, the stage has taken over.
    frames(10);
    EXPECT_EQ(loading->getStageScene(), stage) << "built once";
    EXPECT_FALSE(stageIsRunning()) << "still fading";

    frames(30);
    EXPECT_EQ(ink::Director::shared().getRunningScene(), stage);
    EXPECT_TRUE(stageIsRunning());
    EXPECT_FALSE(ink::Director::shared().isPaused());
}

TEST_F(LoadingSceneTest, TheStagesSheetsAreDecodedWhileThePictureShows) {
    // Of the enemy sheet, only the pages of the enemies the stage sends: a random crowd may be
    // anyone of the gang.
    const std::string randomCrowd = R"(<event><conditions><condition type="time" value="1000"/></conditions>)"
                                    R"(<actions><action type="createRandom" repeat="2"/></actions></event>)";
    const std::vector<std::string> gang = {"images/enemiesTypeA-pipeGuy.png", "images/enemiesTypeA-quickGuy.png",
                                           "images/enemiesTypeA-zombieGuy.png", "images/enemiesTypeA-flameThrower.png"};
    struct Case {
        std::string events;
        bool sendsTheGang;
    };
    for (const Case& c : {Case{kPendingEvent, false}, Case{randomCrowd, true}}) {
        stages.write("level1.xml", stageFile(c.events));
        // Sheets left decoded by the previous case or another test would otherwise pass for the
        // work of this loading.
        ink::TextureCache::shared().removeAllTextures();
        open(1, StageScene::MODE_CLASSIC);
        frames(3);
        EXPECT_TRUE(ink::TextureCache::shared().isPreparing()) << "from the picture's first frames on";
        frames(63);
        ASSERT_TRUE(stageIsRunning());
        // The frame that handed over to the stage waited for whatever was not decoded yet.
        EXPECT_FALSE(ink::TextureCache::shared().isPreparing());
        // A sheet missing from the cache counts as not decoded, just like one that is cached but
        // still waiting.
        const auto decoded = [](const std::string& sheet) {
            const ink::Texture2D* texture =
                ink::TextureCache::shared().textureForKey(ink::FileUtils::shared().fullPathForFilename(sheet));
            return texture && texture->isDecoded();
        };
        for (const char* sheet : {"images/hero.png", "images/background1.png", "images/enemiesTypeA.png", "images/objects.png"})
            EXPECT_TRUE(decoded(sheet)) << sheet;
        for (const std::string& page : gang) EXPECT_EQ(decoded(page), c.sendsTheGang) << page;
    }
}

TEST_F(LoadingSceneTest, AStageThatCannotBeBuiltGoesBackAndSaysWhichFile) {
    // Stays empty unless the handler runs, and then the search for the file name below fails.
    std::string reported;
    LoadingScene::setLoadFailedHandler([&](const std::string& message) { reported = message; });
    open(4, StageScene::MODE_SURVIVAL);
    frames(40);
    EXPECT_NE(reported.find("survival4.xml"), std::string::npos) << reported;
    EXPECT_TRUE(ink::LogBuffer::contains("survival4.xml: stage file not found"));

    LoadingScene::setLoadFailedHandler(nullptr);
    open(41, StageScene::MODE_CLASSIC);  // beyond the last stage: no such file
    frames(40);
    ink::Scene* running = ink::Director::shared().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<MainMenu*>(running->getChildren().front()), nullptr) << "the default goes to the menu";
}
