#pragma once
// What the label, menu, slider and particle tests share: a resource folder of their own, a
// device that keeps what it was asked to draw, and touches sent straight to the dispatcher.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/Renderer.h"
#include "engine/render/TestPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/LabelTTF.h"

namespace ink::test {

// Keeps every batch it is given, vertices and all.
class RecordingDevice : public RenderDevice {
public:
    struct Batch {
        const Texture2D* texture;
        BlendFunc blend;
        std::vector<Vertex> vertices;
    };

    void clear(Color4B) override {}
    void draw(const DrawBatch& batch) override {
        batches.push_back({batch.texture, batch.blend, {batch.vertices, batch.vertices + batch.vertexCount}});
    }

    std::vector<Vertex> allVertices() const {
        std::vector<Vertex> all;
        for (const Batch& b : batches) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
        return all;
    }

    std::vector<Batch> batches;
};

// The batches `node` draws, in design points (no device scaling).
inline RecordingDevice drawnBy(Node* node) {
    Renderer renderer;
    node->visit(renderer, AffineTransform::identity(), 1.0f);
    RecordingDevice device;
    renderer.flush(device, AffineTransform::identity());
    return device;
}

// The quads among `vertices` (four corners each: bl, br, tl, tr) as rectangles.
inline std::vector<Rect> quadRects(const std::vector<Vertex>& vertices) {
    std::vector<Rect> rects;
    for (std::size_t i = 0; i + 3 < vertices.size(); i += 4)
        rects.emplace_back(vertices[i].position, Size(vertices[i + 3].position.x - vertices[i].position.x,
                                                      vertices[i + 3].position.y - vertices[i].position.y));
    return rects;
}

// Resource names resolve inside a fresh temporary folder, with a quiet log; the caches that
// outlive a test are emptied after it.
class UiResources : public ResourceFolder {
public:
    ~UiResources() {
        BitmapFont::purgeCache();
        LabelTTF::purgeCachedFonts();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
    }

private:
    QuietLog quiet_;
};

// A colour within a few steps of the expected one, with both in the failure message.
inline testing::AssertionResult looksLike(Color4B actual, Color4B expected) {
    if (near(actual, expected)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " instead of "
                                       << testing::PrintToString(expected);
}

// Sends one touch event to the director's dispatcher, in design points.
inline void touch(TouchPhase phase, Vec2 point, int id = 1) {
    Director::shared().getTouchDispatcher().dispatch({{phase, id, point}});
}

inline void tap(Vec2 point, int id = 1) {
    touch(TouchPhase::Began, point, id);
    touch(TouchPhase::Ended, point, id);
}

}  // namespace ink::test
