/*
 * Checks how a clip node's region turns into the scissor of the batches drawn below it. Each
 * drawing test builds a small node tree, visits it with a renderer and flushes that into a device
 * which records batches instead of drawing them. The tests then compare the recorded scissors with
 * the region multiplied by the node's scale.
 */
#include "ui/ClipNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using ink::Rect;

// Keeps whether each batch was clipped, and to what.
class ScissorDevice : public ink::RenderDevice {
public:
    struct Batch {
        bool scissored;
        Rect scissor;
        int quads;
    };
    void clear(ink::Color4B) override {}
    void draw(const ink::DrawBatch& batch) override {
        // A quad is two triangles, so six indices.
        batches.push_back({batch.scissored, batch.scissor, batch.indexCount / 6});
    }
    std::vector<Batch> batches;
};

class ClipNodeTest : public EngineFixture {
protected:
    // The base class resets the director first, then the cache lets go of the squares' textures,
    // and the drain releases the autoreleased nodes last.
    void TearDown() override {
        EngineFixture::TearDown();
        ink::TextureCache::shared().removeAllTextures();
        ink::AutoreleasePool::shared().drain();
    }

    // A 40 x 40 point square; each square gets its own texture so batches stay apart.
    static ink::Sprite* square(const std::string& key) {
        // Opaque white, four bytes per pixel; 80 pixels make 40 points at two pixels per point.
        const std::vector<unsigned char> pixels(80 * 80 * 4, 255);
        return ink::Sprite::createWithTexture(ink::TextureCache::shared().addRGBA(key, pixels.data(), 80, 80));
    }

    // What `root` draws, in design points (no device scaling).
    static std::vector<ScissorDevice::Batch> drawn(ink::Node* root) {
        // Visiting only queues the quads; the device sees them at the flush. Identity transforms
        // on both keep scissors in the units the test set.
        ink::Renderer renderer;
        root->visit(renderer, ink::AffineTransform::identity(), 1.0f);
        ScissorDevice device;
        renderer.flush(device, ink::AffineTransform::identity());
        return device.batches;
    }
};

TEST_F(ClipNodeTest, TheRegionSetsTheSizeAndScalesWithTheNode) {
    ClipNode* clip = ClipNode::create();
    clip->setClippingRegion({10, 20, 30, 40});
    EXPECT_EQ(clip->getContentSize(), ink::Size(30, 40));
    EXPECT_EQ(clip->getScaledRegion(), Rect(10, 20, 30, 40));

    clip->setScale(2);
    EXPECT_EQ(clip->getClippingRegion(), Rect(10, 20, 30, 40));
    // The scale multiplies origin and size alike, while the unscaled region stays as it was set.
    EXPECT_EQ(clip->getScaledRegion(), Rect(20, 40, 60, 80));

    clip->setClippingRegion({1, 2, 3, 4});
    EXPECT_EQ(clip->getScaledRegion(), Rect(2, 4, 6, 8)) << "a new region takes the current scale";
}

TEST_F(ClipNodeTest, ClipsItsChildrenAndNothingElse) {
    ink::Node* root = ink::Node::create();
    ClipNode* clip = ClipNode::create();
    clip->setClipsToBounds(true);
    clip->setClippingRegion({0, 10, 100, 20});
    clip->addChild(square("inside"));
    root->addChild(clip);
    root->addChild(square("after"));

    const auto batches = drawn(root);
    // The square added after the clip node shows whether the scissor is lifted again once its
    // children are drawn.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].scissored);
    EXPECT_EQ(batches[0].scissor, Rect(0, 10, 100, 20));
    EXPECT_FALSE(batches[1].scissored) << "the clip ends with the clip node's children";
}

TEST_F(ClipNodeTest, DrawsNormallyWhenNotClipping) {
    // Clipping has to be switched on: here a region is set without setClipsToBounds(), and the
    // child is drawn whole.
    ClipNode* clip = ClipNode::create();
    clip->setClippingRegion({0, 10, 100, 20});
    clip->addChild(square("child"));
    const auto batches = drawn(clip);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_FALSE(batches[0].scissored);
}

TEST_F(ClipNodeTest, TheScissorIsTheScaledRegionWhereverTheNodeStands) {
    ink::Node* root = ink::Node::create();
    root->setPosition(50, 50);  // the region is in screen points: placement does not move it
    ClipNode* clip = ClipNode::create();
    clip->setClipsToBounds(true);
    clip->setClippingRegion({5, 5, 10, 10});
    clip->setScale(3);
    clip->addChild(square("child"));
    root->addChild(clip);
    const auto batches = drawn(root);
    ASSERT_EQ(batches.size(), 1u);
    // Three times (5, 5, 10, 10); the root's offset of 50 is not added.
    EXPECT_EQ(batches[0].scissor, Rect(15, 15, 30, 30));
}

}  // namespace
