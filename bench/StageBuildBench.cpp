// Building the scene of every stage, the loading scene's work: the stage file read, the sheets
// loaded, the background, the hero, the props and the pre-built enemies made, the HUD and the
// pause menu set up. One benchmark per stage file; each build starts from empty texture and
// frame caches, as the first stage after launch does. Pictures are decoded when first drawn, so
// that cost falls on the stage's first frame, not here.
//
// Reported: the mean per build (the benchmark's time) and the median ("median_ms").

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "stage/GameScene.h"
#include "support/GeneratedWorld.h"

namespace {

constexpr int kClassicStages = 40;
constexpr int kSurvivalMaps = 2;

void buildStage(benchmark::State& state, int level, int mode) {
    ink::LogBuffer::setEchoToStderr(false);
    MemoryHost host;
    openGeneratedWorld(host);
    ink::Director& director = ink::Director::shared();
    std::vector<double> buildMillis;
    for (auto _ : state) {
        director.reset();
        director.setDesignResolutionSize(480, 320);
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ink::TextureCache::shared().removeAllTextures();
        ink::seedRandom(1);
        DataManager::sharedManager()->prepareCharacterData(0);

        const auto begin = std::chrono::steady_clock::now();
        ink::Scene* scene = GameScene::sceneWithLevel(level, mode);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begin;
        if (!scene) {
            state.SkipWithError("the stage could not be built: see the log");
            break;
        }
        state.SetIterationTime(took.count());
        buildMillis.push_back(took.count() * 1e3);
        ink::AutoreleasePool::shared().drain();
    }
    director.reset();
    closeGeneratedWorld();
    if (buildMillis.empty()) return;
    const auto middle = buildMillis.begin() + static_cast<std::ptrdiff_t>(buildMillis.size() / 2);
    std::nth_element(buildMillis.begin(), middle, buildMillis.end());
    state.counters["median_ms"] = *middle;
}

void registerEveryStage() {
    struct StageFile {
        std::string name;
        int level, mode;
    };
    std::vector<StageFile> files;
    for (int level = 1; level <= kClassicStages; ++level) files.push_back({"level" + std::to_string(level), level, StageScene::MODE_CLASSIC});
    for (int map = 1; map <= kSurvivalMaps; ++map) files.push_back({"survival" + std::to_string(map), map, StageScene::MODE_SURVIVAL});
    for (const StageFile& file : files)
        benchmark::RegisterBenchmark(("StageBuild/" + file.name).c_str(),
                                     [file](benchmark::State& state) { buildStage(state, file.level, file.mode); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
}

}  // namespace

int main(int argc, char** argv) {
    registerEveryStage();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
