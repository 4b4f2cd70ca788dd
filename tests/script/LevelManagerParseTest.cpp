// Reading stage files: the tree of events, the tables of names, and files that are wrong.
#include <gtest/gtest.h>

#include "combat/LiftableObject.h"
#include "combat/Ryan.h"
#include "engine/core/Log.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"

using ink::LogBuffer;

namespace {

// STICKBRAWL_TEST_DATA_DIR must be a string literal given by the build, because it is joined to
// the rest of the path by literal concatenation.
const std::string kFixtureStage = STICKBRAWL_TEST_DATA_DIR "/script/stage.xml";

// Nothing is added to the fixture but a suite name of its own, so the shared resource folder is
// built once before these tests and deleted after them.
class LevelManagerParseTest : public ScriptFixture {};

// The expected numbers belong to stage.xml, so a change to that file must be matched here. No step
// is run: what is checked is the state that loading alone leaves behind.
TEST_F(LevelManagerParseTest, ReadsTheStageFileIntoItsEventTree) {
    LevelManager* runner = load(kFixtureStage);
    // The message is evaluated only when the check fails, and then shows the last log line as the
    // reason the file was refused.
    ASSERT_NE(runner, nullptr) << LogBuffer::lines().back();

    EXPECT_EQ(runner->getReward(), 250);
    EXPECT_EQ(runner->getEnemiesType(), "images/enemiesTypeA");
    EXPECT_EQ(runner->getBgmFile(), "sound/bgm1.mp3");
    EXPECT_EQ(stage_.background.get(), runner->getBackground());
    // Three street tiles; the seam scale adds a hair.
    EXPECT_FLOAT_EQ(runner->getLevelSize().width, stage_.background->getMaxSizeX());
    // Three tiles of 512 points make 1536, so a width within 2 points of that passes.
    EXPECT_NEAR(runner->getLevelSize().width, 3 * kStreetWidth, 2);
    EXPECT_FLOAT_EQ(runner->getLevelSize().height, kStreetHeight);

    const Event* root = runner->getRootEvent();
    // Sizes are asserted before the lists are indexed, here and below, so a short list ends the
    // test instead of being read past its end.
    ASSERT_EQ(root->children.size(), 2u);
    const Event* opening = root->children[0];
    EXPECT_EQ(opening->parent, root);
    EXPECT_TRUE(opening->conditions.empty());
    ASSERT_EQ(opening->actions.size(), 3u);

    const Action* guys = opening->actions[0];
    EXPECT_EQ(guys->kind, ACTION_CREATE);
    EXPECT_EQ(guys->className, "StandInGuy");
    EXPECT_EQ(guys->positionKind, ACTION_ABSOLUTE);
    EXPECT_EQ(guys->coord, ink::Point(300, 40));
    EXPECT_EQ(guys->repeat, 2);
    EXPECT_EQ(guys->tag, 7);
    EXPECT_EQ(guys->target, -1);
    EXPECT_FLOAT_EQ(guys->scale, 1.0f);
    EXPECT_EQ(guys->objects.size(), 2u) << "\"create\" objects are built as the file is read";

    const Action* crate = opening->actions[1];
    EXPECT_EQ(crate->normalImage, "crate.png");
    EXPECT_EQ(crate->liftedImage, "crate_lifted.png");
    EXPECT_FLOAT_EQ(crate->scale, 1.5f);
    EXPECT_TRUE(crate->landable);
    EXPECT_TRUE(crate->physics);
    EXPECT_FALSE(crate->foreground);
    ASSERT_EQ(crate->objects.size(), 1u);
    EXPECT_NE(dynamic_cast<LiftableObject*>(crate->objects[0].get()), nullptr);

    EXPECT_EQ(opening->actions[2]->kind, ACTION_BEHAVIOR);
    EXPECT_EQ(opening->actions[2]->selector, &StageScene::gogogo);

    ASSERT_EQ(opening->children.size(), 1u);
    const Event* waves = opening->children[0];
    EXPECT_EQ(waves->parent, opening);
    EXPECT_FLOAT_EQ(waves->duration, 2.5f);
    ASSERT_EQ(waves->conditions.size(), 2u);
    EXPECT_EQ(waves->conditions[1]->type, "lastCreation");
    EXPECT_EQ(waves->conditions[1]->value, "0.5");
    EXPECT_EQ(waves->actions[0]->kind, ACTION_CREATE_EACH);
    EXPECT_TRUE(waves->actions[0]->objects.empty()) << "\"createEach\" builds when it fires";

    const Event* finale = root->children[1];
    EXPECT_EQ(finale->conditions.size(), 4u);
    ASSERT_EQ(finale->actions.size(), 4u);
    EXPECT_EQ(finale->actions[0]->kind, ACTION_BACKGROUND_LIMIT);
    EXPECT_FLOAT_EQ(finale->actions[0]->minX, 100);
    EXPECT_FLOAT_EQ(finale->actions[0]->maxX, 1200);
    EXPECT_EQ(finale->actions[0]->repeat, 1);
    EXPECT_EQ(finale->actions[1]->sheet, "images/enemiesTypeB");
    // The repeat of a random creation is checked as a range from 3 to 6, so the test does not
    // depend on one exact number.
    EXPECT_GE(finale->actions[2]->repeat, 3);
    EXPECT_LE(finale->actions[2]->repeat, 6);
    EXPECT_EQ(finale->actions[2]->tag, 0) << "a random creation reads only \"repeat\"";
    // An action that turns out invalid keeps its place in the list, which is why four are expected
    // above, and it holds no objects.
    EXPECT_EQ(finale->actions[3]->kind, ACTION_INVALID);
    EXPECT_TRUE(finale->actions[3]->objects.empty());

    // The pre-built enemies are counted from the start.
    EXPECT_EQ(runner->getEnemiesCreated(), 2);
    EXPECT_EQ(runner->getTotalEnemyCoins(), 40);
    EXPECT_TRUE(runner->hasMoreEvents());
}

// Checks where loading puts the sprite batches and the hero, before the first step.
TEST_F(LevelManagerParseTest, BuildsTheBatchesAndTheHeroOnTheStageLayer) {
    LevelManager* runner = load(kFixtureStage);
    ASSERT_NE(runner, nullptr);

    // The z-orders decide what covers what: bgObject at 5 lies behind the enemies at 6, the hero
    // at 7 stands in front of both, and fgObject at 8 covers all three.
    const struct { const char* key; int z; ink::Point position; } batches[] = {
        {"enemy", 6, {0, 0}}, {"bgObject", 5, {0, 5}}, {"fgObject", 8, {0, 0}}, {"hero", 7, {0, 0}}};
    for (const auto& expected : batches) {
        SCOPED_TRACE(expected.key);
        ink::Node* batch = runner->getBatchNodeWithKey(expected.key);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->getParent(), stage_.layer.get());
        EXPECT_EQ(batch->getZOrder(), expected.z);
        EXPECT_EQ(batch->getPosition(), expected.position);
    }
    // Asking for a key that has no batch gives null, not an error.
    EXPECT_EQ(runner->getBatchNodeWithKey("boss"), nullptr);

    Stickman* hero = runner->getHero();
    ASSERT_NE(dynamic_cast<Ryan*>(hero), nullptr);
    EXPECT_EQ(hero->getParent(), runner->getBatchNodeWithKey("hero"));
    EXPECT_EQ(hero->getStageServices(), runner);
    // The two enemies and the crate of the opening event are already built by now, but they wait
    // in their actions until the event fires, so the scene does not list them.
    ASSERT_EQ(stage_.objects.size(), 1u) << "only the hero is on the stage before the first step";
    EXPECT_EQ(stage_.objects[0].get(), hero);
}

TEST_F(LevelManagerParseTest, NamesMapToActionKindsAndSceneFunctions) {
    // The kinds are written as plain numbers, so renumbering the enumerators fails here. Matching
    // is case-sensitive: "Create" gives -1, just as the empty and the null name do.
    const struct { const char* name; std::int16_t kind; } kinds[] = {
        {"create", 0},          {"relative", 1},     {"absolute", 2},        {"random", 3},
        {"behavior", 4},        {"backgroundLimit", 5}, {"createRandom", 6}, {"changeEnemyType", 7},
        {"createEach", 8},      {"Create", -1},      {"", -1},               {nullptr, -1}};
    for (const auto& [name, kind] : kinds) EXPECT_EQ(LevelManager::convertToEnum(name), kind) << (name ? name : "null");

    // A name without a scene function gives a null pointer, and so does a null name, so the result
    // has to be checked before it is called.
    const struct { const char* name; SceneFunction function; } functions[] = {
        {"hideGoSign", &StageScene::hideGoSign}, {"showGuide1", &StageScene::showGuide1},
        {"showGuide2", &StageScene::showGuide2}, {"gogogo", &StageScene::gogogo},
        {"bossIntro", &StageScene::bossIntro},   {"showLoadingPanel", &StageScene::showLoadingPanel},
        {"hideLoadingPanel", &StageScene::hideLoadingPanel}, {"restartScene", nullptr}, {nullptr, nullptr}};
    for (const auto& [name, function] : functions)
        EXPECT_EQ(LevelManager::getFunctionPointer(name), function) << (name ? name : "null");
}

TEST_F(LevelManagerParseTest, TheBackgroundSheetChoosesTheMusic) {
    ASSERT_NE(load(kFixtureStage), nullptr);
    // The last part of the path decides: "images/sky/background3" gets the same music as
    // "images/background3", and "background8" needs no folder. An unlisted sheet such as
    // background9 and a null name both fall back to bgm1. For background6 the stage counts too: 19
    // plays bgm5, while 20 and 40 play the boss music.
    const struct { const char* batchFile; int stage; const char* music; } cases[] = {
        {"images/background1", 1, "sound/bgm1.mp3"},  {"images/background2", 1, "sound/bgm1.mp3"},
        {"images/background3", 1, "sound/bgm2.mp3"},  {"images/background4", 1, "sound/bgm3.mp3"},
        {"images/background5", 1, "sound/bgm4.mp3"},  {"images/background7", 1, "sound/bgm4.mp3"},
        {"images/background6", 19, "sound/bgm5.mp3"}, {"images/background6", 20, "sound/boss.mp3"},
        {"images/background6", 40, "sound/boss.mp3"}, {"background8", 1, "sound/bgm6.mp3"},
        {"images/sky/background3", 1, "sound/bgm2.mp3"}, {"images/background9", 1, "sound/bgm1.mp3"},
        {nullptr, 1, "sound/bgm1.mp3"}};
    for (const auto& [batchFile, stage, music] : cases) {
        // selectBGM is passed only the sheet, so the stage number must be set on the scene before
        // each call. One runner serves all the rows, each call replacing the music of the one
        // before.
        stage_.level = stage;
        runner_->selectBGM(batchFile);
        EXPECT_EQ(runner_->getBgmFile(), music) << (batchFile ? batchFile : "null") << " on stage " << stage;
    }
}

// Every fault names the file and what is wrong; none crashes, and what can still be played is.
TEST_F(LevelManagerParseTest, BadStageFilesAreLoggedWithTheirNameAndNeverCrash) {
    const struct {
        const char* what;
        std::string text;  // "" with `missing`: no file at all
        bool missing;
        // Whether loading still gives a runner. An unreadable or broken file and one without a
        // background are refused; a bad condition or action is logged and the rest of the stage is
        // kept.
        bool built;
        const char* problem;
    } cases[] = {
        {"missing file", "", true, false, "cannot be read"},
        {"empty file", "", false, false, "Error occurred while attempting to open XML file"},
        {"broken XML", "<stage><events><event>", false, false, "Error occurred while attempting to open XML file"},
        {"no background", "<stage><events/></stage>", false, false, "no \"background\""},
        {"condition without value", stageText(R"(<event><conditions><condition type="time"/></conditions></event>)"),
         false, true, "a condition needs \"type\" and \"value\""},
        {"create without class", stageText(R"(<event><actions><action type="create"/></actions></event>)"), false,
         true, "needs \"className\""},
        {"limit without max", stageText(R"(<event><actions><action type="backgroundLimit" min="3"/></actions></event>)"),
         false, true, "needs \"min\" and \"max\""},
        {"sheet change without sheet", stageText(R"(<event><actions><action type="changeEnemyType"/></actions></event>)"),
         false, true, "needs \"sheet\""},
        {"unknown class", stageText(R"(<event><actions><action type="createEach" className="Dragon"/></actions></event>)"),
         false, true, "no object of class \"Dragon\""},
        {"unknown selector", stageText(R"(<event><actions><action type="behavior" selector="fly"/></actions></event>)"),
         false, true, "no scene function \"fly\""},
        {"endless repeat", stageText(R"(<event><actions><action type="createEach" className="Prop" repeat="2000000000"/></actions></event>)"),
         false, true, "is more than 1000"},
        {"no enemy sheet",
         R"(<stage><background batchFile="images/street3"/><events><event><actions>)"
         R"(<action type="createEach" className="StandInGuy"/></actions></event></events></stage>)",
         false, true, "no sprite batch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is emptied for each row, so a message left by an earlier row cannot satisfy the
        // checks below.
        LogBuffer::clear();
        const std::string path = c.missing ? *folder_ / "missing.xml" : writeStage(c.text);
        LevelManager* runner = load(path);
        EXPECT_EQ(runner != nullptr, c.built);
        // Loading alone is not enough: "createEach" builds its objects when it fires, so the
        // faulty actions must get through firing as well.
        if (runner) run(1.0f);
        EXPECT_TRUE(LogBuffer::contains(c.problem)) << (LogBuffer::lines().empty() ? "" : LogBuffer::lines().back());
        // Only the last part of the path is looked for. writeStage numbers its files, so each
        // written row has a name of its own.
        const std::string file = std::filesystem::path(path).filename().string();
        EXPECT_TRUE(LogBuffer::contains(file)) << file << " is not named in the log";
        // The runner was given a pointer to stage_, so it is let go before the scene is replaced.
        // The fresh scene starts the next row with empty lists and level 1.
        runner_ = nullptr;
        stage_ = StandInStage();
    }
}

}  // namespace
