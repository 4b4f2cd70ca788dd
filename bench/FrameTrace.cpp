// The frame times a player would feel: the whole game, headless at 960 x 640 with software
// drawing, from launch straight into a stage through its loading scene, every frame timed from
// the end of the one before (the headless clock never waits, so that is the frame's cost).
// Nobody touches anything: the hero stands, the enemies come and fight him.
//
// Printed per run, over the frames from the first stage frame to the last: the worst
// three frames (and which they were), the 99th percentile and the median; and the worst three of
// the loading scene before it (the one that builds the stage among them) and the median frame of
// the loading picture's fade; and the most memory resident at a frame's end (and which frame) and
// at the last. The process's true peak, between frames too, is what `/usr/bin/time -v` says of
// `stickbrawl --headless` itself.
//
//   frame_trace [--stage N] [--mode classic|survival] [--frames N] [--runs N]
//   (defaults: stage 1, classic, 1200 frames, 1 run)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/launch/DesktopLaunch.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"

namespace {

using Clock = std::chrono::steady_clock;

bool stageIsRunning() {
    ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return false;
    for (ink::Node* child : scene->getChildren())
        if (dynamic_cast<GameScene*>(child)) return true;
    return false;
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
    std::vector<double> millis;    // per frame
    std::vector<bool> onStage;     // whether the stage showed in that frame
    std::vector<double> resident;  // megabytes at the frame's end
};

// The headless runner, writing each frame's time and whether the stage showed in it to a
// trace that outlives it (the game drops its backend on the way out).
class TimedBackend : public ink::Backend {
public:
    TimedBackend(unsigned frames, Trace& trace) : inner_(ink::Size(960, 640)), trace_(trace) {
        inner_.quitAfter(frames);
    }

    ink::Size frameSize() const override { return inner_.frameSize(); }
    ink::RenderDevice* device() override { return inner_.device(); }
    void pollEvents(std::vector<ink::PlatformEvent>& out) override { inner_.pollEvents(out); }
    float frameTime(float interval) override { return inner_.frameTime(interval); }
    void waitForEvents() override { inner_.waitForEvents(); }
    void endFrame(float interval) override {
        inner_.endFrame(interval);
        const Clock::time_point now = Clock::now();
        trace_.millis.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
        trace_.onStage.push_back(stageIsRunning());
        trace_.resident.push_back(residentMegabytes());
        last_ = Clock::now();  // the memory reading is not the game's
    }

private:
    ink::HeadlessBackend inner_;
    Trace& trace_;
    Clock::time_point last_ = Clock::now();
};

double percentile(std::vector<double> values, double fraction) {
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

// One launch, summed up on one line; false when the game failed or never reached its stage.
bool traceOnce(const LaunchOptions& options, int run) {
    Trace trace;
    if (runDesktopGame(options, std::make_unique<TimedBackend>(static_cast<unsigned>(options.frames), trace)) != 0)
        return false;
    const auto first = std::find(trace.onStage.begin(), trace.onStage.end(), true);
    if (first == trace.onStage.end()) {
        std::fprintf(stderr, "frame_trace: the stage never showed in %d frames\n", options.frames);
        return false;
    }
    const std::size_t firstFrame = static_cast<std::size_t>(first - trace.onStage.begin());
    const auto loadingEnd = trace.millis.begin() + static_cast<std::ptrdiff_t>(firstFrame);
    const std::vector<double> loading(trace.millis.begin(), loadingEnd), stage(loadingEnd, trace.millis.end());
    // The loading picture's fade: the frames after the one that built the stage.
    const auto fadeFrames = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(LoadingScene::kFadeTime * 60) - 1,
                                                     static_cast<std::ptrdiff_t>(firstFrame));
    const std::vector<double> fade(loadingEnd - fadeFrames, loadingEnd);
    const auto mostResident = std::max_element(trace.resident.begin(), trace.resident.end());
    std::printf("run %d: frames %zu-%zu on stage: worst %s; p99 %.2f ms, median %.3f ms; "
                "before the stage: worst %s, the fade's median %.2f ms; most resident %.1f MB (frame %zd), at the end "
                "%.1f MB\n",
                run, firstFrame, trace.millis.size() - 1, worstOf(stage, firstFrame).c_str(), percentile(stage, 0.99),
                percentile(stage, 0.5), worstOf(loading, 0).c_str(), fade.empty() ? 0.0 : percentile(fade, 0.5),
                *mostResident, mostResident - trace.resident.begin(), trace.resident.back());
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
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--stage") options.stage = std::atoi(value.c_str());
        else if (arg == "--mode") options.mode = value == "survival" ? 1 : 0;
        else if (arg == "--frames") options.frames = std::atoi(value.c_str());
        else if (arg == "--runs") runs = std::atoi(value.c_str());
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
        ok = traceOnce(options, run);
    }
    std::filesystem::remove_all(data);
    return ok ? 0 : 1;
}
