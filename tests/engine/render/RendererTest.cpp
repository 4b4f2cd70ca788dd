/*
 * Queues quads, flushes them into a device that records what it is given, and compares the
 * recorded calls with the ones expected. The quads come from addSquare and addColumn; the fixtures
 * share one renderer, one recording device and two textures. The checks cover which quads share a
 * call, which opaque quads move forward, which covered rows are cut off, when the clear is skipped
 * and how scissor rectangles travel. Quads reach the device at a flush, so batches are read after
 * it. The last group draws through the headless stage instead and reads pixels back.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"

namespace ink {
namespace {

// Holds copies of the vertices, because a DrawBatch passes them as a pointer and a count; the
// texture is a bare pointer, kept to tell textures apart, and is not owned here.
struct RecordedBatch {
    const Texture2D* texture;
    BlendFunc blend;
    bool scissored;
    Rect scissor;
    std::vector<Vertex> vertices;
    int indexCount;
};

// Keeps what the renderer hands over, scissors included.
class RecordingDevice : public RenderDevice {
public:
    // Clears leave no trace in the batches, so a test that cares about them overrides this, as
    // ClearCounter does.
    void clear(Color4B) override {}
    void draw(const DrawBatch& b) override {
        batches.push_back({b.texture, b.blend, b.scissored, b.scissor,
                           std::vector<Vertex>(b.vertices, b.vertices + b.vertexCount), b.indexCount});
    }

    std::vector<RecordedBatch> batches;
};

// Corners run along the lower y first, then the higher one, so vertices 0 and 3 are opposite
// corners: at (10, 20) they are (10, 20) and (11, 21). The lower y gets texture row 1, as suits y
// up.
void addSquare(Renderer& renderer, const Texture2D* texture, BlendFunc blend, Vec2 at = {}) {
    const Vertex corners[4] = {{at, {}, {0, 1}}, {at + Vec2(1, 0), {}, {1, 1}},
                               {at + Vec2(0, 1), {}, {0, 0}}, {at + Vec2(1, 1), {}, {1, 0}}};
    renderer.addQuad(texture, corners, blend);
}

class RendererBatching : public ::testing::Test {
protected:
    RendererBatching() {
        // Both textures hold the same white pixel, so a change of call between them can come from
        // the texture's identity alone.
        const unsigned char pixel[4] = {255, 255, 255, 255};
        a = Texture2D::createWithRGBA(pixel, 1, 1);
        b = Texture2D::createWithRGBA(pixel, 1, 1);
    }
    // The pool is drained while a and b still hold their references, since members are destroyed
    // after this body has run.
    ~RendererBatching() override { AutoreleasePool::shared().drain(); }
    RefPtr<Texture2D> a, b;
    Renderer renderer;
    RecordingDevice device;
};

// Each letter is one quad: a/b its texture, '+' additive instead of alpha blending,
// '[' and ']' push and pop a scissor rectangle, '0' a quad of flat colour.
struct BatchCase {
    const char* name;
    const char* quads;
    std::vector<int> quadsPerCall;
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.name; }

class RendererBatchingCases : public RendererBatching, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(RendererBatchingCases, MergesOnlyQuadsThatShareTextureBlendAndScissor) {
    BlendFunc blend = BlendFunc::alpha();
    // A '+' lasts for one textured quad, because 'a' and 'b' set the blend back to alpha. So
    // "aa+aa" is two alpha quads, one additive and one alpha again, which gives calls of 2, 1 and
    // 1.
    for (const char* c = GetParam().quads; *c; ++c) {
        switch (*c) {
            case 'a': addSquare(renderer, a, blend); blend = BlendFunc::alpha(); break;
            case 'b': addSquare(renderer, b, blend); blend = BlendFunc::alpha(); break;
            case '0': addSquare(renderer, nullptr, blend); break;
            case '+': blend = BlendFunc::additive(); break;
            case '[': renderer.pushScissor({0, 0, 10, 10}); break;
            case ']': renderer.popScissor(); break;
        }
    }
    renderer.flush(device, AffineTransform::identity());

    std::vector<int> quadsPerCall;
    for (const RecordedBatch& batch : device.batches) {
        // A quad is four vertices and six indices, two triangles: a call of two quads has 8
        // vertices and 12 indices.
        EXPECT_EQ(batch.indexCount, static_cast<int>(batch.vertices.size()) / 4 * 6);
        quadsPerCall.push_back(static_cast<int>(batch.vertices.size()) / 4);
    }
    EXPECT_EQ(quadsPerCall, GetParam().quadsPerCall);
    // The renderer's own count has to agree with what the device received, down to zero calls for
    // an empty queue.
    EXPECT_EQ(renderer.drawCallsLastFlush(), static_cast<int>(GetParam().quadsPerCall.size()));
}

INSTANTIATE_TEST_SUITE_P(Sequences, RendererBatchingCases,
                         ::testing::Values(BatchCase{"OneTexture", "aaaa", {4}},
                                           BatchCase{"TextureChange", "aaba", {2, 1, 1}},
                                           BatchCase{"BlendChange", "aa+aa", {2, 1, 1}},
                                           BatchCase{"Scissor", "a[aa]a", {1, 2, 1}},
                                           BatchCase{"FlatColour", "a0a", {1, 1, 1}},
                                           BatchCase{"Nothing", "", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each word is one unit square: o opaque or b blended, at the cell of its two digits (x, y),
// half a cell further right with a "~"; "[" and "]" push and pop a scissor rectangle. Squares
// in one cell overlap, squares in cells side by side only touch. Each expected call lists its
// squares in the order drawn.
struct HoistCase {
    const char* name;
    const char* quads;
    std::vector<std::string> calls;
};

void PrintTo(const HoistCase& c, std::ostream* out) { *out << c.name; }

class RendererHoistingCases : public RendererBatching, public ::testing::WithParamInterface<HoistCase> {};

TEST_P(RendererHoistingCases, OpaqueQuadsGoAheadOfTheQuadsTheyDoNotOverlap) {
    std::istringstream words(GetParam().quads);
    // "o10~" has four characters and so lands at x 1.5, covering 1.5 to 2.5, which overlaps both
    // cell 1 and cell 2. Cells are single digits, so coordinates run from 0 to 9.
    for (std::string word; words >> word;) {
        if (word == "[") renderer.pushScissor({0, 0, 10, 10});
        else if (word == "]") renderer.popScissor();
        else
            addSquare(renderer, a, word[0] == 'o' ? BlendFunc::opaque() : BlendFunc::alpha(),
                      {float(word[1] - '0') + (word.size() > 3 ? 0.5f : 0.0f), float(word[2] - '0')});
    }
    renderer.flush(device, AffineTransform::identity());

    std::vector<std::string> calls;
    for (const RecordedBatch& batch : device.batches) {
        std::string call;
        // Every fourth vertex is a quad's first corner, the position addSquare was given, and the
        // identity transform leaves it in place. Writing it back as a word makes the result
        // comparable with the input: x 1.5 truncates to 1 and gains the "~".
        for (std::size_t q = 0; q < batch.vertices.size(); q += 4) {
            const Vec2 at = batch.vertices[q].position;
            call += std::string(call.empty() ? "" : " ") + (batch.blend == BlendFunc::opaque() ? "o" : "b") +
                    std::to_string(static_cast<int>(at.x)) + std::to_string(static_cast<int>(at.y)) +
                    (at.x != std::floor(at.x) ? "~" : "");
        }
        calls.push_back(call);
    }
    EXPECT_EQ(calls, GetParam().calls);
}

// In the first case o20 touches b21 along an edge without overlapping it, so it joins the opaque
// run in front, and b21 and b31 then share a call. In the third, o10 must stay after b10 and o10~
// lies over both, while o30 overlaps nothing and goes to the front.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RendererHoistingCases,
    ::testing::Values(
        // Far tiles, then tiles of buildings split in a blended top and an opaque bottom.
        HoistCase{"SplitTilesJoinTheOpaqueRunBefore", "o00 o10 b21 o20 b31 o30", {"o00 o10 o20 o30", "b21 b31"}},
        HoistCase{"AnOpaqueQuadOverABlendedOneStaysAfterIt", "o00 b10 o10", {"o00", "b10", "o10"}},
        HoistCase{"OneThatStaysHoldsBackTheOpaqueOnesOverIt", "b10 o10 o10~ o30", {"o30", "b10", "o10 o10~"}},
        HoistCase{"AScissorBoundsTheMove", "o00 b10 [ o20 ]", {"o00", "b10", "o20"}},
        HoistCase{"AllBlended", "b00 b10 b00", {"b00 b10 b00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A quad 2 wide and 4 tall (y down) showing a texture 4 texels tall, one texel a pixel row.
void addColumn(Renderer& renderer, const Texture2D* texture, BlendFunc blend, Vec2 at, float high = 4) {
    // Corner 0 has the larger y here, the reverse of addSquare, because y points down: texture row
    // 1 is at the foot and corner 2 is the top left. With the default height, half the texture is
    // two pixel rows.
    const Vertex corners[4] = {{at + Vec2(0, high), {}, {0, 1}}, {at + Vec2(2, high), {}, {1, 1}},
                               {at, {}, {0, 0}}, {at + Vec2(2, 0), {}, {1, 0}}};
    renderer.addQuad(texture, corners, blend);
}

class RendererHiddenRows : public RendererBatching {
protected:
    RendererHiddenRows() {
        const std::vector<unsigned char> pixels(4 * 4, 255);
        tall = Texture2D::createWithRGBA(pixels.data(), 1, 4);
    }
    // The rows and texture rows the first call draws of its first quad.
    std::pair<Vec2, Vec2> firstQuadRows() const {
        // Vertex 2 gives the top edge and vertex 0 the bottom, matching addColumn's corner order.
        // With no batch recorded, at(0) throws instead of reading past the end.
        const std::vector<Vertex>& v = device.batches.at(0).vertices;
        return {{v[2].position.y, v[0].position.y}, {v[2].texCoords.y, v[0].texCoords.y}};
    }
    RefPtr<Texture2D> tall;
};

TEST_F(RendererHiddenRows, RowsThatLaterOpaqueQuadsCoverAreNotDrawn) {
    // Its lower half under four squares; over its top a quad off whole pixels, which is left
    // to cover what it covers.
    addColumn(renderer, tall, BlendFunc::opaque(), {0, 0});
    // The four unit squares fill x 0 to 2 and y 2 to 4, in mixed order, and none of them spans the
    // column's width by itself. The cover has to be put together from several quads.
    for (const Vec2 at : {Vec2(0, 2), Vec2(1, 3), Vec2(1, 2), Vec2(0, 3)}) addSquare(renderer, tall, BlendFunc::opaque(), at);
    // This one spans y -3 to 0.5, so it covers just half of the first column's top row, and that
    // row has to stay.
    addColumn(renderer, tall, BlendFunc::opaque(), {0, -3.0f}, 3.5f);
    renderer.flush(device, AffineTransform::identity());
    ASSERT_EQ(device.batches.size(), 1u);
    // Rows 0 to 2 are left of 0 to 4, and the texture is cut in the same proportion, to 0 to 0.5,
    // so that the remaining picture is not stretched.
    EXPECT_EQ(firstQuadRows().first, Vec2(0, 2));
    EXPECT_EQ(firstQuadRows().second, Vec2(0, 0.5f));
}

TEST_F(RendererHiddenRows, AQuadCoveredWholeIsNotDrawnAndBlendedCoversHideNothing) {
    addColumn(renderer, tall, BlendFunc::opaque(), {0, 0});
    addColumn(renderer, tall, BlendFunc::opaque(), {0, 0});
    renderer.flush(device, AffineTransform::identity());
    ASSERT_EQ(device.batches.size(), 1u);
    // Four vertices are one quad: the first column, wholly under the second, has dropped out.
    EXPECT_EQ(device.batches[0].vertices.size(), 4u);

    // The device appends to its list, so the call from the first flush would otherwise be counted
    // again below.
    device.batches.clear();
    addColumn(renderer, tall, BlendFunc::opaque(), {0, 0});
    addColumn(renderer, tall, BlendFunc::alpha(), {0, 2});
    addColumn(renderer, a, BlendFunc::opaque(), {0, 2});  // another texture: another call
    renderer.flush(device, AffineTransform::identity());
    ASSERT_EQ(device.batches.size(), 3u);
    // Had the blended column or the opaque one in another call counted as a cover, the rows would
    // end at 2.
    EXPECT_EQ(firstQuadRows().first, Vec2(0, 4));
}

TEST_F(RendererHiddenRows, AFrameItsFirstCallCoversOpaquelyIsNotClearedFirst) {
    struct ClearCounter : RecordingDevice {
        void clear(Color4B) override { ++clears; }
        int clears = 0;
    };
    // The frame is 4 x 4 and a column 2 x 4, so columns at x 0 and 2 fill it exactly. At 2.5 a
    // strip half a pixel wide stays bare; at y -1 the right column ends at 3 and leaves the last
    // row open.
    const struct {
        const char* name;
        std::vector<Vec2> columns;  // opaque, then a blended square
        int clears;
    } cases[] = {
        {"two columns side by side", {{0, 0}, {2, 0}}, 0},
        {"a gap between them", {{0, 0}, {2.5f, 0}}, 1},
        {"short of the foot", {{0, 0}, {2, -1}}, 1},
        {"nothing opaque", {}, 1},
    };
    for (const auto& c : cases) {
        // The counter is new for each case but the renderer is shared, so the last case, with no
        // columns, relies on the earlier flushes having emptied the queue.
        ClearCounter counter;
        for (const Vec2& at : c.columns) addColumn(renderer, tall, BlendFunc::opaque(), at);
        addSquare(renderer, a, BlendFunc::alpha());
        renderer.flushFrame(counter, AffineTransform::identity(), Size(4, 4));
        EXPECT_EQ(counter.clears, c.clears) << c.name;
        EXPECT_EQ(counter.batches.size(), c.columns.empty() ? 1u : 2u) << c.name;
    }
}

TEST_F(RendererBatching, FlushPlacesDesignPointsInDevicePixelsYDown) {
    renderer.pushScissor({10, 20, 30, 40});
    addSquare(renderer, a, BlendFunc::alpha(), {10, 20});
    // The scissor belongs to the quad from the moment it is added: popping it before the flush
    // does not free the square.
    renderer.popScissor();
    // 480 x 320 points in 960 x 640 pixels, as the director maps them.
    renderer.flush(device, {2, 0, 0, -2, 0, 640});

    ASSERT_EQ(device.batches.size(), 1u);
    const RecordedBatch& batch = device.batches[0];
    // The transform gives x' = 2x and y' = 640 - 2y, so (10, 20) becomes (20, 600) and the
    // opposite corner (11, 21) becomes (22, 598).
    EXPECT_EQ(batch.vertices[0].position, Vec2(20, 600));
    EXPECT_EQ(batch.vertices[3].position, Vec2(22, 598));
    ASSERT_TRUE(batch.scissored);
    // The rectangle spans y 20 to 60, which maps to 600 and 520. The flip swaps its ends, so the
    // origin is the smaller value, 520, and the height 80.
    EXPECT_EQ(batch.scissor, Rect(20, 520, 60, 80));
}

TEST_F(RendererBatching, NestedScissorsIntersect) {
    renderer.pushScissor({0, 0, 100, 100});
    renderer.pushScissor({50, 60, 100, 100});
    // The square at the origin lies outside both rectangles and is still expected as a call;
    // cutting it is left to the device.
    addSquare(renderer, a, BlendFunc::alpha());
    renderer.popScissor();
    renderer.popScissor();
    renderer.flush(device, AffineTransform::identity());
    ASSERT_EQ(device.batches.size(), 1u);
    // The overlap runs from 50 to 100 across and 60 to 100 up, hence 50 x 40.
    EXPECT_EQ(device.batches[0].scissor, Rect(50, 60, 50, 40));
}

// A node that clips its children to a rectangle of its own space.
class ClipBox : public Node {
public:
    static ClipBox* create(const Rect& clip) {
        ClipBox* box = createAutoreleased<ClipBox>();
        box->clip_ = clip;
        return box;
    }
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override {
        // The clip goes through the node's own transform first and the parent's second, to reach
        // the space the scissor is pushed in. It must be pushed before the children are visited
        // and popped after, or siblings drawn later would be clipped too.
        renderer.pushScissor(parentToWorld.after(nodeToParentTransform()).apply(clip_));
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popScissor();
    }

private:
    Rect clip_;
};

class RendererScissor : public test::HeadlessStage {
protected:
    // A red layer over the whole screen, seen through `clip`.
    void drawRedThrough(const Rect& clip) {
        ClipBox* box = ClipBox::create(clip);
        box->addChild(LayerColor::create({255, 0, 0, 255}, 480, 320));
        scene->addChild(box);
        drawFrame();
    }
};

TEST_F(RendererScissor, DrawsNothingOutsideTheRectangle) {
    drawRedThrough({100, 100, 50, 40});
    EXPECT_EQ(colorAt({125, 120}), test::kRed);
    // The rectangle spans x 100 to 150 and y 100 to 140; the first four points lie one point
    // beyond each edge, where a scissor that is slightly off would show red.
    for (Vec2 outside : {Vec2(99, 120), Vec2(151, 120), Vec2(125, 99), Vec2(125, 141), Vec2(10, 10)})
        EXPECT_EQ(colorAt(outside), test::kBlack) << outside.x << ", " << outside.y;
}

TEST_F(RendererScissor, AnEmptyRectangleHidesEverything) {
    drawRedThrough({100, 100, 0, 40});
    // A rectangle of no width must cut everything, not pass for having no scissor. This point lies
    // on its left edge, the likeliest place for a stray column of pixels.
    EXPECT_EQ(colorAt({100, 120}), test::kBlack);
    EXPECT_EQ(colorAt({300, 200}), test::kBlack);
}

}  // namespace
}  // namespace ink
