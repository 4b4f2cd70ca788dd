// Stage files: any file is refused or plays, through the real stage runner with the real
// enemies, pickups and props over the generated content, for a few hundred frames. The input
// is the classic stage 1 when its size is even and the survival stage 1 when it is odd.
#include <memory>
#include <string_view>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "fuzz/FuzzFolder.h"
#include "base/MemoryHost.h"
#include "stage/GameScene.h"

namespace {

constexpr int kFrames = 300;

// The content, sprite sheets and textures stay loaded from one input to the next.
void openWorld() {
    static bool opened = false;
    if (opened) return;
    opened = true;
    ink::LogBuffer::setEchoToStderr(false);
    ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
    ink::FileUtils::shared().setSearchPaths({fuzz::folder().string(), ""});
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    ink::UserDefault::shared().setFilePath("");
    ink::Director::shared().setFrameSize({960, 640});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    openWorld();
    ink::LogBuffer::clear();
    const int mode = size % 2 == 0 ? StageScene::MODE_CLASSIC : StageScene::MODE_SURVIVAL;
    fuzz::writeFile(fuzz::folder() / GameScene::stageFileName(1, mode),
                    std::string_view(reinterpret_cast<const char*>(data), size));

    MemoryHost host;
    HostBridge::install(&host);
    ink::seedRandom(static_cast<std::uint32_t>(size));
    DataManager::sharedManager()->startUp();
    DataManager::sharedManager()->prepareCharacterData(0);
    ink::Director& director = ink::Director::shared();
    if (ink::Scene* scene = GameScene::sceneWithLevel(1, mode)) {
        director.runWithScene(scene);
        for (int frame = 0; frame < kFrames && !director.hasEnded(); ++frame)
            director.drawFrame(director.getAnimationInterval(), nullptr);
    }
    director.reset();
    ink::AutoreleasePool::shared().drain();
    HostBridge::install(nullptr);
    return 0;
}
