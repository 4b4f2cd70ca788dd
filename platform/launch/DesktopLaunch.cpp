#include "platform/launch/DesktopLaunch.h"

#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlWindowBackend.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/host/DesktopHost.h"
#include "platform/launch/Autoplayer.h"
#include "stage/LoadingScene.h"

using namespace ink;

namespace {

constexpr int kDefaultHeadlessFrames = 180;
constexpr const char* kWindowIcon = "icons/stickbrawl-64.png";

// Twice the 480 by 320 design area: the art's own pixels per point.
Size windowPixels(const LaunchOptions& options) {
    if (options.windowWidth > 0) return {float(options.windowWidth), float(options.windowHeight)};
    return {960, 640};
}

std::unique_ptr<Backend> makeBackend(const LaunchOptions& options) {
    const Size pixels = windowPixels(options);
    if (options.headless) {
        auto headless = std::make_unique<HeadlessBackend>(pixels);
        const int frames = options.frames > 0 ? options.frames : kDefaultHeadlessFrames;
        headless->quitAfter(unsigned(frames));
        if (!options.screenshot.empty()) headless->screenshotAt(unsigned(frames - 1), options.screenshot);
        return headless;
    }
    auto window = std::make_unique<SdlWindowBackend>(pixels);
    if (!window->isOpen()) return nullptr;
    window->setIcon(options.resourcesDir + "/" + kWindowIcon);
    if (options.fullscreen) window->setFullscreen(true);
    return window;
}

std::unique_ptr<AudioBackend> makeAudio(const LaunchOptions& options) {
    if (options.headless) return std::make_unique<RecordingAudioBackend>();
    return std::make_unique<SdlAudioBackend>();
}

// Straight into the loading scene of the stage the command line names. A stage that cannot be
// built then ends the run with the reason (and exit code 1) instead of falling back to a menu.
void startInStage(GameApp& app, const LaunchOptions& options, bool& stageFailed) {
    LoadingScene::setLoadFailedHandler([&stageFailed](const std::string& message) {
        std::fprintf(stderr, "stickbrawl: %s\n", message.c_str());
        stageFailed = true;
        Director::shared().end();
    });
    app.setFirstScene([&options] {
        // No character select on the way in: the first save slot plays.
        DataManager::sharedManager()->prepareCharacterData(0);
        return LoadingScene::scene(options.stage, options.mode);
    });
}

void useSeedAndResources(const LaunchOptions& options) {
    if (options.seed) seedRandom(*options.seed);
    FileUtils::shared().setResourceRoot(options.resourcesDir);
    std::fprintf(stderr, "stickbrawl: resources from %s\n", options.resourcesDir.c_str());
}

}  // namespace

int runDesktopGame(const LaunchOptions& options) {
    if (options.autoplayFirst > 0) {
        useSeedAndResources(options);
        return runAutoplay(options);
    }
    std::unique_ptr<Backend> backend = makeBackend(options);
    if (!backend) {
        std::fprintf(stderr, "stickbrawl: no window could be opened (see the log above); "
                             "--headless runs without one\n");
        return 1;
    }
    return runDesktopGame(options, std::move(backend));
}

int runDesktopGame(const LaunchOptions& options, std::unique_ptr<Backend> backend) {
    useSeedAndResources(options);

    DesktopHost host(options.dataDir.empty() ? DesktopHost::defaultFolder() : std::filesystem::path(options.dataDir));
    HostBridge::install(&host);
    const std::string dataFolder = host.preferencesPath().parent_path().string();
    FileUtils::shared().setWritablePath(dataFolder);
    UserDefault::shared().setFilePath(dataFolder + "/engineSettings.xml");
    AudioEngine::shared().setBackend(makeAudio(options));

    int exitCode = 0;
    {
        GameApp app;
        bool stageFailed = false;
        if (options.stage > 0) startInStage(app, options, stageFailed);
        exitCode = app.run(*backend);
        if (stageFailed) exitCode = 1;
        // Scenes and textures go before the drawing device they were made for.
        Director::shared().reset();
    }
    LoadingScene::setLoadFailedHandler(nullptr);
    TextureCache::shared().removeAllTextures();
    // Closes the audio device.
    AudioEngine::shared().setBackend(nullptr);
    backend.reset();
    HostBridge::install(nullptr);
    return exitCode;
}
