// The frame times a player would feel: the whole game at 960 x 640, every frame timed from the
// moment it starts (its events polled) to the moment it is shown (presented), so neither the
// time between frames nor the launch before the first counts as a frame; the launch is told
// apart.
//
// Straight into a stage (the default): launched headless with software drawing into the
// loading scene of the stage, nobody touching anything: the hero stands, the enemies come and
// fight him. Printed per run, over the frames from the first stage frame to the last: the worst
// three frames (and which they were), the 99th percentile and the median; and the worst three of
// the loading scene before it (the one that builds the stage among them) and the median frame of
// the loading picture's fade; and the most memory resident at a frame's end (and which frame) and
// at the last. The process's true peak, between frames too, is what `/usr/bin/time -v` says of
// `stickbrawl --headless` itself.
//
// --menus: the way a player goes, the autoplayer's bot tapping (half a second after a button
// shows): launch, the title, character select (a new game on medium), the opening skipped, the
// stage select, stage 1's loading, the stage fought to its end and the screens after it. Printed: each screen's frames with their
// worst three and median, and every frame over a sixtieth of a second.
//
// --window: the same in a real window (a display is needed, e.g. DISPLAY=:N under Xvfb), the
// frames paced to sixty a second by this program after each is shown, so a frame's time is
// its own work and its presenting, not the wait for the next.
//
//   frame_trace [--stage N] [--mode classic|survival] [--frames N] [--runs N] [--menus] [--window]
//   (defaults: stage 1, classic, 1200 frames, 1 run)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "base/MemoryHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/backends/sdl/SdlWindowBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/launch/DesktopLaunch.h"
#include "platform/launch/MenuFinger.h"
#include "platform/launch/MenuPlayer.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/SelectCharacterScene.h"
#include "screens/SkillUpgrade.h"
#include "screens/StageSelect.h"
#include "screens/StatUpgrade.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kSixtieth = 1000.0 / 60.0;
// A player looks at a menu for half a second or so before pressing a button on it.
constexpr int kLookFrames = 30;

double millisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// What the running scene shows, by its first layer of a known kind.
const char* screenShowing() {
    if (runningLayer<GameScene>()) return "stage";
    if (runningLayer<LoadingScene>()) return "loading";
    if (runningLayer<MainMenu>()) return "title";
    if (runningLayer<SelectCharacterScene>()) return "character select";
    if (runningLayer<OpeningScene>()) return "opening";
    if (runningLayer<StageSelect>()) return "stage select";
    if (runningLayer<SkillUpgrade>()) return "skill upgrade";
    if (runningLayer<StatUpgrade>()) return "stat upgrade";
    return "other";
}

// Resident memory now, in megabytes (of 10^6 bytes).
double residentMegabytes() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (statm) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

struct Trace {
    double launchMillis = 0;            // from the backend's making to the first frame's start
    std::vector<double> millis;         // per frame
    std::vector<std::string> screen;    // what the frame showed
    std::vector<double> resident;       // megabytes at the frame's end
};

// The headless runner (its script is what the bot's finger taps), or a window it hands the
// drawing, the clock and the presenting to, writing each frame's time and screen to a trace
// that outlives it (the game drops its backend on the way out).
class TimedBackend : public ink::HeadlessBackend {
public:
    TimedBackend(Trace& trace, std::unique_ptr<ink::SdlWindowBackend> window)
        : HeadlessBackend(ink::Size(960, 640)), window_(std::move(window)), trace_(trace) {}

    ink::Size frameSize() const override { return window_ ? window_->frameSize() : HeadlessBackend::frameSize(); }
    ink::RenderDevice* device() override { return window_ ? window_->device() : HeadlessBackend::device(); }
    void pollEvents(std::vector<ink::PlatformEvent>& out) override {
        frameStart_ = Clock::now();
        if (trace_.millis.empty()) trace_.launchMillis = millisBetween(made_, frameStart_);
        if (window_) window_->pollEvents(out);
        HeadlessBackend::pollEvents(out);
    }
    float frameTime(float interval) override { return window_ ? window_->frameTime(interval) : interval; }
    void endFrame(float interval) override {
        // A window is presented at once; the beat is kept below, outside the frame's time.
        if (window_) window_->endFrame(0);
        HeadlessBackend::endFrame(interval);
        const Clock::time_point shown = Clock::now();
        trace_.millis.push_back(millisBetween(frameStart_, shown));
        trace_.screen.push_back(screenShowing());
        trace_.resident.push_back(residentMegabytes());
        if (!window_) return;
        if (deadline_ == Clock::time_point{} || shown > deadline_ + kBeat) deadline_ = shown;
        deadline_ += kBeat;
        std::this_thread::sleep_until(deadline_);
    }

private:
    static constexpr auto kBeat = std::chrono::microseconds(16667);

    std::unique_ptr<ink::SdlWindowBackend> window_;
    Trace& trace_;
    Clock::time_point made_ = Clock::now();
    Clock::time_point frameStart_ = made_;
    Clock::time_point deadline_{};
};

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// The three worst frames of `frames`, numbered from `firstFrame`: a second hitch does not hide
// behind the first.
std::string worstOf(const std::vector<double>& frames, std::size_t firstFrame) {
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t shown = std::min<std::size_t>(3, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                      [&](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
    std::string worst;
    for (std::size_t i = 0; i < shown; ++i)
        worst += (i ? ", " : "") + std::to_string(frames[order[i]]).substr(0, 6) + " ms (frame " +
                 std::to_string(firstFrame + order[i]) + ")";
    return worst;
}

std::unique_ptr<ink::SdlWindowBackend> windowIfAsked(bool window) {
    if (!window) return nullptr;
    auto opened = std::make_unique<ink::SdlWindowBackend>(ink::Size(960, 640), "Stickbrawl frame trace");
    if (!opened->isOpen()) {
        std::fprintf(stderr, "frame_trace: no window (is DISPLAY set?)\n");
        return nullptr;
    }
    return opened;
}

// Straight into the stage of `options`, summed up on one line; false when the game failed or
// never reached its stage.
bool traceStage(const LaunchOptions& options, bool window, int run) {
    Trace trace;
    auto timed = std::make_unique<TimedBackend>(trace, windowIfAsked(window));
    if (window && !timed->device()) return false;
    timed->quitAfter(static_cast<unsigned>(options.frames));
    if (runDesktopGame(options, std::move(timed)) != 0) return false;
    const auto first = std::find(trace.screen.begin(), trace.screen.end(), "stage");
    if (first == trace.screen.end()) {
        std::fprintf(stderr, "frame_trace: the stage never showed in %d frames\n", options.frames);
        return false;
    }
    const std::size_t firstFrame = static_cast<std::size_t>(first - trace.screen.begin());
    const auto loadingEnd = trace.millis.begin() + static_cast<std::ptrdiff_t>(firstFrame);
    const std::vector<double> loading(trace.millis.begin(), loadingEnd), stage(loadingEnd, trace.millis.end());
    // The loading picture's fade: the frames after the one that built the stage.
    const auto fadeFrames = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(LoadingScene::kFadeTime * 60) - 1,
                                                     static_cast<std::ptrdiff_t>(firstFrame));
    const std::vector<double> fade(loadingEnd - fadeFrames, loadingEnd);
    const auto mostResident = std::max_element(trace.resident.begin(), trace.resident.end());
    std::printf("run %d: launch %.1f ms; frames %zu-%zu on stage: worst %s; p99 %.2f ms, median %.3f ms; "
                "before the stage: worst %s, the fade's median %.2f ms; most resident %.1f MB (frame %zd), at the end "
                "%.1f MB\n",
                run, trace.launchMillis, firstFrame, trace.millis.size() - 1, worstOf(stage, firstFrame).c_str(),
                percentile(stage, 0.99), percentile(stage, 0.5), worstOf(loading, 0).c_str(),
                fade.empty() ? 0.0 : percentile(fade, 0.5), *mostResident, mostResident - trace.resident.begin(),
                trace.resident.back());
    return true;
}

// The bot's way from launch to the end of stage 1, screen by screen.
bool traceMenus(const LaunchOptions& options, bool window, int run) {
    Trace trace;
    {
        TimedBackend timed(trace, windowIfAsked(window));
        if (window && !timed.device()) return false;
        ink::FileUtils::shared().setResourceRoot(options.resourcesDir);
        MemoryHost host;
        HostBridge::install(&host);
        ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
        ink::seedRandom(1);
        MenuPlayer player(1, Difficulty::Medium);
        player.drawOn(&timed, kLookFrames);
        const std::vector<StagePlay> played = player.playCampaign(1);
        if (!player.problem().empty()) std::fprintf(stderr, "frame_trace: %s\n", player.problem().c_str());
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        ink::TextureCache::shared().removeAllTextures();
        ink::AudioEngine::shared().setBackend(nullptr);
        HostBridge::install(nullptr);
        if (played.empty()) return false;
    }
    std::printf("run %d: launch %.1f ms\n", run, trace.launchMillis);
    std::vector<std::string> over;
    for (std::size_t begin = 0; begin < trace.millis.size();) {
        std::size_t end = begin;
        while (end < trace.millis.size() && trace.screen[end] == trace.screen[begin]) ++end;
        const std::vector<double> frames(trace.millis.begin() + static_cast<std::ptrdiff_t>(begin),
                                         trace.millis.begin() + static_cast<std::ptrdiff_t>(end));
        std::printf("  %s, frames %zu-%zu: worst %s; median %.3f ms\n", trace.screen[begin].c_str(), begin, end - 1,
                    worstOf(frames, begin).c_str(), percentile(frames, 0.5));
        begin = end;
    }
    for (std::size_t i = 0; i < trace.millis.size(); ++i)
        if (trace.millis[i] > kSixtieth)
            over.push_back(std::to_string(i) + " " + trace.screen[i] + " " + std::to_string(trace.millis[i]).substr(0, 5));
    std::printf("  %zu of %zu frames over %.1f ms%s", over.size(), trace.millis.size(), kSixtieth, over.empty() ? "" : ":");
    for (const std::string& frame : over) std::printf(" [%s]", frame.c_str());
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    options.headless = true;
    options.stage = 1;
    options.frames = 1200;
    options.seed = 1;
    options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
    int runs = 1;
    bool menus = false, window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i], value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--menus") menus = true;
        else if (arg == "--window") window = true;
        else if (arg == "--stage" && !value.empty()) options.stage = std::atoi(argv[++i]);
        else if (arg == "--mode" && !value.empty()) options.mode = std::string(argv[++i]) == "survival" ? 1 : 0;
        else if (arg == "--frames" && !value.empty()) options.frames = std::atoi(argv[++i]);
        else if (arg == "--runs" && !value.empty()) runs = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "frame_trace: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stickbrawl-frame-trace";
    options.dataDir = data.string();
    ink::LogBuffer::setEchoToStderr(false);
    bool ok = true;
    for (int run = 1; run <= runs && ok; ++run) {
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        ok = menus ? traceMenus(options, window, run) : traceStage(options, window, run);
    }
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}
