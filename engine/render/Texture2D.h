#pragma once
// A picture the renderer can draw from. A picture file is decoded when its pixels are first
// needed, or ahead of that on a worker thread (startDecoding), a band of rows at a time that
// goes straight to the drawing device; its pixels live only there once it has them: a lost or
// replaced device reads the file again. A picture made in memory has no file to come back to,
// so it keeps its pixels.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/DecodedImage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ink {

class Texture2D : public Ref {
public:
    // Art is made at two pixels per design point.
    static constexpr float kContentScale = 2;

    // Copies `rgba`: w * h pixels of four bytes (red first), rows from the top. Null, with a log
    // line, when the size is not positive.
    static Texture2D* createWithRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh);
    // The largest picture a file may hold: what the renderer takes on a side, and a pixel count
    // (256 MB of pixels) far above the largest sheet the game makes, 4096 x 2568.
    static constexpr int kMaxPixelsWide = 16384;
    static constexpr long long kMaxPixels = 8192LL * 8192;

    // A PNG or JPEG file at `fullPath`; null, with a log line naming the file, when it cannot
    // be read, is cut short or otherwise not whole, or declares more pixels than a picture may
    // have (checked on its header, before anything is decoded). The file is decoded when first
    // drawn; one whose data turns out damaged then is logged and shows as transparent.
    static Texture2D* createWithImageFile(const std::string& fullPath);
    bool init(const unsigned char* rgba, int pixelsWide, int pixelsHigh);

    // The texture coordinate of the edge `texels` along a side `side` texels long, never short
    // of it: a renderer that cuts coordinates back to whole texels finds that very edge.
    static float coordinateOf(float texels, float side);

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // In design points.
    Size getContentSize() const { return {width_ / kContentScale, height_ / kContentScale}; }

    // Starts decoding the file on a worker thread, unless its pixels are decoded, on their
    // way or on a device already.
    void startDecoding() const;
    // The whole picture is in memory (decoded, or made there), or a device has it.
    bool isDecoded() const;
    bool isOnDevice() const { return device_ && !decoding_; }
    // A copy on a device is made (or was refused), whole or still receiving rows.
    bool hasDeviceCopy() const { return deviceOwner_ != nullptr; }
    // The rows decoded so far (with `wait`, all of them, decoded here when no worker has
    // started) go to the copy on `renderer`, or with no renderer into memory, where they wait
    // for the first draw. True once the whole picture is there. The rows' way is set by the
    // first that arrive: rows gathered in memory reach a renderer once they are all there.
    bool receiveDecodedRows(SDL_Renderer* renderer, bool wait) const;

    // The alpha of `wide` x `high` pixels from (`left`, `top`) (rows from the top), from the
    // pixels kept in memory or the file read again: a shape to draw around. Empty, with a log
    // line, when they cannot be had or the area is not wholly inside the picture.
    std::vector<unsigned char> readAlpha(int left, int top, int wide, int high) const;

    // Nearest-pixel sampling, for tiles that must join without seams; smooth is the default.
    // A device copy takes it at its next draw.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAliased() const { return aliased_; }

    // --- for the render device ---
    // The whole copy on `renderer`, made on first use; null (logged once) when the renderer
    // refuses. A picture file's pixels are let go once the device has them.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer) const;
    // Drops the device copy (and the decoding of rows on their way to it); the next draw
    // makes it again, from the file or the kept pixels.
    void releaseDeviceTexture() const;
    // A picture file lets go of its pixels, in memory and on the device, and of any decoding
    // on its way: its next draw reads the file again. A picture made in memory keeps them.
    void releasePixels() const;
    // Every texture lets go of its copy on `renderer` (before the renderer is destroyed), or of
    // any copy when `renderer` is null (the drawing context was lost).
    static void releaseDeviceTextures(const SDL_Renderer* renderer);

protected:
    ~Texture2D() override;

private:
    // Where the rows of decoding_ go, once the first of them went somewhere.
    enum class RowsTo { Undecided, Memory, Device };

    // An empty copy on `renderer`, in place of any other; false (logged) when it refuses.
    bool makeDeviceCopy(SDL_Renderer* renderer) const;
    // The whole picture in memory goes to `renderer`; a picture file's pixels are let go.
    void uploadPixels(SDL_Renderer* renderer) const;
    void storeBand(const Band& band) const;
    // After the file turned out damaged: what the rows filled shows as transparent.
    void clearRows() const;

    std::string file_;                             // empty for a picture made in memory
    mutable Pixels pixels_;                        // in memory: made there, or decoded and not on a device yet
    mutable std::shared_ptr<DecodeJob> decoding_;  // its rows not all received yet
    mutable RowsTo rowsTo_ = RowsTo::Undecided;
    int width_ = 0;
    int height_ = 0;
    bool aliased_ = false;

    mutable SDL_Texture* device_ = nullptr;
    mutable std::optional<bool> deviceSampling_;  // aliased_ as the device copy has it; none: not set yet
    mutable SDL_Renderer* deviceOwner_ = nullptr;  // set also when making the copy failed
};

}  // namespace ink
