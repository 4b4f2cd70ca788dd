#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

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

Texture2D* Texture2D::createWithImageFile(const std::string& fullPath) {
    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        log("Texture2D: cannot read image \"%s\": %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Texture2D: cannot convert image \"%s\": %s", fullPath.c_str(), SDL_GetError());
        return nullptr;
    }
    // Rows of a surface may be padded; ours are packed.
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<unsigned char> packed(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(packed.data() + row * static_cast<std::size_t>(y),
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::ptrdiff_t>(rgba->pitch) * y, row);
    Texture2D* texture = createWithRGBA(packed.data(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
    return texture;
}

bool Texture2D::init(const unsigned char* rgba, int pixelsWide, int pixelsHigh) {
    if (!rgba || pixelsWide <= 0 || pixelsHigh <= 0) {
        log("Texture2D: refused a picture of %d x %d pixels", pixelsWide, pixelsHigh);
        return false;
    }
    width_ = pixelsWide;
    height_ = pixelsHigh;
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(pixelsWide) * static_cast<std::size_t>(pixelsHigh) * 4);
    return true;
}

Texture2D::~Texture2D() { releaseDeviceTexture(); }

void Texture2D::setAliasTexParameters() {
    aliased_ = true;
    if (device_) SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
}

void Texture2D::setAntiAliasTexParameters() {
    aliased_ = false;
    if (device_) SDL_SetTextureScaleMode(device_, scaleMode(aliased_));
}

SDL_Texture* Texture2D::deviceTexture(SDL_Renderer* renderer) const {
    if (deviceOwner_ == renderer) return device_;
    releaseDeviceTexture();
    deviceOwner_ = renderer;
    texturesOnDevices().push_back(this);
    device_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (device_ && SDL_UpdateTexture(device_, nullptr, pixels_.data(), width_ * 4) != 0) {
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
    std::erase(texturesOnDevices(), this);
}

void Texture2D::releaseDeviceTextures(const SDL_Renderer* renderer) {
    // Copied: each release edits the list.
    const std::vector<const Texture2D*> textures = texturesOnDevices();
    for (const Texture2D* texture : textures)
        if (!renderer || texture->deviceOwner_ == renderer) texture->releaseDeviceTexture();
}

}  // namespace ink
