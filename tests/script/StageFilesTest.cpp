// The game's own stage files as the build made them, against the generated sheets: each reads
// (and builds its stage scene) without a fault, shows only frames that exist, places its crates, drops every enemy where the
// hero can reach it, introduces a boss only once he stands on the street, and a hero walking to
// the end of the street runs its script out (or, in survival, never does). Across the forty
// stages the campaign climbs the way a brawler does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ai/FlameThrower.h"
#include "ai/MrK.h"
#include "ai/PipeGuy.h"
#include "ai/QuickGuy.h"
#include "ai/WeakGuy.h"
#include "ai/ZombieGuy.h"
#include "combat/LiftableObject.h"
#include "content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "items/Coin.h"
#include "items/Door.h"
#include "items/Food.h"
#include "items/NeonSign.h"
#include "items/VendingMachine.h"
#include "items/VendingMachine2.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"
#include "stage/GameSceneFixture.h"
#include "support/GeneratedWorld.h"

namespace {

constexpr int kClassicStages = 40;
constexpr int kSurvivalMaps = 2;
constexpr int kBossStages[] = {20, 40};
// A flame thrower keeps its distance and throws: dropped close to a limit the hero may not pass,
// it backs off beyond reach and the fight stalls.
constexpr float kFlameThrowerRoom = 200;
// Half of a random crowd lands mirrored about the street's start and runs in from there; it
// must not have to run for long.
constexpr float kRunInBeforeTheStreet = 1300;

struct StageFile {
    std::string name;
    int level, mode;
};

std::vector<StageFile> everyStageFile() {
    std::vector<StageFile> files;
    for (int level = 1; level <= kClassicStages; ++level)
        files.push_back({"level" + std::to_string(level) + ".xml", level, StageScene::MODE_CLASSIC});
    for (int map = 1; map <= kSurvivalMaps; ++map)
        files.push_back({"survival" + std::to_string(map) + ".xml", map, StageScene::MODE_SURVIVAL});
    return files;
}

// What the log says when a stage names something that is not there.
const char* const kFaults[] = {"no sprite frame", "needs", "Error occurred", "no street group", "not found",
                               "no object of class", "unknown"};

bool isBossStage(const StageFile& file) {
    return file.mode == StageScene::MODE_CLASSIC && std::find(std::begin(kBossStages), std::end(kBossStages), file.level) != std::end(kBossStages);
}

// The music a street plays: the first two districts share a theme, the subway and the rooftops
// another, and the boss's block has his theme only where he waits.
std::string musicFor(const std::string& background, const StageFile& file) {
    static const std::map<std::string, std::string> themes = {
        {"images/background1", "sound/bgm1.mp3"}, {"images/background2", "sound/bgm1.mp3"},
        {"images/background3", "sound/bgm2.mp3"}, {"images/background4", "sound/bgm3.mp3"},
        {"images/background5", "sound/bgm4.mp3"}, {"images/background6", "sound/bgm5.mp3"},
        {"images/background7", "sound/bgm4.mp3"}, {"images/background8", "sound/bgm6.mp3"},
    };
    if (background == "images/background6" && isBossStage(file)) return "sound/boss.mp3";
    const auto found = themes.find(background);
    return found == themes.end() ? "(no such background)" : found->second;
}

struct EnemyClass {
    const char* name;
    bool (*is)(const GameObject*);
};

const EnemyClass kEnemyClasses[] = {
    {"WeakGuy", [](const GameObject* o) { return dynamic_cast<const WeakGuy*>(o) != nullptr; }},
    {"PipeGuy", [](const GameObject* o) { return dynamic_cast<const PipeGuy*>(o) != nullptr; }},
    {"QuickGuy", [](const GameObject* o) { return dynamic_cast<const QuickGuy*>(o) != nullptr; }},
    {"ZombieGuy", [](const GameObject* o) { return dynamic_cast<const ZombieGuy*>(o) != nullptr; }},
    {"FlameThrower", [](const GameObject* o) { return dynamic_cast<const FlameThrower*>(o) != nullptr; }},
    {"MrK", [](const GameObject* o) { return dynamic_cast<const MrK*>(o) != nullptr; }},
};

std::string classOf(const GameObject* object) {
    for (const EnemyClass& enemyClass : kEnemyClasses)
        if (enemyClass.is(object)) return enemyClass.name;
    return "(unknown)";
}

// An enemy as it walked in.
struct Met {
    std::string className;
    int maxHp;
    int chanceToBlock;
    std::string sheet;
};

// What a walk to the end of a street saw.
struct Walk {
    std::string background, music;
    int reward = 0;
    float statMultiplier = 0;
    std::vector<Met> enemies;
    std::vector<std::string> calls;
    std::size_t crates = 0;
    bool bossOnStreetAtIntro = false;
    bool eventsLeft = false;
    int waves = 0;
};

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

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t found = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++found;
    return found;
}

class StageFilesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        openGeneratedWorld(host_);
        DataManager::sharedManager()->prepareCharacterData(0);
        DataManager::sharedManager()->activeData->difficultyMultiplier = 1.0f;  // medium
        ink::seedRandom(7);
    }
    void TearDown() override {
        runner_ = nullptr;
        closeGeneratedWorld();
        ink::useSystemRandom();
        EngineFixture::TearDown();
    }

    // Reads the stage and walks the hero to the end of the street; every enemy that walks in
    // falls at once (the fight itself is tested with the enemies). Faults are reported as
    // failures of the calling test.
    Walk walk(const StageFile& file) {
        Walk seen;
        ink::LogBuffer::clear();
        stage_ = BossWatchingStage();
        stage_.level = file.level;
        stage_.mode = file.mode;
        runner_ = LevelManager::create((generatedResources / file.name).string(), &stage_);
        if (!runner_) {
            ADD_FAILURE() << file.name << " does not read: " << ink::LogBuffer::lines().back();
            return seen;
        }
        seen.background = runner_->getBackground()->getBatchFile();
        seen.music = runner_->getBgmFile();
        seen.reward = runner_->getReward();
        seen.statMultiplier = runner_->getStatMultiplier(file.level);
        EXPECT_GE(runner_->getLevelSize().width, 2000);
        EXPECT_GE(runner_->getLevelSize().height, 70) << "the street reaches above the floor";

        // A classic enemy dropped outside the camera's range could stay out of the hero's reach,
        // and the fight could not be won.
        Stickman* hero = runner_->getHero();
        const bool classic = file.mode == StageScene::MODE_CLASSIC;
        const auto defeatEveryone = [&] {
            const Background* street = runner_->getBackground();
            for (const auto& enemy : stage_.enemies) {
                auto* character = dynamic_cast<Character*>(enemy.get());
                seen.enemies.push_back({classOf(enemy.get()), character ? character->getMaxHp() : 0,
                                        character ? character->getChanceToBlock() : 0, runner_->getEnemiesType()});
                if (!classic) continue;
                const float middle = enemy->getBoundingBox().getMidX();
                const float room = dynamic_cast<const FlameThrower*>(enemy.get()) ? kFlameThrowerRoom : 0;
                if (middle < 0) {
                    EXPECT_LE(street->getMinSizeX() - middle, kRunInBeforeTheStreet) << "an enemy far beyond the street's start";
                } else {
                    EXPECT_GE(middle - room, street->getMinSizeX()) << "an enemy left of the fight";
                }
                EXPECT_LE(middle + room, street->getMaxSizeX()) << "an enemy right of the fight";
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
        for (const char* fault : kFaults) EXPECT_FALSE(ink::LogBuffer::contains(fault)) << fault;

        seen.calls = stage_.calls;
        seen.bossOnStreetAtIntro = stage_.bossOnStreet;
        for (const GameObject* object : stage_.objects) seen.crates += dynamic_cast<const LiftableObject*>(object) != nullptr;
        seen.eventsLeft = runner_->hasMoreEvents();
        seen.waves = runner_->getWaveCount();
        // The camera is free again at the end.
        EXPECT_FLOAT_EQ(runner_->getBackground()->getMinSizeX(), 0);
        EXPECT_FLOAT_EQ(runner_->getBackground()->getMaxSizeX(), runner_->getLevelSize().width);
        return seen;
    }

    std::map<int, Walk> walkTheCampaign() {
        std::map<int, Walk> walks;
        for (const StageFile& file : everyStageFile())
            if (file.mode == StageScene::MODE_CLASSIC) walks[file.level] = walk(file);
        return walks;
    }

    MemoryHost host_;
    BossWatchingStage stage_;
    ink::RefPtr<LevelManager> runner_;
};

TEST_F(StageFilesTest, EveryStageReadsCleanlyAndPlaysThrough) {
    for (const StageFile& file : everyStageFile()) {
        SCOPED_TRACE(file.name);
        const Walk seen = walk(file);
        const std::string text = readGenerated(file.name);
        const bool classic = file.mode == StageScene::MODE_CLASSIC;

        EXPECT_EQ(seen.music, musicFor(seen.background, file));
        EXPECT_TRUE(ink::FileUtils::shared().isFileExist(seen.music)) << seen.music;
        EXPECT_EQ(seen.reward > 0, classic) << "a classic stage pays; survival pays in its score";
        if (classic) {
            EXPECT_GT(seen.enemies.size(), 0u) << "a stage with nobody to fight";
        }
        EXPECT_EQ(seen.crates, count(text, R"(type="create" className="LiftableObject")")) << "a crate went missing";
        EXPECT_EQ(std::count(seen.calls.begin(), seen.calls.end(), "bossIntro"), isBossStage(file) ? 1 : 0);
        EXPECT_EQ(seen.bossOnStreetAtIntro, isBossStage(file));
        EXPECT_EQ(seen.eventsLeft, !classic);
    }
}

TEST_F(StageFilesTest, TheCampaignClimbsFromStreetToStreet) {
    const std::map<int, Walk> walks = walkTheCampaign();
    ASSERT_EQ(walks.size(), std::size_t(kClassicStages));
    const auto enemyClasses = [](const Walk& walk) {
        std::set<std::string> classes;
        for (const Met& met : walk.enemies) classes.insert(met.className);
        return classes;
    };

    // Every district is visited, and after the first tour of the city each for a run of stages.
    std::set<std::string> backgrounds;
    for (const auto& [level, walk] : walks) backgrounds.insert(walk.background);
    EXPECT_EQ(backgrounds.size(), 8u);
    for (int level = 7; level <= kClassicStages; ++level) {
        const bool sameAsBefore = walks.at(level - 1).background == walks.at(level).background;
        const bool sameAsAfter = level < kClassicStages && walks.at(level + 1).background == walks.at(level).background;
        EXPECT_TRUE(sameAsBefore || sameAsAfter) << "stage " << level << " is alone on " << walks.at(level).background;
    }

    // Rewards rise, and each boss pays more than the stages around him.
    for (int level = 2; level <= kClassicStages; ++level)
        if (level - 1 != 20) {
            EXPECT_GE(walks.at(level).reward, walks.at(level - 1).reward) << "stage " << level;
        }
    for (int boss : kBossStages) {
        EXPECT_GT(walks.at(boss).reward, walks.at(boss - 1).reward);
        if (boss < kClassicStages) {
            EXPECT_GT(walks.at(boss).reward, walks.at(boss + 1).reward);
        }
    }

    // Weak guys first, the tougher ones later; the night gang on the later streets.
    EXPECT_EQ(enemyClasses(walks.at(1)), (std::set<std::string>{"WeakGuy", "PipeGuy"}));
    for (int level = 1; level <= 2; ++level)
        for (const char* late : {"ZombieGuy", "FlameThrower"}) EXPECT_FALSE(enemyClasses(walks.at(level)).count(late)) << level;
    int nightStagesEarly = 0, nightStagesLate = 0;
    for (const auto& [level, walk] : walks) {
        const bool night = std::any_of(walk.enemies.begin(), walk.enemies.end(),
                                       [](const Met& met) { return met.sheet == "images/enemiesTypeB"; });
        (level <= 20 ? nightStagesEarly : nightStagesLate) += night;
        if (level < 3) {
            EXPECT_FALSE(night) << "stage " << level;
        }
    }
    EXPECT_GT(nightStagesLate, nightStagesEarly);

    // The fights grow: within the first act, the enemies of every five stages, counted at the
    // first stage's strength, are at least as many hit points as those of the five before. The
    // second act opens with smaller crowds of a gang twice as strong, and its last streets come
    // in smaller waves of a gang that keeps growing stronger: counted at their real strength,
    // every five stages of it outweigh the five before.
    std::vector<double> blocks, strongBlocks;
    for (const auto& [level, walk] : walks) {
        if ((level - 1) % 5 == 0) blocks.push_back(0), strongBlocks.push_back(0);
        for (const Met& met : walk.enemies)
            if (met.className != "MrK") {
                blocks.back() += met.maxHp / walk.statMultiplier;
                strongBlocks.back() += met.maxHp;
            }
    }
    constexpr std::size_t kSecondActBlock = 4;
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        const std::vector<double>& counted = i >= kSecondActBlock ? strongBlocks : blocks;
        EXPECT_GE(counted[i], counted[i - 1]) << "stages " << 5 * i + 1 << " to " << 5 * i + 5 << " are easier than the five before";
    }

    // The guides belong to the first stages; random crowds to the second half.
    for (const auto& [level, walk] : walks)
        for (const char* guide : {"showGuide1", "showGuide2"})
            if (level > 2) {
                EXPECT_FALSE(std::count(walk.calls.begin(), walk.calls.end(), guide)) << "stage " << level;
            }

    // The final fight: MrK, once his gang is down. He guards as on the first boss stage: at
    // fifteen times his strength the raised guard made the last stage a wall.
    const std::vector<Met>& last = walks.at(kClassicStages).enemies;
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(last.back().className, "MrK");
    EXPECT_EQ(last.back().chanceToBlock, 75);
    EXPECT_EQ(std::count_if(last.begin(), last.end(), [](const Met& met) { return met.className == "MrK"; }), 1);
    EXPECT_GT(last.size(), 10u) << "his gang comes first";
}

// Survival waves never stop, and every third wave makes the enemies stronger; the second map
// starts ten times as strong as the first.
TEST_F(StageFilesTest, SurvivalWavesKeepComingAndGrowStronger) {
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile("images/enemiesTypeA.plist");
    std::map<std::string, int> builtHp;
    {
        ink::RefPtr<ink::Layer> layer = ink::Layer::create();
        ink::RefPtr<LevelManager> plain = LevelManager::createForHero(layer);
        for (const EnemyClass& enemyClass : kEnemyClasses)
            if (auto* enemy = dynamic_cast<Character*>(plain->makeObjectByName(enemyClass.name)))
                builtHp[enemyClass.name] = enemy->getMaxHp();
    }
    for (int map = 1; map <= kSurvivalMaps; ++map) {
        SCOPED_TRACE(map);
        const Walk seen = walk({"survival" + std::to_string(map) + ".xml", map, StageScene::MODE_SURVIVAL});
        ASSERT_GT(seen.enemies.size(), 30u) << "waves stopped coming";
        EXPECT_GT(seen.waves, 10);
        const auto strength = [&](const Met& met) { return double(met.maxHp) / builtHp.at(met.className); };
        const double base = map == 1 ? 1.0 : 10.0;
        EXPECT_NEAR(strength(seen.enemies.front()), base + 1.0 / 3, 0.02) << "the first wave";
        EXPECT_NEAR(strength(seen.enemies.back()), base + seen.waves / 3.0, 0.02) << "the last wave";
    }
}

// Every stage as the loading scene builds it: the scene stands with its hero and HUD, nothing
// it names is missing, and its music starts.
class StageScenesTest : public GameSceneFixture {};

TEST_F(StageScenesTest, EveryStageBuildsAndStartsItsMusic) {
    for (const StageFile& file : everyStageFile()) {
        SCOPED_TRACE(file.name);
        ink::LogBuffer::clear();
        ink::AudioEngine::shared().stopBackgroundMusic();
        ink::Director::shared().reset();

        ink::Scene* scene = GameScene::sceneWithLevel(file.level, file.mode);
        ASSERT_NE(scene, nullptr) << ink::LogBuffer::lines().back();
        ink::Director::shared().runWithScene(scene);
        frames(2);
        GameScene* stage = nullptr;
        for (ink::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<GameScene*>(child)) stage = found;
        ASSERT_NE(stage, nullptr);
        EXPECT_NE(stage->getHero(), nullptr);
        EXPECT_TRUE(stage->isStepping());

        const std::string& music = stage->getLevelManager()->getBgmFile();
        EXPECT_TRUE(ink::FileUtils::shared().isFileExist(music)) << music;
        EXPECT_EQ(audio->currentMusic(), ink::FileUtils::shared().fullPathForFilename(music));
        for (const char* fault : kFaults) EXPECT_FALSE(ink::LogBuffer::contains(fault)) << fault;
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
