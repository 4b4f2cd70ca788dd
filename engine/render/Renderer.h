#pragma once
// Nodes draw into a command list of textured quads; flush() merges consecutive quads that
// share texture, blend mode and scissor rectangle into one draw call on the device. An opaque
// quad first goes ahead of the quads of its texture before it that it does not overlap, so it
// joins the opaque ones before them, and what later opaque quads of a call cover is not drawn
// under them: what shows is the same, in fewer calls over fewer pixels.

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"

namespace ink {

class Texture2D;

// Laid out like SDL_Vertex so the SDL device can hand the array over without copying.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoords;
};

// Blend factors, numbered as the classic GL enums that particle files store.
enum BlendFactor : std::uint16_t {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcColor = 0x300,
    kBlendOneMinusSrcColor = 0x301,
    kBlendSrcAlpha = 0x302,
    kBlendOneMinusSrcAlpha = 0x303,
    kBlendDstAlpha = 0x304,
    kBlendOneMinusDstAlpha = 0x305,
    kBlendDstColor = 0x306,
    kBlendOneMinusDstColor = 0x307,
};

struct BlendFunc {
    std::uint16_t src = kBlendSrcAlpha;
    std::uint16_t dst = kBlendOneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc alpha() { return {kBlendSrcAlpha, kBlendOneMinusSrcAlpha}; }
    static constexpr BlendFunc additive() { return {kBlendSrcAlpha, kBlendOne}; }
    // The source replaces what was there: for pictures without a transparent pixel.
    static constexpr BlendFunc opaque() { return {kBlendOne, kBlendZero}; }
};

// One draw call's worth of triangles, in device pixels.
struct DrawBatch {
    const Texture2D* texture;  // null draws flat colour
    BlendFunc blend;
    bool scissored;
    Rect scissor;              // device pixels, y down, when scissored
    const Vertex* vertices;
    int vertexCount;
    const int* indices;
    int indexCount;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual void clear(Color4B color) = 0;
    virtual void draw(const DrawBatch& batch) = 0;
    // Puts the texture's rows decoded so far (with `wait`, all of them) on the device ahead
    // of its first draw; true once the device has the whole picture. A device that keeps no
    // pictures lets the texture gather them in memory for whoever draws it.
    virtual bool upload(const Texture2D& texture, bool wait);
};

class Renderer {
public:
    // Corners in design points (world space): bottom-left, bottom-right, top-left, top-right.
    // Snapped, each corner lands on the nearest whole device pixel, so quads that abut in
    // design points abut on screen at any scale, without a seam or an overlap.
    void addQuad(const Texture2D* texture, const Vertex (&corners)[4], BlendFunc blend, bool snapped = false);

    // Clips everything drawn until the matching pop; nested rectangles intersect.
    void pushScissor(const Rect& worldRect);
    void popScissor();

    // Hands the frame's quads to the device, batched, and starts an empty list.
    void flush(RenderDevice& device, const AffineTransform& designToPixels);
    // The same for a whole frame of `frame` device pixels, cleared to black first unless the
    // first draw call covers it with opaque quads anyway.
    void flushFrame(RenderDevice& device, const AffineTransform& designToPixels, Size frame);

    // Drops the frame's quads without drawing (no device, e.g. logic-only tests).
    void discard();

    int drawCallsLastFlush() const { return drawCalls_; }
    std::size_t quadsLastFlush() const { return quadsFlushed_; }

private:
    struct Command {
        const Texture2D* texture;
        BlendFunc blend;
        int scissor;  // index into scissors_, -1 for none
        bool snapped;
    };

    // In device pixels, snapped, reordered and trimmed, ready to draw.
    void place(const AffineTransform& designToPixels);
    void draw(RenderDevice& device, const AffineTransform& designToPixels);
    // The pictures of the frame that are not on the device start decoding together: the
    // workers decode them side by side (the main thread taking those none has begun), so a
    // new screen's first frame waits for the longest of them, not for their sum.
    void startDecodingPictures() const;
    // The end of the run of quads from `first` that one draw call takes.
    std::size_t runEnd(std::size_t first) const;
    // Moves each opaque quad ahead of the earlier quads of its texture and scissor that it does
    // not overlap; the quads it does overlap keep it after them.
    void hoistOpaqueQuads();
    void hoistWithin(std::size_t first, std::size_t end);
    // Within a call of opaque quads, the rows of a quad that later ones cover from its top or
    // foot are not drawn (a far skyline behind the street's walls); a quad covered whole goes.
    void trimHiddenRows();
    bool firstCallCovers(Size frame) const;

    std::vector<Command> commands_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Rect> scissors_;
    std::vector<int> scissorStack_;
    int drawCalls_ = 0;
    std::size_t quadsFlushed_ = 0;
};

}  // namespace ink
