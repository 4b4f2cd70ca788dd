// The frame step of busy stages, without drawing. Classic: the hero with fifteen enemies
// around it, twelve crates and twelve pickups on one screen of the first street (40 objects
// besides the floor). Survival: the real survival1 map with fifty live enemies on it (its own
// waves wait for the street to clear, so the fifty stay). Each iteration is one frame as the director steps it (timed actions, then the
// scheduler, which runs the stage's step, then the autorelease pool); nothing is visited or
// drawn. The hero cannot die, so the fight goes on; every ten seconds of play the stage is
// built afresh (untimed), so pickups taken and crates broken do not thin the stage out.
//
// Reported: the mean per frame (the benchmark's time), the median ("median_us") and the 99th
// percentile ("p99_us").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"
#include "stage/GameScene.h"

namespace {

using ink::Director;

constexpr int kEnemies = 15;
constexpr int kSurvivalEnemies = 50;
constexpr int kCrates = 12;
constexpr int kPickups = 12;
constexpr float kFrameTime = 1.0f / 60;
constexpr int kFramesPerStage = 600;
constexpr float kFloorTop = 70;

std::string createAction(const std::string& className, float x, float y, const std::string& extra = "") {
    return R"(<action type="create" className=")" + className + R"(" position="absolute" coord=")" +
           std::to_string(x) + "," + std::to_string(y) + R"(" )" + extra + "/>\n";
}

// The street of the first stage, everything created at once, and an event that never comes,
// so the stage neither ends nor slows down for a final blow.
std::string busyStage() {
    std::string actions;
    for (int i = 0; i < kEnemies; ++i)
        actions += createAction(i % 3 ? "WeakGuy" : "PipeGuy", 40.0f + 28.0f * static_cast<float>(i), 200);
    for (int i = 0; i < kCrates; ++i)
        actions += createAction("LiftableObject", 30.0f + 38.0f * static_cast<float>(i), kFloorTop,
                                R"(normalImage="crate.png" liftedImage="crate_lifted.png" landable="YES" physics="YES")");
    for (int i = 0; i < kPickups; ++i)
        actions += createAction(i % 2 ? "Coin" : "Food", 250.0f + 18.0f * static_cast<float>(i), kFloorTop);
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<stage>
  <background batchFile="images/background1">
    <group zOrder="-14" multiplier="0.2">
      <item type="sprite" frameName="bg1_far.png" anchorPoint="0,0" position="0,0" repeat="3"/>
    </group>
    <group zOrder="-10" multiplier="1">
      <item type="sprite" frameName="bg1_street.png" anchorPoint="0,0" position="0,0" repeat="6"/>
    </group>
    <group zOrder="9" multiplier="1.3">
      <item type="sprite" frameName="bg1_lamp.png" anchorPoint="0,0" position="-200,-40" padding="640,0" repeat="7"/>
    </group>
  </background>
  <reward value="300"/>
  <enemiesType value="images/enemiesTypeA"/>
  <events>
    <event><actions>)" +
           actions + R"(</actions></event>
    <event><conditions><condition type="time" value="1000000"/></conditions></event>
  </events>
</stage>
)";
}

// survival1 as the game ships it, with one more event that brings the crowd in at once.
// An event builds at most 200 things each time it fires, so a crowd of more comes in waves of
// 200 on consecutive frames (an endless event, repeated for the waves needed).
std::string crowdedSurvival(int enemies) {
    std::ifstream in(std::filesystem::path(STICKBRAWL_RESOURCES_DIR) / "survival1.xml");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string crowd;
    for (int wave = 0; wave * 200 < enemies; ++wave) {
        std::string actions;
        for (int i = wave * 200; i < std::min(enemies, wave * 200 + 200); ++i)
            actions += createAction(i % 2 ? "WeakGuy" : "PipeGuy", 40.0f + 9.0f * static_cast<float>(i % 50), 200);
        crowd += "<event><actions>" + actions + "</actions></event>\n";
    }
    const auto events = text.find("<events>");
    if (events == std::string::npos) return {};
    return text.insert(events + 8, crowd);
}

class BusyStage {
public:
    BusyStage(int mode, const std::string& stageText)
        : mode_(mode), folder_(std::filesystem::temp_directory_path() / "stickbrawl-stage-step-bench") {
        ink::LogBuffer::setEchoToStderr(false);
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / GameScene::stageFileName(1, mode)) << stageText;
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
        ink::FileUtils::shared().setSearchPaths({folder_.string(), ""});
        HostBridge::install(&host_);
        DataManager::sharedManager()->startUp();
    }
    ~BusyStage() {
        Director::shared().reset();
        ink::AutoreleasePool::shared().drain();
        HostBridge::install(nullptr);
        std::filesystem::remove_all(folder_);
    }

    // A fresh stage, running; false (with the reason in the log) when it cannot be built.
    bool build() {
        Director& director = Director::shared();
        director.reset();
        director.setDesignResolutionSize(480, 320);
        ink::seedRandom(1);
        DataManager::sharedManager()->prepareCharacterData(0);
        ink::Scene* scene = GameScene::sceneWithLevel(1, mode_);
        if (!scene) return false;
        director.runWithScene(scene);
        director.drawFrame(0, nullptr);
        for (ink::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<GameScene*>(child)) stage_ = found;
        Stickman* hero = stage_->getHero();
        hero->setMaxHp(1000000000);
        hero->setHP(hero->getMaxHp());
        return true;
    }

    // One frame as the director steps it, without the visit and the drawing.
    static void step() {
        Director& director = Director::shared();
        director.getActionManager().update(kFrameTime * director.getScheduler().getTimeScale());
        director.getScheduler().update(kFrameTime);
        ink::AutoreleasePool::shared().drain();
    }

    std::size_t objectCount() const { return stage_->getObjects().size() - 1; }  // less the floor
    std::size_t enemyCount() const { return stage_->getEnemies().size(); }

private:
    int mode_;
    std::filesystem::path folder_;
    MemoryHost host_;
    GameScene* stage_ = nullptr;
};

void runFrames(benchmark::State& state, BusyStage& stage) {
    std::vector<double> frameMicros;
    double objects = 0;
    double enemies = 0;
    int framesOnStage = kFramesPerStage;
    for (auto _ : state) {
        if (framesOnStage == kFramesPerStage) {
            if (!stage.build()) {
                state.SkipWithError("the stage could not be built: see the log");
                return;
            }
            framesOnStage = 0;
        }
        const auto begin = std::chrono::steady_clock::now();
        BusyStage::step();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        state.SetIterationTime(took.count());
        frameMicros.push_back(took.count() * 1e6);
        objects += static_cast<double>(stage.objectCount());
        enemies += static_cast<double>(stage.enemyCount());
        ++framesOnStage;
    }
    if (frameMicros.empty()) return;
    const auto at = [&frameMicros](double share) {
        const auto it = frameMicros.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(frameMicros.size() - 1));
        std::nth_element(frameMicros.begin(), it, frameMicros.end());
        return *it;
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["objects"] = objects / static_cast<double>(frameMicros.size());
    state.counters["enemies"] = enemies / static_cast<double>(frameMicros.size());
}

void StageStep(benchmark::State& state) {
    BusyStage stage(StageScene::MODE_CLASSIC, busyStage());
    runFrames(state, stage);
}
BENCHMARK(StageStep)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(5.0);

void SurvivalStepWithFiftyEnemies(benchmark::State& state) {
    BusyStage stage(StageScene::MODE_SURVIVAL, crowdedSurvival(kSurvivalEnemies));
    runFrames(state, stage);
}
BENCHMARK(SurvivalStepWithFiftyEnemies)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(5.0);

// Crowds up to the thousand live enemies a stage holds at most: every pass over the enemies
// must stay linear, its slowest frames too.
void SurvivalStepWithACrowd(benchmark::State& state) {
    BusyStage stage(StageScene::MODE_SURVIVAL, crowdedSurvival(static_cast<int>(state.range(0))));
    runFrames(state, stage);
}
BENCHMARK(SurvivalStepWithACrowd)->Arg(250)->Arg(500)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
