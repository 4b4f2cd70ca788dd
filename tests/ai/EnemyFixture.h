#pragma once
// Enemies on a real stage: the generated sheets, movement and combination files, a stage file
// of the given enemy sheet run by the real script runner (which builds the hero, the target),
// a floor to stand on, and frames that step actions, the runner and every object but the hero
// with its physics, as the stage scene does. Everything that arrives in front of the
// characters during play (drops, bottles, missiles) is kept with the speed it arrived with.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ai/Enemy.h"
#include "base/SoundManager.h"
#include "combat/ActionsRepository.h"
#include "combat/Collision.h"
#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/HostBridge.h"
#include "base/MemoryHost.h"
#include "script/LevelManager.h"
#include "support/EngineFixture.h"

class EnemyStage : public StageScene {
public:
    EnemyStage() {
        stageLayer = layer.get();
        level = 1;
    }
    using StageScene::enemies;
    using StageScene::objects;

    ink::RefPtr<ink::Layer> layer = ink::Layer::create();
};

// What came in during play, with the speed it had when it came.
struct Arrival {
    ink::RefPtr<GameObject> object;
    ink::Point speed;
    ink::Point position;
};

class EnemyFixture : public EngineFixture {
protected:
    static constexpr const char* kRegularSheet = "images/enemiesTypeA";
    static constexpr const char* kBossSheet = "images/enemiesTypeC";

    void SetUp() override {
        EngineFixture::SetUp();
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
        ink::FileUtils::shared().setSearchPaths({""});
        ActionsRepository::sharedInstance()->reset();
        HostBridge::install(&host_);
        std::filesystem::remove(legacyPath_);
        ink::UserDefault::shared().setFilePath(legacyPath_);
        ink::seedRandom(11);
        DataManager* data = DataManager::sharedManager();
        data->startUp();
        data->prepareCharacterData(0);
        SoundManager::sharedInstance().play();
    }

    void TearDown() override {
        arrivals_.clear();
        stage_.objects.clear();
        stage_.enemies.clear();
        runner_ = nullptr;
        floor_ = nullptr;
        if (scene_) scene_->removeAllChildren();
        ink::AutoreleasePool::shared().drain();
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ActionsRepository::sharedInstance()->reset();
        SoundManager::sharedInstance().play();
        ink::useSystemRandom();
        ink::UserDefault::shared().setFilePath("");
        std::filesystem::remove(legacyPath_);
        HostBridge::install(nullptr);
        ink::FileUtils::shared().setResourceRoot("");
        EngineFixture::TearDown();
    }

    // The stage with `sheet` as its enemy sheet, running, the hero standing at x 600 facing
    // left, on a floor whose top is y 0.
    void openStage(const char* sheet = kRegularSheet) {
        const std::string path = folder_.write(
            "stage.xml", std::string(R"(<stage><background batchFile="images/background1"><group zOrder="-10" multiplier="1"/>)"
                                     R"(</background><enemiesType value=")") +
                             sheet + R"("/><events/></stage>)");
        runner_ = LevelManager::create(path, &stage_);
        ASSERT_NE(runner_, nullptr) << "the stage did not load";
        ASSERT_NE(hero(), nullptr);
        scene_ = runScene();
        scene_->addChild(stage_.layer);

        floor_ = GameObject::create();
        floor_->setContentSize({5000, 50});
        floor_->setAnchorPoint({0, 0});
        floor_->setObjPosition({-2000, -50});
        floor_->setLandable(true);
        stage_.layer->addChild(floor_);
        stage_.objects.insert(stage_.objects.begin(), floor_);

        placeFacing(hero(), 600, true);
    }

    Stickman* hero() const { return runner_->getHero(); }

    // `enemy` as the runner spawns one after scaling it: target, allies, tree, on the stage,
    // standing at `x` on the floor.
    template <class T>
    T* spawn(T* enemy, float x = 300) {
        EXPECT_NE(enemy, nullptr) << "the enemy could not be built";
        if (!enemy) return nullptr;
        enemy->setTarget(hero());
        enemy->setAllies(&stage_.enemies);
        enemy->setStageServices(runner_.get());
        enemy->initAI();
        runner_->spawnObject(enemy, runner_->getBatchNodeWithKey("enemy"));
        enemy->setObjPosition({x, 0});
        return enemy;
    }

    // Faces the character as asked with its back edge at `x`, as turning leaves it.
    static void placeFacing(Character* character, float x, bool left) {
        character->changeDirection(left ? DIRECTION_LEFT : DIRECTION_RIGHT);
        character->setObjPosition({x, character->getObjPosition().y});
    }

    // One stage frame: actions, the runner, then each object but the hero with its physics.
    void frame() {
        frames(1);
        runner_->step(kFrame);
        const GameObjectList objects = stage_.objects;
        for (const auto& object : objects) {
            if (object.get() == hero() || !object->getParent()) continue;
            object->step(kFrame);
            collision_.applyPhysics(kFrame, object, stage_.objects);
        }
        noteArrivals();
    }

    void play(float seconds) {
        for (int i = static_cast<int>(seconds / kFrame + 0.5f); i > 0; --i) frame();
    }

    // Takes `enemy` off the stage, so the next case starts alone.
    void retire(GameObject* enemy) {
        std::erase(stage_.objects, enemy);
        std::erase(stage_.enemies, enemy);
        enemy->removeFromParent();
    }

    // Everything of type T that arrived so far.
    template <class T>
    std::vector<const Arrival*> arrived() const {
        std::vector<const Arrival*> found;
        for (const Arrival& arrival : arrivals_)
            if (dynamic_cast<T*>(arrival.object.get())) found.push_back(&arrival);
        return found;
    }

    // Plays until something of type T arrives (failing after `limit` frames); how many there
    // were before.
    template <class T>
    std::size_t playUntilArrival(int limit = 100) {
        const std::size_t before = arrived<T>().size();
        for (int i = 0; i < limit && arrived<T>().size() == before; ++i) frame();
        EXPECT_GT(arrived<T>().size(), before) << "nothing arrived in " << limit << " frames";
        return before;
    }

    // A seed whose first number, modulo 100, is `roll`; the generator is seeded with it.
    static void nextRollIs(unsigned roll) {
        for (std::uint32_t seed = 1;; ++seed) {
            ink::seedRandom(seed);
            if (ink::randomU32() % 100 == roll) {
                ink::seedRandom(seed);
                return;
            }
        }
    }

    static bool shows(const ink::Sprite& sprite, const char* frame) {
        return sprite.isFrameDisplayed(ink::SpriteFrameCache::shared().spriteFrameByName(frame));
    }

    static bool queued(const char* sound) { return SoundManager::sharedInstance().getQueue().contains(sound); }

    // Pickups and projectiles arrive in the front batch, straight from their maker.
    void noteArrivals() {
        for (ink::Node* child : runner_->getBatchNodeWithKey("fgObject")->getChildren()) {
            auto* object = dynamic_cast<GameObject*>(child);
            if (!object) continue;
            bool known = false;
            for (const Arrival& arrival : arrivals_) known = known || arrival.object.get() == object;
            if (!known) arrivals_.push_back({object, object->getCurrentSpeed(), object->getObjPosition()});
        }
    }

    EnemyStage stage_;
    ink::RefPtr<LevelManager> runner_;
    std::vector<Arrival> arrivals_;

private:

    ink::test::TempFolder folder_;
    MemoryHost host_;
    const std::string legacyPath_ =
        (std::filesystem::temp_directory_path() / ("enemySettings" + std::to_string(getpid()) + ".xml")).string();
    ink::Scene* scene_ = nullptr;
    ink::RefPtr<GameObject> floor_;
    Collision collision_;
};

// `enemy` as its kind's factory builds it, before the stage scales it.
inline void expectBuiltAs(Enemy& enemy, const EnemyStats& stats) {
    EXPECT_EQ(enemy.getDefaultSpriteFrame(), ink::SpriteFrameCache::shared().spriteFrameByName(stats.defaultFrame));
    EXPECT_TRUE(enemy.isFrameDisplayed(enemy.getDefaultSpriteFrame()));
    EXPECT_EQ(enemy.getAnchorPoint(), ink::Point(0, 0));
    EXPECT_FLOAT_EQ(enemy.getDefaultWalkSpeed(), stats.walkSpeed);
    EXPECT_FLOAT_EQ(enemy.getWalkSpeed(), stats.walkSpeed);
    EXPECT_EQ(enemy.getHP(), stats.hp);
    EXPECT_EQ(enemy.getMaxHp(), stats.hp);
    EXPECT_EQ(enemy.getPower(), 10);
    EXPECT_EQ(enemy.getCoins(), stats.coins);
    EXPECT_FLOAT_EQ(enemy.getDownTime(), stats.downTime);
    EXPECT_FLOAT_EQ(enemy.getExperience(), stats.experience);
    EXPECT_EQ(enemy.hasBlockingAbility(), stats.blocks);
    EXPECT_EQ(enemy.getChanceToBlock(), stats.chanceToBlock);
    if (stats.tint) {
        EXPECT_EQ(enemy.getColor(), *stats.tint);
        EXPECT_EQ(enemy.getDefaultColor(), *stats.tint) << "the colour hit flashes return to";
    }
    EXPECT_EQ(enemy.getStatus(), STATUS_STANDING);
    ASSERT_NE(enemy.getCurrentAction(), nullptr);
    EXPECT_EQ(enemy.getCurrentAction()->name, "standing");
    for (const char* movement : {"walking", "running", "jump", "hit", "airHit", "knockdown", "down", "situp", "block"})
        EXPECT_NE(enemy.getActionDefinition(movement), nullptr) << movement;
    ASSERT_NE(enemy.getComboManager(), nullptr);
    EXPECT_FALSE(enemy.getComboManager()->getRoot()->getChildren().empty()) << stats.combinationFile;
    EXPECT_EQ(enemy.getCurrentSpeed(), ink::Point());
}
