#include "engine/render/TextureCache.h"

#include <algorithm>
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
    if (Texture2D* cached = textureForKey(fullPath)) return cached;
    Texture2D* texture = Texture2D::createWithImageFile(fullPath);
    if (texture) textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addRGBA(const std::string& key, const unsigned char* rgba, int pixelsWide,
                                 int pixelsHigh) {
    Texture2D* texture = Texture2D::createWithRGBA(rgba, pixelsWide, pixelsHigh);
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
        if (!texture || texture->isOnDevice()) continue;
        const auto same = [texture](const RefPtr<Texture2D>& other) { return other.get() == texture; };
        if (std::none_of(preparing_.begin(), preparing_.end(), same) && std::none_of(added.begin(), added.end(), same))
            added.emplace_back(texture);
    }
    // The largest first: it takes the longest, and nothing else waits beside it in memory.
    std::stable_sort(added.begin(), added.end(),
                     [](const RefPtr<Texture2D>& a, const RefPtr<Texture2D>& b) { return bytesOf(*a) > bytesOf(*b); });
    preparing_.insert(preparing_.end(), added.begin(), added.end());
    startDecoding();
}

void TextureCache::startDecoding() {
    std::size_t held = 0;
    for (const RefPtr<Texture2D>& texture : preparing_) {
        if (texture->hasStartedDecoding()) {
            held += bytesOf(*texture);
            continue;
        }
        if (held > 0 && held + bytesOf(*texture) > kDecodeBudget) return;
        texture->startDecoding();
        held += bytesOf(*texture);
    }
}

void TextureCache::uploadPreparedImages(RenderDevice* device) {
    // Drawn meanwhile, a picture went to the device with its first draw.
    std::erase_if(preparing_, [](const RefPtr<Texture2D>& texture) { return texture->isOnDevice(); });
    const bool finishing = std::exchange(finishing_, false);
    for (auto next = preparing_.begin(); next != preparing_.end();) {
        if (finishing) (*next)->finishDecoding();
        if (!(*next)->isDecoded()) {
            ++next;
            continue;
        }
        if (device) device->upload(**next);
        next = preparing_.erase(next);
        startDecoding();
        if (device && !finishing) break;
    }
}

}  // namespace ink
