/*
 * Maps keys to textures and holds a reference to each. Images are looked up by their resolved path
 * before a file is opened, so different names that resolve to the same path share one texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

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
    // Only successes are stored, so a file that failed is tried again at the next request.
    if (texture) textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::addRGBA(const std::string& key, const unsigned char* rgba, int pixelsWide,
                                 int pixelsHigh) {
    Texture2D* texture = Texture2D::createWithRGBA(rgba, pixelsWide, pixelsHigh);
    // A refused picture leaves the key's earlier texture in place, although the caller gets null.
    if (texture) textures_[key] = texture;
    else log("TextureCache: no texture made for \"%s\"", key.c_str());
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

void TextureCache::removeAllTextures() { textures_.clear(); }

// Goes through the textures' own list, not textures_, to reach those the cache has forgotten.
void TextureCache::reloadAllTextures() { Texture2D::releaseDeviceTextures(nullptr); }

}  // namespace ink
