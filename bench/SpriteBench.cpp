// 2,000 sprites of one texture, turned and scaled every which way, on the headless software
// renderer: drawn through the scene graph (visit + flush), and the very same quads handed
// straight to SDL_RenderGeometry. Their ratio is what the scene graph costs over the raster
// work itself; the third figure is the scene graph alone, with no pixels drawn.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlRenderDevice.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace {

using namespace ink;

constexpr int kSprites = 2000;
constexpr Size kDesign{480, 320};

// Keeps the quads of one flush, to hand them to SDL directly.
class QuadCapture : public RenderDevice {
public:
    void clear(Color4B) override {}
    // Copies the arrays, so the quads can be replayed after the flush. Each draw replaces the
    // last, so the capture is complete only when the whole field arrives as one batch, hence the
    // single texture and batch node.
    void draw(const DrawBatch& batch) override {
        vertices.assign(batch.vertices, batch.vertices + batch.vertexCount);
        indices.assign(batch.indices, batch.indices + batch.indexCount);
    }
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

// Draws nothing: the scene graph's own work.
class NullDevice : public RenderDevice {
public:
    void clear(Color4B) override {}
    void draw(const DrawBatch&) override {}
};

// Builds the same picture for every benchmark and owns what it needs to be drawn. It resets the
// shared director on the way in and out, so only one field should be alive at a time.
class SpriteField {
public:
    SpriteField() : backend_(HeadlessBackend::frameSizeFor(kDesign)) {
        Director& director = Director::shared();
        director.reset();
        director.setDesignResolutionSize(kDesign.width, kDesign.height);
        director.setFrameSize(backend_.frameSize());

        // A round, soft-edged 32 x 32 pixel blob: blending work like real art.
        std::vector<unsigned char> rgba;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
                // Falls off with the square of the distance and is zero outside the circle. Pixel
                // (8, 15) has d of about 0.47, so its alpha is (1 - 0.22) * 255, cut to 198.
                const auto alpha = static_cast<unsigned char>(d >= 1 ? 0 : (1 - d * d) * 255);
                rgba.insert(rgba.end(), {255, static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 8), alpha});
            }
        texture_ = TextureCache::shared().addRGBA("bench-blob", rgba.data(), 32, 32);

        scene_ = Scene::create();
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture_);
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture_);
            // Everything derives from the index, so each run draws the same field. Sprite 13 lands
            // at (1, 49), turned by 17 degrees, at scale 1.25 and flipped.
            sprite->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 320));
            sprite->setRotation(static_cast<float>((i * 29) % 360));
            sprite->setScale(0.5f + static_cast<float>(i % 5) * 0.25f);
            sprite->setFlipX(i % 2 == 1);
            batch->addChild(sprite);
        }
        scene_->addChild(batch);
        // Drained only now that scene_ holds the scene and the scene holds the batch; earlier, the
        // new objects would have no other owner.
        AutoreleasePool::shared().drain();
    }

    ~SpriteField() {
        // The scene goes first, so its sprites let go of the texture before the cache is emptied.
        scene_ = nullptr;
        TextureCache::shared().removeAllTextures();
        Director::shared().reset();
    }

    void drawThroughSceneGraph(RenderDevice& device) {
        Renderer& renderer = Director::shared().getRenderer();
        scene_->visit(renderer, AffineTransform::identity(), 1);
        renderer.flush(device, Director::shared().designToPixels());
    }

    // The cast is unchecked: it relies on the headless backend's device being an SdlRenderDevice.
    SDL_Renderer* sdl() { return static_cast<SdlRenderDevice*>(backend_.device())->renderer(); }
    RenderDevice& device() { return *backend_.device(); }
    Texture2D* texture() const { return texture_; }

private:
    // Declared first and so destroyed last, after the texture and scene that may still use its
    // renderer.
    HeadlessBackend backend_;
    RefPtr<Texture2D> texture_;
    RefPtr<Scene> scene_;
};

void SceneGraph(benchmark::State& state) {
    SpriteField field;
    for (auto _ : state) {
        field.drawThroughSceneGraph(field.device());
        // SDL queues render commands; flushing inside the loop charges the raster work to the
        // iteration that asked for it.
        SDL_RenderFlush(field.sdl());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["draw_calls"] = Director::shared().getRenderer().drawCallsLastFlush();
}
BENCHMARK(SceneGraph)->Unit(benchmark::kMillisecond);

void StraightGeometry(benchmark::State& state) {
    SpriteField field;
    QuadCapture quads;
    // One untimed pass through the scene graph supplies the quads, so the loop below measures only
    // their submission and drawing.
    field.drawThroughSceneGraph(quads);
    SDL_Texture* texture = field.texture()->deviceTexture(field.sdl());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        // The cast needs Vertex to have the memory layout of SDL_Vertex.
        SDL_RenderGeometry(field.sdl(), texture, reinterpret_cast<const SDL_Vertex*>(quads.vertices.data()),
                           static_cast<int>(quads.vertices.size()), quads.indices.data(),
                           static_cast<int>(quads.indices.size()));
        SDL_RenderFlush(field.sdl());
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    state.counters["draw_calls"] = 1;
}
BENCHMARK(StraightGeometry)->Unit(benchmark::kMillisecond);

void SceneGraphWithoutPixels(benchmark::State& state) {
    SpriteField field;
    NullDevice nothing;
    for (auto _ : state) field.drawThroughSceneGraph(nothing);
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(SceneGraphWithoutPixels)->Unit(benchmark::kMicrosecond);

// Prints the figures as usual, then the ratio the goal is stated in.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions, the median speaks for them.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            const auto items = run.counters.find("items_per_second");
            // Keyed by the bare function name, which Finalize looks up; a later figure for the
            // same benchmark overwrites the earlier one.
            if (items != run.counters.end()) throughput_[run.run_name.function_name] = items->second;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double graph = throughput_["SceneGraph"], straight = throughput_["StraightGeometry"];
        // A benchmark left out by a filter reads as 0 here, and then no ratio is printed. Both
        // figures are sprites per second: 8 million against 10 million gives 80.0 %.
        if (graph > 0 && straight > 0)
            std::printf("scene graph / straight geometry: %.1f %% (goal: at least 70 %%)\n", 100 * graph / straight);
    }

private:
    std::map<std::string, double> throughput_;
};

}  // namespace

int main(int argc, char** argv) {
    ink::LogBuffer::setEchoToStderr(false);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
