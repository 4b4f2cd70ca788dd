#include "platform/launch/ReplayLaunch.h"

#include <cstdio>
#include <memory>

#include "app/GameApp.h"
#include "app/GameVersion.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/Backend.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "base/MemoryHost.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopRun.h"
#include "platform/launch/QuitOnSignals.h"
#include "replay/ReplayPlayer.h"
#include "stage/LoadingScene.h"

namespace {

// Plays `replay` on `backend` to its end (headless) or until the window closes; gives the exit code.
int play(const LaunchOptions& options, const Replay& replay, ink::Backend& backend) {
    int exitCode = 0;
    {
        GameApp app;
        const std::optional<std::uint32_t> stopFrame =
            options.frames > 0 ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(options.frames)) : std::nullopt;
        ReplayPlayer player(replay, !options.headless, stopFrame, [&app] { app.startInputAfresh(); });
        app.setInputFilter(&player);
        StageWatcher::watch(&player);
        bool stageFailed = false;
        endRunIfStageFails(stageFailed);
        app.setFirstScene([&replay] { return LoadingScene::scene(replay.level, replay.mode); });
        ink::AudioEngine::shared().setEffectsVolume(replay.store.sfxVolume);

        ReplayScreen screen(backend, player, !options.headless || !options.screenshot.empty());
        QuitOnSignals stoppable(screen);
        app.run(stoppable);

        std::fputs(player.report().c_str(), stdout);
        if (stageFailed || !player.matched()) exitCode = 1;
        if (!saveAskedScreenshot(options, backend)) exitCode = 1;
        ink::Director::shared().reset();
        StageWatcher::unwatch(&player);
    }
    LoadingScene::setLoadFailedHandler(nullptr);
    return exitCode;
}

// Without --window, the window has the recording's shape (at the art's two pixels a point):
// the stage then fills it as it filled the player's.
LaunchOptions shapedFor(const LaunchOptions& options, const Replay& replay) {
    LaunchOptions shaped = options;
    if (replay.screen && options.windowWidth == 0) {
        const ink::Size pixels = ink::HeadlessBackend::frameSizeFor(*replay.screen);
        shaped.windowWidth = static_cast<int>(pixels.width);
        shaped.windowHeight = static_cast<int>(pixels.height);
    }
    return shaped;
}

}  // namespace

int runReplay(const LaunchOptions& options) {
    const ReplayReading reading = loadReplayFile(options.replayFile, gameVersion());
    if (!reading.replay) return failDesktopRun("cannot replay " + reading.problem);
    const Replay& replay = *reading.replay;
    std::printf("replay of %s recorded by Stickbrawl %s: %u frames, %s\n", describeStage(replay.level, replay.mode).c_str(),
                replay.version.c_str(), replay.endFrame, outcomeName(replay.outcome));
    std::fflush(stdout);

    // The slot and store come from the file; nothing of the player's is read or written.
    MemoryHost host;
    HostBridge::install(&host);
    ink::AudioEngine::shared().setBackend(makeDesktopAudio(options));
    std::unique_ptr<ink::Backend> backend = makeDesktopBackend(shapedFor(options, replay));
    int exitCode = 1;
    if (backend) {
        // The player ends a headless replay itself, on its last frame.
        if (auto* headless = dynamic_cast<ink::HeadlessBackend*>(backend.get())) headless->quitAfter(~0u);
        exitCode = play(options, replay, *backend);
    } else {
        failDesktopRun("no window could be opened (see the log above); --headless replays without one");
    }
    // Textures go before the drawing device they were made for.
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    backend.reset();
    HostBridge::install(nullptr);
    return exitCode;
}
