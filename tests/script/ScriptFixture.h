#pragma once
// A stage for the script runner to drive: small generated sheets in a temporary resource
// folder (a street, the two heroes, the objects and three enemy sheets), the hero fixtures and
// the data store's tables, an in-memory host, a stand-in stage scene that records the scene
// functions called, and stand-in enemies built for the regular enemy class names.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "combat/ActionsRepository.h"
#include "combat/Character.h"
#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TestPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"
#include "script/LevelManager.h"
#include "ai/StageEnemy.h"
#include "script/StageScene.h"
#include "support/EngineFixture.h"

class StandInStage : public StageScene {
public:
    StandInStage() {
        stageLayer = layer.get();
        level = 1;
    }
    using StageScene::background;
    using StageScene::enemies;
    using StageScene::level;
    using StageScene::mode;
    using StageScene::objects;

    void hideGoSign() override { calls.emplace_back("hideGoSign"); }
    void showGuide1() override { calls.emplace_back("showGuide1"); }
    void showGuide2() override { calls.emplace_back("showGuide2"); }
    void gogogo() override { calls.emplace_back("gogogo"); }
    void bossIntro() override { calls.emplace_back("bossIntro"); }
    void showLoadingPanel() override { calls.emplace_back("showLoadingPanel"); }
    void hideLoadingPanel() override { calls.emplace_back("hideLoadingPanel"); }

    ink::RefPtr<ink::Layer> layer = ink::Layer::create();
    std::vector<std::string> calls;
};

// An enemy as built, before the stage scales it: 100 hit points, power 10, 20 coins, 30
// experience.
class StandInEnemy : public Character, public StageEnemy {
public:
    bool init() override {
        if (!Character::init()) return false;
        setMaxHp(100);
        setHP(100);
        setPower(10);
        setCoins(20);
        setExperience(30);
        setAnchorPoint({0, 0});
        return true;
    }
    void setTarget(Character* newTarget) override { target = newTarget; }
    Character* getTarget() const override { return target; }
    void turnOn(Character* newTarget) override { target = newTarget; }
    void setAllies(GameObjectList* newAllies) override { allies = newAllies; }
    void initAI() override { aiReady = true; }

    Character* target = nullptr;
    GameObjectList* allies = nullptr;
    bool aiReady = false;
};

// The runner with the stand-ins in its class-name table: "StandInGuy" and the regular enemy
// names build stand-in enemies; "Prop" a landable object with physics of its own.
class ScriptedLevel : public LevelManager {
public:
    GameObject* makeObjectByName(const std::string& name) override {
        for (const char* enemy : {"StandInGuy", "WeakGuy", "PipeGuy", "QuickGuy", "ZombieGuy", "FlameThrower"})
            if (name == enemy) return ink::createAutoreleased<StandInEnemy>();
        if (name == "Prop") {
            GameObject* prop = GameObject::create();
            prop->setLandable(true);
            prop->setPhysicsEnabled(true);
            return prop;
        }
        return LevelManager::makeObjectByName(name);
    }
};

class ScriptFixture : public EngineFixture {
protected:
    static constexpr float kStreetWidth = 512;
    static constexpr float kStreetHeight = 40;
    static constexpr float kCrateHeight = 40;

    // The sheets are written once: encoding them is the slow part of these tests.
    static void SetUpTestSuite() {
        folder_ = new ink::test::ResourceFolder({"", STICKBRAWL_TEST_DATA_DIR "/script", STICKBRAWL_TEST_DATA_DIR "/fixtures"});
        writeSheet("images/street3", {{"road.png", kStreetWidth, kStreetHeight}});
        writeSheet("images/hero", {{"stick_standing0.png", 40, 80}});
        writeSheet("images/slash", {{"slash_standing0.png", 40, 80}});
        writeSheet("images/objects", {{"crate.png", 44, kCrateHeight}, {"crate_lifted.png", 44, kCrateHeight}});
        for (const char* sheet : {"images/enemiesTypeA", "images/enemiesTypeB", "images/enemiesTypeC"})
            writeSheet(sheet, {{"guy.png", 40, 80}});
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        HostBridge::install(&host_);
        std::filesystem::remove(legacyPath_);
        ink::UserDefault::shared().setFilePath(legacyPath_);
        ink::seedRandom(5);
        DataManager* data = DataManager::sharedManager();
        data->startUp();
        data->prepareCharacterData(0);
    }

    void TearDown() override {
        runner_ = nullptr;
        ink::AutoreleasePool::shared().drain();
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ActionsRepository::sharedInstance()->reset();
        ink::useSystemRandom();
        ink::UserDefault::shared().setFilePath("");
        std::filesystem::remove(legacyPath_);
        HostBridge::install(nullptr);
        EngineFixture::TearDown();
    }

    // The runner for a stage file; null when the file is refused.
    LevelManager* load(const std::string& path) {
        runner_ = ink::createAutoreleased<ScriptedLevel>(path, &stage_);
        return runner_.get();
    }

    // A stage of `events` (the inside of "events") on the street with enemy sheet A; `extra`
    // goes into the root before the events.
    LevelManager* loadEvents(const std::string& events, const std::string& extra = "") {
        return load(writeStage(stageText(events, extra)));
    }

    static std::string stageText(const std::string& events, const std::string& extra = "") {
        return R"(<stage><background batchFile="images/street3"><group zOrder="-10" multiplier="1">)"
               R"(<item type="sprite" frameName="road.png" anchorPoint="0,0" position="0,0" repeat="4"/>)"
               R"(</group></background><enemiesType value="images/enemiesTypeA"/>)" +
               extra + "<events>" + events + "</events></stage>";
    }

    // Writes `text` as a new stage file and gives its full path.
    std::string writeStage(const std::string& text) {
        return folder_->write("stage" + std::to_string(++stageFiles_) + ".xml", text);
    }

    // The active slot's difficulty, saved so that building the hero reloads it.
    static void setDifficulty(float multiplier) {
        DataManager* data = DataManager::sharedManager();
        data->activeData->difficultyMultiplier = multiplier;
        data->saveActiveCharacterData();
    }

    void run(float seconds, float dt = kFrame) {
        for (float t = 0; t < seconds; t += dt) runner_->step(dt);
    }

    std::size_t callsOf(const std::string& name) const {
        return static_cast<std::size_t>(std::count(stage_.calls.begin(), stage_.calls.end(), name));
    }

    struct FrameSize {
        const char* name;
        float width, height;
    };

    // A sheet of frames side by side at two pixels per point, in one flat colour.
    static void writeSheet(const std::string& sheet, const std::vector<FrameSize>& frames) {
        std::string entries;
        int x = 0, high = 1;
        for (const FrameSize& frame : frames) {
            const int w = static_cast<int>(frame.width * 2), h = static_cast<int>(frame.height * 2);
            const std::string size = std::to_string(w) + "," + std::to_string(h);
            entries += "<key>" + std::string(frame.name) + "</key><dict><key>frame</key><string>{{" +
                       std::to_string(x) + ",0},{" + size + "}}</string><key>offset</key><string>{0,0}</string>" +
                       "<key>rotated</key><false/><key>sourceSize</key><string>{" + size + "}</string></dict>";
            x += w;
            high = std::max(high, h);
        }
        const std::string picture = std::filesystem::path(sheet).filename().string() + ".png";
        folder_->write(sheet + ".plist",
                       R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                           entries + R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)" +
                           "<key>textureFileName</key><string>" + picture + "</string></dict></dict></plist>");
        ink::test::writePng(*folder_ / (sheet + ".png"), x, high, ink::test::solid({120, 110, 90, 255}));
    }

    static inline ink::test::ResourceFolder* folder_ = nullptr;
    MemoryHost host_;
    const std::string legacyPath_ =
        (std::filesystem::temp_directory_path() / ("scriptSettings" + std::to_string(getpid()) + ".xml")).string();
    StandInStage stage_;
    ink::RefPtr<LevelManager> runner_;
    int stageFiles_ = 0;
};
