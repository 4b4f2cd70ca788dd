/*
 * Keeps a picture's pixels in memory and makes a copy for one SDL renderer when it is asked for. A
 * PNG with a usable header gets only its size at creation, and its pixels are decoded at the first
 * call of pixels(), which deviceTexture() also goes through; other images are decoded at once.
 * While a texture has an owner set it is listed in texturesOnDevices(), so the static release can
 * reach it without knowing who holds it.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Textures that hold a device copy, so a renderer on its way out can take its copies back.
// Never destroyed: cached textures die at exit, after ordinary statics.
std::vector<const Texture2D*>& texturesOnDevices() {
    static auto* textures = new std::vector<const Texture2D*>();
    return *textures;
}

SDL_ScaleMode scaleMode(bool aliased) { return aliased ? SDL_ScaleModeNearest : SDL_ScaleModeLinear; }

}  // namespace

Texture2D* Texture2D::createWithRGBA(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    return createAutoreleased<Texture2D>(rgba, pixelsWide, pixelsHigh);
}

namespace {

// The size a PNG declares in its header, without decoding it; nullopt for anything else.
std::optional<std::pair<int, int>> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    // The 24 bytes end just after the width and height; a shorter file is left to the full
    // decoder.
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(header, kSignature, 8) != 0 || std::memcmp(header + 12, "IHDR", 4) != 0) return std::nullopt;
    const auto word = [&](int at) {
        // The size is stored high byte first: 0, 0, 2, 0 gives 512. Shifting unsigned values keeps
        // a large top byte well defined, and a result that turns negative is refused below.
        return int(std::uint32_t(header[at]) << 24 | std::uint32_t(header[at + 1]) << 16 |
                   std::uint32_t(header[at + 2]) << 8 | std::uint32_t(header[at + 3]));
    };
    const int w = word(16), h = word(20);
    // Beyond this the byte count overflows; no real picture is that large.
    if (w <= 0 || h <= 0 || w > 1 << 14 || h > 1 << 14) return std::nullopt;
    return std::pair{w, h};
}

// RGBA pixels, rows packed from the top; false, logged, when the file cannot be decoded.
bool decodeImage(const std::string& path, std::vector<unsigned char>& out, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("Texture2D: cannot read image \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // When no conversion was needed both pointers name one surface, which must live until its rows
    // are copied and is then freed once.
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Texture2D: cannot convert image \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    // Rows of a surface may be padded; ours are packed.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    out.clear();
    out.reserve(row * static_cast<std::size_t>(h));
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        const unsigned char* line = source + static_cast<std::ptrdiff_t>(rgba->pitch) * y;
        out.insert(out.end(), line, line + row);
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    // A header is enough to answer size queries, so pixels_ stays empty for now. A PNG whose
    // header is not accepted takes the full decode below, where a failure returns null.
    if (const auto size = pngSize(fullPath)) {
        auto* texture = new Texture2D();
        texture->width_ = size->first;
        texture->height_ = size->second;
        texture->pendingFile_ = fullPath;
        texture->autorelease();
        return texture;
    }
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    if (!decodeImage(fullPath, pixels, w, h)) return nullptr;
    auto* texture = new Texture2D();
    texture->width_ = w;
    texture->height_ = h;
    texture->pixels_ = std::move(pixels);
    texture->autorelease();
    return texture;
}

void Texture2D::decodePending() const {
    if (pendingFile_.empty()) return;
    // The name is taken before decoding, so a broken file is tried and logged once, not at each
    // call. The explicit clear is needed because a moved-from string may still hold text.
    const std::string path = std::move(pendingFile_);
    pendingFile_.clear();
    int w = 0, h = 0;
    const bool decoded = decodeImage(path, pixels_, w, h);
    if (decoded && (w != width_ || h != height_))
        log("Texture2D: \"%s\" decoded to a size its header did not declare", path.c_str());
    if (!decoded || w != width_ || h != height_) {
        // The buffer must match the size already given out, since the upload reads width_ *
        // height_ * 4 bytes whatever was decoded: 24 bytes for a picture of 2 x 3.
        pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    }
}

const std::vector<unsigned char>& Texture2D::pixels() const {
    decodePending();
    return pixels_;
}

bool Texture2D::init(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: refused a picture of %d x %d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    width_ = pixelsWide;
    height_ = pixelsHigh;
    // The caller's array must hold the full w * h * 4 bytes; its length cannot be checked here.
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh) * 4);
    return true;
}

Texture2D::~Texture2D() { releaseDeviceTexture(); }

void Texture2D::setAliasTexParameters() {
    aliased_ = true;
    // Without a device copy the flag alone is enough, as deviceTexture() applies it to each copy
    // it makes.
    if (device_) SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
}

void Texture2D::setAntiAliasTexParameters() {
    aliased_ = false;
    if (device_) SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) const {
    // Compares the owner, not the copy, so after a refusal the same renderer gets null at once,
    // with no new attempt or log line. A different renderer drops the old copy and takes its
    // place.
    if (deviceOwner_ == renderer) return device_;
    releaseDeviceTexture();
    deviceOwner_ = renderer;
    // Listed before the copy is made, so a failed attempt can also be released, which clears the
    // owner and lets the next call try again.
    texturesOnDevices().push_back(this);
    device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    // The first use of a pending PNG decodes it here, and not at all if SDL refused the texture.
    // Rows are packed, hence a pitch of width_ * 4 bytes.
    if (device_ && SDL_UpdateTexture(device_, nullptr, pixels().data(), width_ * 4) != 0) {
        SDL_DestroyTexture(device_);
        device_ = nullptr;
    }
    if (!device_) {
        log("Texture2D: the renderer refused a texture of %d x %d pixels: %s", width_, height_, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(device_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
    return device_;
}

void Texture2D::releaseDeviceTexture() const {
    if (!deviceOwner_) return;
    if (device_) SDL_DestroyTexture(device_);
    device_ = nullptr;
    deviceOwner_ = nullptr;
    // The destructor comes through here too; an entry left behind would be a dangling pointer for
    // the next releaseDeviceTextures().
    std::erase(texturesOnDevices(), this);
}

void Texture2D::releaseDeviceTextures(const SDL_Renderer* renderer) {
    // Copied: each release edits the list.
    const std::vector<const Texture2D*> textures = texturesOnDevices();
    for (const Texture2D* texture : textures)
        if (!renderer || texture->deviceOwner_ == renderer) texture->releaseDeviceTexture();
}

}  // namespace ink
