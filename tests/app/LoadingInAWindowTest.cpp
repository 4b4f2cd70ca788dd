// A stage entered as from stage select, in a real window drawn by SDL's OpenGL renderer (on
// SDL's offscreen video driver through Mesa's EGL: no display needed), every frame read back
// before it is shown. While the loading screen runs, a frame may show only its picture, darkened
// as it fades: never another picture's pixels (the street's tile sheet once showed there in
// full for half a second, as the stage being built set its sampling).

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "WindowPlaythrough.h"
#include "support/OffscreenVideo.h"

namespace {

// Every eighth pixel of a frame, each way: red, green and blue.
using Samples = std::vector<std::uint8_t>;
constexpr int kSampleStep = 8;

// The window as the other window tests have it, keeping a sample of each frame as drawn, just
// before it shows.
class WatchedWindow : public SteadyWindow {
public:
    explicit WatchedWindow(ink::Size pixels) : SteadyWindow(pixels) {}
    void endFrame(float interval) override {
        last = sample();
        SteadyWindow::endFrame(interval);
    }
    static bool drawsWithOpenGl() {
        SDL_RendererInfo info;
        return drawing() && SDL_GetRendererInfo(drawing(), &info) == 0 && std::string(info.name) == "opengl";
    }

    Samples last;

private:
    Samples sample() const {
        SDL_Renderer* renderer = drawing();
        int wide = 0, high = 0;
        if (!renderer || SDL_GetRendererOutputSize(renderer, &wide, &high) != 0) return {};
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high));
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), wide * 4) != 0) return {};
        Samples out;
        for (int y = kSampleStep / 2; y < high; y += kSampleStep)
            for (int x = kSampleStep / 2; x < wide; x += kSampleStep) {
                const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(wide) +
                                                  static_cast<std::size_t>(x)];
                out.insert(out.end(), {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                                       static_cast<std::uint8_t>(argb)});
            }
        return out;
    }
};

// How far `frame` is from the picture `full` darkened to the share of light the two have: the
// largest difference of a colour value, out of 255.
int distanceFromDarkened(const Samples& full, const Samples& frame, double& light) {
    double fullSum = 0, frameSum = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        fullSum += full[i];
        frameSum += frame[i];
    }
    light = fullSum > 0 ? frameSum / fullSum : 0;
    int worst = 0;
    for (std::size_t i = 0; i < full.size(); ++i)
        worst = std::max(worst, static_cast<int>(std::abs(frame[i] - full[i] * light) + 0.5));
    return worst;
}

struct LoadingShape {
    ink::Size window;
    int level;
    int mode;
    friend void PrintTo(const LoadingShape& shape, std::ostream* out) {
        *out << (shape.mode == StageScene::MODE_CLASSIC ? "stage " : "survival ") << shape.level << " at "
             << shape.window.width << " x " << shape.window.height;
    }
};

// SDL's OpenGL renderer asked for by name: Mesa draws it on the CPU here, where the window would
// otherwise choose SDL's software renderer.
class OpenGlOffscreen : public OffscreenVideo {
public:
    OpenGlOffscreen() : OffscreenVideo("opengl") {}
};

class LoadingInAWindowTest : public OpenGlOffscreen,
                             public StagePlaythroughOn<WatchedWindow>,
                             public ::testing::WithParamInterface<LoadingShape> {
protected:
    LoadingInAWindowTest() : StagePlaythroughOn(GetParam().window) {}
};

TEST_P(LoadingInAWindowTest, EveryFrameShowsOnlyTheLoadingPictureFadingThenTheStage) {
    ASSERT_TRUE(backend.isOpen()) << "no window on SDL's offscreen driver";
    ASSERT_TRUE(backend.drawsWithOpenGl()) << "no OpenGL renderer (Mesa's EGL and drivers are in tools/deps.sh)";
    const LoadingShape shape = GetParam();
    ASSERT_TRUE(launch([shape] {
        DataManager::sharedManager()->prepareCharacterData(0);
        return LoadingScene::scene(shape.level, shape.mode);
    }));

    frame();
    const Samples picture = backend.last;
    ASSERT_FALSE(picture.empty()) << SDL_GetError();
    int loadingFrames = 1;
    double lightBefore = 1;
    while (running<LoadingScene>()) {
        ASSERT_LT(loadingFrames, 600) << "the stage never took the loading screen's place";
        frame();
        if (!running<LoadingScene>()) break;  // the stage's first frame
        ++loadingFrames;
        double light = 0;
        const int off = distanceFromDarkened(picture, backend.last, light);
        ASSERT_LE(off, 6) << "frame " << loadingFrames << " shows something else than the loading picture ("
                          << light * 100 << " % light)";
        EXPECT_LE(light, lightBefore + 0.01) << "frame " << loadingFrames << ": the fade went back to the light";
        lightBefore = light;
    }
    EXPECT_GE(loadingFrames, (LoadingScene::kLoadDelay + LoadingScene::kFadeTime) * 60 - 2);
    EXPECT_LT(lightBefore, 0.1) << "the picture had not faded when the stage came";
    ASSERT_TRUE(until([this] { return (stage = running<GameScene>()) && stage->isStepping(); }, 60));
}

INSTANTIATE_TEST_SUITE_P(Stages, LoadingInAWindowTest,
                         ::testing::Values(LoadingShape{{960, 640}, 1, StageScene::MODE_CLASSIC},
                                           LoadingShape{{1136, 640}, 3, StageScene::MODE_CLASSIC},
                                           LoadingShape{{1136, 640}, 1, StageScene::MODE_SURVIVAL}),
                         [](const ::testing::TestParamInfo<LoadingShape>& info) {
                             return std::string(info.param.mode == StageScene::MODE_CLASSIC ? "stage" : "survival") +
                                    std::to_string(info.param.level) + "_" +
                                    std::to_string(static_cast<int>(info.param.window.width));
                         });

}  // namespace
