#pragma once
// A stage on the running scene, built from a stage file the test writes, over the generated
// resources: an empty in-memory host (a fresh save slot 0), recorded sound, a fixed seed.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/SoundManager.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"
#include "stage/GameScene.h"
#include "support/EngineFixture.h"
#include "support/GeneratedWorld.h"

// A street three tiles long and an event that stays pending, so the stage neither ends nor
// slows down unless a test wants it to. The event holds the stage's fight (a classic stage
// without one is refused), which never comes.
inline const std::string kPendingEvent =
    R"(<event><conditions><condition type="time" value="1000"/></conditions>)"
    R"(<actions><action type="createEach" className="WeakGuy"/></actions></event>)";

inline std::string stageFile(const std::string& events, const std::string& enemiesType = "images/enemiesTypeA") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<level>
  <reward value="100"/>
  <enemiesType value=")" + enemiesType + R"("/>
  <background batchFile="images/background1">
    <group zOrder="-10" multiplier="1">
      <item type="sprite" frameName="bg1_street.png" anchorPoint="0,0" position="0,0" repeat="3"/>
    </group>
  </background>
  <events>)" + events + R"(</events>
</level>
)";
}

class GameSceneFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ink::seedRandom(7);
        audio = openGeneratedWorld(host);
        ink::FileUtils::shared().setSearchPaths({stages.path().string(), ""});
        DataManager::sharedManager()->prepareCharacterData(0);
        SoundManager::sharedInstance().play();
        audio->clear();
    }

    void TearDown() override {
        EngineFixture::TearDown();
        closeGeneratedWorld();
        ink::useSystemRandom();
    }

    // Stage `level` of `mode` from `events`, running; null when it cannot be built.
    GameScene* play(const std::string& events = kPendingEvent, int mode = StageScene::MODE_CLASSIC, int level = 1,
                    const std::string& enemiesType = "images/enemiesTypeA") {
        stages.write(GameScene::stageFileName(level, mode), stageFile(events, enemiesType));
        ink::Scene* scene = GameScene::sceneWithLevel(level, mode);
        if (!scene) return nullptr;
        ink::Director::shared().runWithScene(scene);
        frames(1, 0);
        for (ink::Node* child : scene->getChildren())
            if (auto* stage = dynamic_cast<GameScene*>(child)) return stage;
        return nullptr;
    }

    // The effects played, by their names under the resource folder.
    std::vector<std::string> playedSounds() const {
        std::vector<std::string> names;
        for (const std::string& path : audio->playedEffects())
            names.push_back(std::filesystem::path(path).lexically_relative(STICKBRAWL_RESOURCES_DIR).string());
        return names;
    }

    // Whether the music was stopped since the recorder was last cleared.
    bool musicStopped() const {
        return std::ranges::any_of(audio->requests(), [](const ink::AudioRequest& request) {
            return request.kind == ink::AudioRequest::Kind::StopMusic;
        });
    }

    static float timeScale() { return ink::Director::shared().getScheduler().getTimeScale(); }

    MemoryHost host;
    ink::test::TempFolder stages;
    ink::RecordingAudioBackend* audio = nullptr;
};

// A stage of the pending event, running.
class GameSceneTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        stage = play();
        ASSERT_NE(stage, nullptr) << ink::LogBuffer::lines().back();
    }

    // The stage again, from a file with `events`.
    void replay(const std::string& events, int mode = StageScene::MODE_CLASSIC, int level = 1) {
        ink::Director::shared().reset();
        stage = play(events, mode, level);
        ASSERT_NE(stage, nullptr);
    }

    // The stage again, its script already played out: with no enemy left it ends on its next
    // step.
    void replayPlayedOut(int mode = StageScene::MODE_CLASSIC, int level = 1) {
        replay(kPendingEvent, mode, level);
        stage->getLevelManager()->getRootEvent()->children.clear();
    }

    template <class T>
    T* addObject(T* object, bool enemy = false) {
        stage->addChild(object);
        stage->getObjects().emplace_back(object);
        if (enemy) stage->getEnemies().emplace_back(object);
        return object;
    }

    // A finger down and up at `point` of the window.
    static void tap(ink::Vec2 point) {
        ink::TouchDispatcher& touches = ink::Director::shared().getTouchDispatcher();
        touches.dispatch({{ink::TouchPhase::Began, 1, point}});
        touches.dispatch({{ink::TouchPhase::Ended, 1, point}});
    }

    GameScene* stage = nullptr;
};
