// How soon a player sees the game: the time from the program's start to the end of the title
// screen's first frame in a real window, as `stickbrawl` opens it (a display is needed, e.g.
// DISPLAY=:N under Xvfb). Each run is one launch, in a process of its own, on a fresh data
// folder; the program quits after that first frame.
//
//   window_start [--runs N]   (default 10)

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/core/Log.h"
#include "platform/launch/DesktopLaunch.h"
#include "platform/launch/DesktopRun.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window the game asks for, ending the run once its first frame has shown.
class FirstFrameBackend : public ink::Backend {
public:
    FirstFrameBackend(std::unique_ptr<ink::Backend> window, Clock::time_point start, double& millis)
        : window_(std::move(window)), start_(start), millis_(millis) {}

    ink::Size frameSize() const override { return window_->frameSize(); }
    ink::RenderDevice* device() override { return window_->device(); }
    void pollEvents(std::vector<ink::PlatformEvent>& out) override {
        window_->pollEvents(out);
        if (shown_) out.push_back(ink::PlatformEvent{ink::PlatformEvent::Kind::Quit});
    }
    float frameTime(float interval) override { return window_->frameTime(interval); }
    void waitForEvents() override { window_->waitForEvents(); }
    void endFrame(float interval) override {
        window_->endFrame(interval);
        if (!shown_) millis_ = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        shown_ = true;
    }

private:
    std::unique_ptr<ink::Backend> window_;
    Clock::time_point start_;
    double& millis_;
    bool shown_ = false;
};

// One launch in this process; the milliseconds to its first frame, or a negative number.
double launchOnce(Clock::time_point start) {
    LaunchOptions options;
    options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
    options.dataDir = (std::filesystem::temp_directory_path() / ("stickbrawl-window-start-" + std::to_string(getpid())))
                          .string();
    std::filesystem::remove_all(options.dataDir);
    std::filesystem::create_directories(options.dataDir);
    ink::LogBuffer::setEchoToStderr(false);
    double millis = -1;
    std::unique_ptr<ink::Backend> window = makeDesktopBackend(options);
    if (window) runDesktopGame(options, std::make_unique<FirstFrameBackend>(std::move(window), start, millis));
    std::filesystem::remove_all(options.dataDir);
    return millis;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    int runs = 10;
    if (argc == 3 && std::string(argv[1]) == "--runs") runs = std::atoi(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "--once") {
        const double millis = launchOnce(start);
        std::printf("%.1f\n", millis);
        return millis < 0 ? 1 : 0;
    }
    // Each launch from a new process, as a player's is: the program runs itself once per run.
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const std::string command = std::string("'") + argv[0] + "' --once";
        std::FILE* child = popen(command.c_str(), "r");
        double millis = -1;
        if (!child || std::fscanf(child, "%lf", &millis) != 1) millis = -1;
        if (child) pclose(child);
        if (millis < 0) {
            std::fprintf(stderr, "window_start: no window (is DISPLAY set?)\n");
            return 1;
        }
        times.push_back(millis);
    }
    std::sort(times.begin(), times.end());
    std::printf("start to the first title frame in a window, %d launches: median %.1f ms, range %.1f-%.1f ms\n", runs,
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
