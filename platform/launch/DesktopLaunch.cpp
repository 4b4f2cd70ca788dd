#include "platform/launch/DesktopLaunch.h"

#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlWindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "base/MemoryHost.h"
#include "platform/host/DesktopHost.h"
#include "platform/launch/Autoplayer.h"
#include "platform/launch/DesktopRun.h"
#include "platform/launch/ProblemWindow.h"
#include "platform/launch/QuitOnSignals.h"
#include "platform/launch/RememberedWindow.h"
#include "platform/host/LeaderboardClient.h"
#include "platform/host/SubmissionQueue.h"
#include "platform/launch/LeaderboardSettings.h"
#include "platform/launch/ReplayLaunch.h"
#include "platform/launch/SubmitLaunch.h"
#include "platform/launch/ScreenNotice.h"
#include "replay/ReplayRecorder.h"
#include "stage/LoadingScene.h"

using namespace ink;

namespace {

// The game's window opens as it was left last time.
std::unique_ptr<Backend> makeBackend(const LaunchOptions& options, HostBridge& host) {
    return makeDesktopBackendAt(options, rememberedWindow(host, options));
}

using BackendMaker = std::function<std::unique_ptr<Backend>(HostBridge& host)>;
// Sets up everything, makes the backend, runs the game, closes down.
int runGame(const LaunchOptions& options, const BackendMaker& makeBackend);
// The game in its window (or headless) over the data folder's host.
int playGame(const LaunchOptions& options, const BackendMaker& makeBackend, DesktopHost& host);

int fail(const std::string& message) { return failDesktopRun(message); }

// Another game plays on the data folder: said where the player looks (a window's player may
// have started the game from a menu, with no terminal to read).
int refuseFolderInUse(const LaunchOptions& options, const DesktopHost& host) {
    const std::string message = host.folderInUse();
    if (!options.headless) {
        std::string sentence = message + ".";
        sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
        showProblemInWindow(options, "Stickbrawl is already running", sentence);
    }
    return fail(message);
}

// Straight into the loading scene of the stage the command line names (exit code 1 when it
// cannot be built).
void startInStage(GameApp& app, const LaunchOptions& options, bool& stageFailed) {
    endRunIfStageFails(stageFailed);
    app.setFirstScene([&options] {
        // No character select on the way in: the first save slot plays (and the second beside it).
        DataManager::sharedManager()->prepareCharacterData(0);
        DataManager::sharedManager()->setPartnerJoined(options.players > 1);
        return LoadingScene::scene(options.stage, options.mode);
    });
}

// False when the resource folder is not there.
bool useSeedAndResources(const LaunchOptions& options) {
    if (options.seed) seedRandom(*options.seed);
    FileUtils::shared().setResourceRoot(options.resourcesDir);
    return FileUtils::shared().resourceRootExists();
}

int missingResources() {
    return fail("the resource folder " + FileUtils::shared().getResourceRoot() + " is missing (--resources names it)");
}

// Runs `play` over the host of the options' data folder, taken for this game, with the engine's
// own files kept there too. A folder that cannot be one, or that another game plays on, fails
// the run before anything is read; so do saves that failed up to the end.
int playOnDataFolder(const LaunchOptions& options, const std::function<int(DesktopHost&)>& play) {
    // --data-dir keeps the settings with the saves, so that a run on a folder of its own
    // leaves the player's window and controls alone.
    DesktopHostSettings hostSettings;
    if (options.dataDir.empty()) hostSettings.configFolder = DesktopHost::defaultConfigFolder();
    DesktopHost host(options.dataDir.empty() ? DesktopHost::defaultFolder() : std::filesystem::path(options.dataDir),
                     hostSettings);
    const std::filesystem::path dataFolder = host.preferencesPath().parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error))
        return fail(dataFolder.string() + " cannot be the data folder: it is not a folder and could not be made one");
    if (!host.folderInUse().empty()) return refuseFolderInUse(options, host);
    FileUtils::shared().setWritablePath(dataFolder.string());
    UserDefault::shared().setFilePath((dataFolder / "engineSettings.xml").string());
    HostBridge::install(&host);
    int exitCode = play(host);
    HostBridge::install(nullptr);
    if (!host.saveProblem().empty())
        exitCode = fail("could not save to " + host.unsavedPath().string() + " (" + host.saveProblem() +
                        "): the changes of this session are lost");
    return exitCode;
}

// The bot on a fresh slot in memory, or with --data-dir on that folder's.
int autoplay(const LaunchOptions& options) {
    if (!options.dataDir.empty()) return playOnDataFolder(options, [&options](DesktopHost&) { return runAutoplay(options); });
    MemoryHost host;
    HostBridge::install(&host);
    const int exitCode = runAutoplay(options);
    HostBridge::install(nullptr);
    return exitCode;
}

// --record asked for every stage: a replay that could not be written fails the run.
int withRecordsKept(int exitCode) {
    if (ReplayRecorder::lastProblem().empty()) return exitCode;
    return fail("a replay could not be written: " + ReplayRecorder::lastProblem());
}

}  // namespace

int runDesktopGame(const LaunchOptions& options) {
    ink::debug("stickbrawl: resources from %s", options.resourcesDir.c_str());
    if (!useSeedAndResources(options)) return missingResources();
    // The desktop matches the window to the game's desktop entry by this class (X11) or app id
    // (Wayland), whatever the program file is called; read as SDL's video starts.
    ::setenv("SDL_VIDEO_X11_WMCLASS", STICKBRAWL_WINDOW_CLASS, 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", STICKBRAWL_WINDOW_CLASS, 0);
    // A window nobody can see would run until killed: that is a mistaken command line.
    if (!options.headless && !options.autoplays()) {
        if (const std::string problem = SdlWindowBackend::whyNoDisplay(); !problem.empty()) {
            std::fprintf(stderr, "stickbrawl: %s; --headless runs without one\n", problem.c_str());
            return 2;
        }
    }
    if (!options.replayFile.empty()) return runReplay(options);
    // The player's token and name are the data folder's.
    if (!options.submitFile.empty()) return playOnDataFolder(options, [&options](DesktopHost&) { return runSubmit(options); });
    if (options.autoplays()) {
        ReplayRecorder::recordEveryStageInto(options.recordFile);
        return withRecordsKept(autoplay(options));
    }
    return runGame(options, [&options](HostBridge& host) { return makeBackend(options, host); });
}

int runDesktopGame(const LaunchOptions& options, std::unique_ptr<Backend> backend) {
    return runGame(options, [&backend](HostBridge&) { return std::move(backend); });
}

namespace {

int runGame(const LaunchOptions& options, const BackendMaker& makeBackend) {
    // A save past the file-size limit then fails with EFBIG, as any failed save does, instead
    // of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!useSeedAndResources(options)) return missingResources();
    ReplayRecorder::recordEveryStageInto(options.recordFile);

    return playOnDataFolder(options, [&](DesktopHost& host) { return playGame(options, makeBackend, host); });
}

// Every survival run counts on its map's board; a classic stage counts once cleared (it raises
// the total).
void submitToBoards(SubmissionQueue& online, const Replay& replay) {
    if (replay.mode == 1 || replay.outcome == Replay::Outcome::Cleared) online.submit(writeReplay(replay));
}

int playGame(const LaunchOptions& options, const BackendMaker& makeBackend, DesktopHost& host) {
    keepLeaderboardSettings(options);
    OnlineLeaderboard online(host);
    // The audio device opens on a thread of its own while the window opens.
    AudioEngine::shared().setBackend(makeDesktopAudio(options));
    std::unique_ptr<Backend> backend = makeBackend(host);
    if (!backend) {
        AudioEngine::shared().setBackend(nullptr);
        return fail("no window could be opened (see the log above); --headless runs without one");
    }
    host.setKeyboardHandler([&backend](bool shown) { backend->setTextInput(shown); });
    // Said once on screen: progress is not being kept.
    host.setSaveFailedHandler([](const std::string& problem) { ScreenNotice::show("Could not save: " + problem); });
    // A page the player asked for and no browser opened, said on screen at the next frame.
    host.setPageFailedHandler([](const std::string& problem) { ScreenNotice::show(problem); });
    Director::shared().getScheduler().scheduleUpdate(&host, 0, false, [&host, &online](float) {
        host.reportPageProblems();
        online.follow();
    });

    int exitCode = 0;
    {
        QuitOnSignals stoppable(*backend);
        GameApp app;
        app.recorder().setNoticeHandler([](const std::string& line) { ScreenNotice::show(line); });
        app.recorder().setFinishedHandler([&online](const Replay& replay) {
            if (SubmissionQueue* queue = online.queue()) submitToBoards(*queue, replay);
        });
        bool stageFailed = false;
        if (options.stage > 0) startInStage(app, options, stageFailed);
        exitCode = app.run(stoppable);
        if (stageFailed) exitCode = 1;
        // A stage under way when the game closes is recorded as far as it went.
        app.recorder().finish();
        if (!saveAskedScreenshot(options, *backend)) exitCode = 1;
        // Scenes and textures go before the drawing device they were made for; a stage saves
        // the hero as it goes, and a notice of that save failing goes too.
        Director::shared().reset();
        ScreenNotice::dismiss();
    }
    Director::shared().getScheduler().unscheduleUpdate(&host);
    LoadingScene::setLoadFailedHandler(nullptr);
    TextureCache::shared().removeAllTextures();
    // Closes the audio device.
    AudioEngine::shared().setBackend(nullptr);
    if (const auto* window = dynamic_cast<const SdlWindowBackend*>(backend.get())) rememberWindow(host, window->placement());
    host.setKeyboardHandler(nullptr);
    backend.reset();
    return options.recordFile.empty() ? exitCode : withRecordsKept(exitCode);
}

}  // namespace
