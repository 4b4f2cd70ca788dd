// A stage that cannot be played fairly is refused before it starts, and the message names the
// file at fault: a classic stage that brings on nobody to fight (it would be won on its first
// frame) and a hero whose sheet cannot be loaded (he would fight unseen).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "stage/GameSceneFixture.h"
#include "stage/LoadingScene.h"

namespace {

// An event whose name is misspelt: the stage reads as if it had none.
const std::string kMisspeltFight =
    R"(<evnt><actions><action type="createEach" className="WeakGuy"/></actions></evnt>)";

class StageRefusalTest : public GameSceneFixture {
protected:
    void TearDown() override {
        LoadingScene::setLoadFailedHandler(nullptr);
        GameSceneFixture::TearDown();
    }

    // The message the loading scene gives for stage 1 of `mode`, empty when it was built.
    std::string loadingMessage(int mode) {
        std::string reported;
        LoadingScene::setLoadFailedHandler([&](const std::string& message) { reported = message; });
        ink::Director::shared().replaceScene(LoadingScene::scene(1, mode));
        frames(40);
        return reported;
    }
};

}  // namespace

TEST_F(StageRefusalTest, AClassicStageWithoutAnEnemyIsRefusedButASurvivalMapIsNot) {
    for (const std::string& events : {std::string(), kMisspeltFight}) {
        stages.write("level1.xml", stageFile(events));
        std::string problem;
        EXPECT_EQ(GameScene::sceneWithLevel(1, StageScene::MODE_CLASSIC, &problem), nullptr);
        EXPECT_NE(problem.find("level1.xml: a classic stage must bring on enemies"), std::string::npos) << problem;
        const std::string message = loadingMessage(StageScene::MODE_CLASSIC);
        EXPECT_NE(message.find("stage 1 cannot be played: "), std::string::npos) << message;
        EXPECT_NE(message.find("level1.xml: a classic stage must bring on enemies"), std::string::npos) << message;
    }
    // Survival ends only with the hero.
    stages.write("survival1.xml", stageFile(""));
    EXPECT_NE(GameScene::sceneWithLevel(1, StageScene::MODE_SURVIVAL), nullptr);
}

TEST_F(StageRefusalTest, AHeroWhoseSheetCannotBeLoadedIsNamedAndTheStageRefused) {
    stages.write("level1.xml", stageFile(kPendingEvent));
    const std::filesystem::path real(STICKBRAWL_RESOURCES_DIR);
    std::ifstream in(real / "images/hero.png", std::ios::binary);
    const std::string picture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* what;
        const char* file;
        std::string content;  // empty: the file is missing
    } cases[] = {
        {"missing frame list", "images/hero.plist", ""},
        {"truncated picture", "images/hero.png", picture.substr(0, picture.size() / 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The generated world, linked file by file, with the hero's file changed.
        ink::test::TempFolder world;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(real)) {
            const std::filesystem::path relative = entry.path().lexically_relative(real);
            if (entry.is_directory()) std::filesystem::create_directories(world.path() / relative);
            else if (relative != c.file) std::filesystem::create_symlink(entry.path(), world.path() / relative);
        }
        if (!c.content.empty()) world.write(c.file, c.content);
        ink::FileUtils::shared().setResourceRoot(world.path().string());
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ink::TextureCache::shared().removeAllTextures();

        std::string problem;
        EXPECT_EQ(GameScene::sceneWithLevel(1, StageScene::MODE_CLASSIC, &problem), nullptr);
        EXPECT_NE(problem.find(std::string(c.file) + ": the hero's sheet cannot be loaded"), std::string::npos) << problem;
        const std::string message = loadingMessage(StageScene::MODE_CLASSIC);
        EXPECT_NE(message.find(std::string(c.file) + ": the hero's sheet cannot be loaded"), std::string::npos) << message;
        EXPECT_EQ(message.find("level1.xml"), std::string::npos) << "the stage file is not to blame";
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
    }
}
