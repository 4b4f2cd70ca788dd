#pragma once
// A picture the renderer can draw from. A picture file is decoded when its pixels are first
// needed, or ahead of that on a worker thread (startDecoding), and its pixels live only on the
// drawing device once it has them: a lost or replaced device reads the file again. A picture
// made in memory has no file to come back to, so it keeps its pixels.

#include <memory>
#include <string>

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

    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    // In design points.
    Size getContentSize() const { return {width_ / kContentScale, height_ / kContentScale}; }

    // Starts decoding the file on a worker thread, unless its pixels are decoded, on their
    // way or on a device already.
    void startDecoding() const;
    // The pixels are decoded (or were made in memory), or a device has them.
    bool isDecoded() const;
    // The same, or a worker is at it.
    bool hasStartedDecoding() const { return decoding_ || isDecoded(); }
    // Decodes the pixels unless they are at hand: takes the worker's, waiting for it when it
    // has started, else decodes here.
    void finishDecoding() const;
    bool isOnDevice() const { return device_ != nullptr; }

    // Nearest-pixel sampling, for tiles that must join without seams; smooth is the default.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    bool isAliased() const { return aliased_; }

    // --- for the render device ---
    // The copy on `renderer`, made on first use; null (logged once) when the renderer refuses.
    // A picture file's pixels are let go once the device has them.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer) const;
    // Drops the device copy; the next draw makes it again, from the file or the kept pixels.
    void releaseDeviceTexture() const;
    // Every texture lets go of its copy on `renderer` (before the renderer is destroyed), or of
    // any copy when `renderer` is null (the drawing context was lost).
    static void releaseDeviceTextures(const SDL_Renderer* renderer);

protected:
    ~Texture2D() override;

private:
    std::string file_;                             // empty for a picture made in memory
    mutable Pixels pixels_;                        // decoded and not on a device yet, or made in memory
    mutable std::shared_ptr<DecodeJob> decoding_;  // on a worker
    int width_ = 0;
    int height_ = 0;
    bool aliased_ = false;

    mutable SDL_Texture* device_ = nullptr;
    mutable SDL_Renderer* deviceOwner_ = nullptr;  // set also when making the copy failed
};

}  // namespace ink
