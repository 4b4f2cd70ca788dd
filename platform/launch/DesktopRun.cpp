/*
 * Builds the backend, the audio and the error reporting that a desktop run is put together from,
 * choosing between headless and windowed by the options' headless flag. Failures come back as a
 * null backend, a false or the exit code 1, and the ones reported here share one function so that
 * they read alike.
 */
#include "platform/launch/DesktopRun.h"

#include <cstdio>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlWindowBackend.h"
#include "engine/scene/Director.h"
#include "stage/LoadingScene.h"

using namespace ink;

namespace {

constexpr int kDefaultHeadlessFrames = 180;
constexpr const char* kWindowIcon = "icons/stickbrawl-64.png";

}  // namespace

// A headless run, kept the same for tests and tools, goes only by the command line.
std::unique_ptr<Backend> makeDesktopBackendAt(const LaunchOptions& options, const WindowPlacement& placement) {
    if (options.headless) {
        auto headless = std::make_unique<HeadlessBackend>(windowPixels(options));
        // A count of zero or less takes the default, so the run still has an end. The test comes
        // before the cast, which would turn a negative count into a huge one.
        headless->quitAfter(unsigned(options.frames > 0 ? options.frames : kDefaultHeadlessFrames));
        return headless;
    }
    auto window = std::make_unique<SdlWindowBackend>(placement);
    if (!window->isOpen()) return nullptr;
    window->setIcon(options.resourcesDir + "/" + kWindowIcon);
    return window;
}

// A replay's window is the command line's, the player's own window left as it was.
std::unique_ptr<Backend> makeDesktopBackend(const LaunchOptions& options) {
    return makeDesktopBackendAt(options, WindowPlacement{windowPixels(options), std::nullopt, options.fullscreen});
}

std::unique_ptr<AudioBackend> makeDesktopAudio(const LaunchOptions& options) {
    if (options.headless) return std::make_unique<RecordingAudioBackend>();
    return std::make_unique<SdlAudioBackend>();
}

int failDesktopRun(const std::string& message) {
    std::fprintf(stderr, "stickbrawl: %s\n", message.c_str());
    return 1;
}

bool saveAskedScreenshot(const LaunchOptions& options, Backend& backend) {
    if (options.screenshot.empty()) return true;
    auto* headless = dynamic_cast<HeadlessBackend*>(&backend);
    // A backend that is not headless gives a null cast and ends in the same message as a failed
    // write.
    if (headless && headless->saveScreenshot(options.screenshot)) return true;
    failDesktopRun("could not write the screenshot " + options.screenshot + " (see the log above)");
    return false;
}

void endRunIfStageFails(bool& stageFailed) {
    // The handler holds a reference to the caller's flag, so the flag has to live as long as the
    // handler can be called.
    LoadingScene::setLoadFailedHandler([&stageFailed](const std::string& message) {
        failDesktopRun(message);
        stageFailed = true;
        Director::shared().end();
    });
}

