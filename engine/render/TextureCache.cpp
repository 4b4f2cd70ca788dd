/*
 * Keeps one counted reference per key in textures_, and works through preparing_, a second list of
 * the pictures being decoded ahead of use. prepareImages resolves and registers names through
 * addImage, then starts the decoding; each later uploadPreparedImages call moves rows on and drops
 * the pictures that are whole. Both containers hold references, so code that lets a picture go has
 * to consider the two of them.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

namespace ink {

TextureCache& TextureCache::shared() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::shared().fullPathForFilename(path);
    if (fullPath.empty()) {
        log("TextureCache: image \"%s\" not found", path.c_str());
        return nullptr;
    }
    // Keyed by the resolved path, so two names that lead to one file share a texture.
    if (Texture2D* cached = textureForKey(fullPath)) return cached;
    Texture2D* texture = Texture2D::createWithImageFile(fullPath);
    if (texture) textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addRGBA(const std::string& key, const unsigned char* rgba, int pixelsWide,
                                 int pixelsHigh) {
    Texture2D* texture = Texture2D::createWithRGBA(rgba, pixelsWide, pixelsHigh);
    // On failure the key keeps the texture it had before.
    if (texture) textures_[key] = texture;
    else log("TextureCache: no texture made for \"%s\"", key.c_str());
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() {
    textures_.clear();
    preparing_.clear();
}

void TextureCache::reloadAllTextures() { Texture2D::releaseDeviceTextures(nullptr); }

}  // namespace ink

namespace ink {
namespace {

std::size_t bytesOf(const Texture2D& texture) {
    return static_cast<std::size_t>(texture.pixelsWide()) * static_cast<std::size_t>(texture.pixelsHigh()) * 4;
}

}  // namespace

void TextureCache::prepareImages(const std::vector<std::string>& paths) {
    std::vector<RefPtr<Texture2D>> added;
    for (const std::string& path : paths) {
        Texture2D* texture = addImage(path);
        if (!texture || texture->isOnDevice() || !decodingAhead_) continue;
        const auto same = [texture](const RefPtr<Texture2D>& other) { return other.get() == texture; };
        // A name can repeat within one call or come from an earlier one still in progress, so both
        // lists are searched.
        if (std::none_of(preparing_.begin(), preparing_.end(), same) && std::none_of(added.begin(), added.end(), same))
            added.emplace_back(texture);
    }
    // The largest first: it takes the longest.
    std::stable_sort(added.begin(), added.end(),
                     [](const RefPtr<Texture2D>& a, const RefPtr<Texture2D>& b) { return bytesOf(*a) > bytesOf(*b); });
    for (const RefPtr<Texture2D>& texture : added) texture->startDecoding();
    preparing_.insert(preparing_.end(), added.begin(), added.end());
}

void TextureCache::releasePicturesOtherThan(const std::vector<std::string>& paths) {
    std::set<std::string> kept;
    for (const std::string& path : paths) kept.insert(FileUtils::shared().fullPathForFilename(path));
    for (const auto& [key, texture] : textures_) {
        if (kept.contains(key)) continue;
        texture->releasePixels();
        // Left in the list, it would start decoding again at the next uploadPreparedImages.
        std::erase(preparing_, texture);
    }
}

void TextureCache::uploadPreparedImages(RenderDevice* device) {
    // Read and reset together: a finishPreparing request covers one call.
    const bool finishing = std::exchange(finishing_, false);
    // Making a picture's copy on a device clears the whole of it (a sheet of 16 MB takes
    // milliseconds): one copy a frame, so a new screen's sheets do not all land on the frame
    // that asks for them.
    bool copyMade = false;
    std::erase_if(preparing_, [&](const RefPtr<Texture2D>& texture) {
        if (!device) return texture->receiveDecodedRows(nullptr, finishing);
        const bool makesCopy = !texture->hasDeviceCopy();
        // With sheets A, B and C all lacking a copy, A takes this call's turn while B and C stay
        // listed; once A has its copy, rows still arriving for it no longer hold B back. Finishing
        // lifts the limit.
        if (makesCopy && copyMade && !finishing) return false;
        copyMade = copyMade || makesCopy;
        // A picture leaves the list once whole where it goes (drawn meanwhile, it is there).
        return device->upload(*texture, finishing);
    });
}

}  // namespace ink
