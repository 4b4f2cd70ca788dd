// The game's own stage files, against the generated sheets: each reads without a fault, shows
// only frames that exist, places its crates, drops every enemy inside the fight's camera range,
// introduces a boss only once he stands on the street, and a hero walking to the end of the
// street runs its script out (or, in survival, never does).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ai/FlameThrower.h"
#include "ai/MrK.h"
#include "combat/LiftableObject.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "items/Coin.h"
#include "items/Door.h"
#include "items/Food.h"
#include "items/NeonSign.h"
#include "items/VendingMachine.h"
#include "items/VendingMachine2.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"
#include "support/GeneratedWorld.h"

namespace {

const std::filesystem::path kStages = std::filesystem::path(STICKBRAWL_TEST_DATA_DIR) / "../../tools/assetgen/descriptions/stages";
// A flame thrower keeps its distance and throws: dropped close to a limit the hero may not pass,
// it backs off beyond reach and the fight stalls.
constexpr float kFlameThrowerRoom = 200;

// The introduction waits for the boss to reach the screen: called with no boss on the street,
// the stage would never move again.
class BossWatchingStage : public StandInStage {
public:
    void bossIntro() override {
        StandInStage::bossIntro();
        bossOnStreet = std::any_of(objects.begin(), objects.end(),
                                   [](const auto& object) { return dynamic_cast<const MrK*>(object.get()) != nullptr; });
    }
    bool bossOnStreet = false;
};

class StageFilesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        openGeneratedWorld(host_);
        DataManager::sharedManager()->prepareCharacterData(0);
    }
    void TearDown() override {
        runner_ = nullptr;
        closeGeneratedWorld();
        EngineFixture::TearDown();
    }

    MemoryHost host_;
    BossWatchingStage stage_;
    ink::RefPtr<LevelManager> runner_;
};

TEST_F(StageFilesTest, EveryStageReadsCleanlyAndPlaysThrough) {
    const struct {
        const char* file;
        int level, mode, reward;
        const char* music;
        std::size_t crates;
        bool boss;
    } stages[] = {
        {"level1.xml", 1, 0, 300, "sound/bgm1.mp3", 3, false},
        {"level2.xml", 2, 0, 400, "sound/bgm1.mp3", 4, false},
        {"level3.xml", 3, 0, 500, "sound/bgm2.mp3", 4, false},
        {"level4.xml", 4, 0, 600, "sound/bgm3.mp3", 5, false},
        {"level5.xml", 5, 0, 700, "sound/bgm4.mp3", 6, false},
        {"level6.xml", 6, 0, 800, "sound/bgm5.mp3", 6, false},
        {"level20.xml", 20, 0, 2000, "sound/boss.mp3", 4, true},
        {"survival1.xml", 1, 1, 0, "sound/bgm1.mp3", 3, false},
    };
    for (const auto& expected : stages) {
        SCOPED_TRACE(expected.file);
        ink::LogBuffer::clear();
        stage_ = BossWatchingStage();
        stage_.level = expected.level;
        stage_.mode = expected.mode;
        runner_ = LevelManager::create((kStages / expected.file).lexically_normal().string(), &stage_);
        ASSERT_NE(runner_.get(), nullptr) << ink::LogBuffer::lines().back();

        EXPECT_EQ(runner_->getReward(), expected.reward);
        EXPECT_EQ(runner_->getBgmFile(), expected.music);
        EXPECT_GE(runner_->getLevelSize().width, 2000);
        EXPECT_GE(runner_->getLevelSize().height, 70) << "the street reaches above the floor";
        for (const char* fault : {"no sprite frame", "needs", "Error occurred", "no street group", "not found", "unknown"})
            EXPECT_FALSE(ink::LogBuffer::contains(fault)) << fault;

        // Walk the hero to the end of the street; every enemy that walks in falls at once (the
        // fight itself is tested with the enemies). A classic enemy dropped outside the camera's
        // range could stay out of the hero's reach, and the fight could not be won.
        Stickman* hero = runner_->getHero();
        const bool classic = expected.mode == StageScene::MODE_CLASSIC;
        std::size_t enemiesMet = 0;
        const auto defeatEveryone = [&] {
            enemiesMet += stage_.enemies.size();
            const Background* street = runner_->getBackground();
            if (classic) {
                for (const auto& enemy : stage_.enemies) {
                    const float middle = enemy->getBoundingBox().getMidX();
                    const float room = dynamic_cast<const FlameThrower*>(enemy.get()) ? kFlameThrowerRoom : 0;
                    EXPECT_GE(middle - room, street->getMinSizeX()) << "an enemy left of the fight";
                    EXPECT_LE(middle + room, street->getMaxSizeX()) << "an enemy right of the fight";
                }
            }
            std::erase_if(stage_.objects, [&](const auto& object) {
                return std::find(stage_.enemies.begin(), stage_.enemies.end(), object) != stage_.enemies.end();
            });
            stage_.enemies.clear();
        };
        for (float x = 0; x <= runner_->getLevelSize().width; x += 4) {
            hero->setObjPosition({x, 70});
            runner_->step(1.0f / 60);
            defeatEveryone();
        }
        // Waves that wait for a quiet moment come while the hero stands at the end.
        for (int frame = 0; frame < 60 * 60; ++frame) {
            runner_->step(1.0f / 60);
            defeatEveryone();
        }
        if (classic) {
            EXPECT_GT(enemiesMet, 0u) << "a stage with nobody to fight";
        }
        EXPECT_EQ(std::count(stage_.calls.begin(), stage_.calls.end(), "bossIntro"), expected.boss ? 1 : 0);
        EXPECT_EQ(stage_.bossOnStreet, expected.boss);
        std::size_t crates = 0;
        for (const GameObject* object : stage_.objects) crates += dynamic_cast<const LiftableObject*>(object) != nullptr;
        EXPECT_EQ(crates, expected.crates);
        EXPECT_EQ(runner_->hasMoreEvents(), expected.mode == StageScene::MODE_SURVIVAL);
        // The camera is free again at the end.
        EXPECT_FLOAT_EQ(runner_->getBackground()->getMinSizeX(), 0);
        EXPECT_FLOAT_EQ(runner_->getBackground()->getMaxSizeX(), runner_->getLevelSize().width);
    }
}

// Every stage the build writes, hand-made or generated from the campaign table: it reads with
// nothing unknown in it, and a classic stage brings on a fight (else it is refused).
TEST_F(StageFilesTest, EveryBuiltStageReadsAndEveryClassicOneHasAFight) {
    std::size_t stages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(STICKBRAWL_RESOURCES_DIR)) {
        const std::string name = entry.path().filename().string();
        const bool classic = name.starts_with("level");
        if (!name.ends_with(".xml") || (!classic && !name.starts_with("survival"))) continue;
        SCOPED_TRACE(name);
        ++stages;
        ink::LogBuffer::clear();
        stage_ = BossWatchingStage();
        stage_.level = std::stoi(name.substr(classic ? 5 : 8));
        stage_.mode = classic ? StageScene::MODE_CLASSIC : StageScene::MODE_SURVIVAL;
        runner_ = LevelManager::create(entry.path().string(), &stage_);
        ASSERT_NE(runner_.get(), nullptr) << ink::LogBuffer::lines().back();
        EXPECT_FALSE(ink::LogBuffer::contains("unknown")) << ink::LogBuffer::lines().back();
        if (classic) {
            EXPECT_TRUE(runner_->createsEnemies());
        }
    }
    EXPECT_GE(stages, 8u);
}

TEST_F(StageFilesTest, ClassNamesBuildTheirPropsAndPickups) {
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile("images/objects.plist");
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile("images/background6.plist");
    ink::RefPtr<ink::Layer> layer = ink::Layer::create();
    runner_ = LevelManager::createForHero(layer);
    ASSERT_NE(runner_.get(), nullptr);

    const struct { const char* name; bool (*is)(GameObject*); } classes[] = {
        {"Coin", [](GameObject* o) { return dynamic_cast<Coin*>(o) != nullptr; }},
        {"Food", [](GameObject* o) { return dynamic_cast<Food*>(o) != nullptr; }},
        {"NeonSign", [](GameObject* o) { return dynamic_cast<NeonSign*>(o) != nullptr; }},
        {"Door", [](GameObject* o) { return dynamic_cast<Door*>(o) != nullptr; }},
        {"VendingMachine", [](GameObject* o) { return dynamic_cast<VendingMachine*>(o) && !dynamic_cast<VendingMachine2*>(o); }},
        {"VendingMachine2", [](GameObject* o) { return dynamic_cast<VendingMachine2*>(o) != nullptr; }},
    };
    for (const auto& [name, is] : classes) {
        GameObject* object = runner_->makeObjectByName(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_TRUE(is(object)) << name;
    }
    EXPECT_EQ(runner_->makeObjectByName("Dragon"), nullptr);
    EXPECT_EQ(runner_->makeObjectByName("neonSign"), nullptr);
}

}  // namespace
