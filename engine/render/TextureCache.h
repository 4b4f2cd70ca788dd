#pragma once
// The textures in use, each loaded once: images by their full path, generated pictures by a
// key of their maker's choosing.

#include <map>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace ink {

class TextureCache {
public:
    static TextureCache& shared();

    // A resource name resolved through FileUtils; null, with a log line naming the file, when
    // it is missing or not a readable image.
    Texture2D* addImage(const std::string& path);
    // A generated picture (see Texture2D::createWithRGBA); replaces what `key` held before.
    Texture2D* addRGBA(const std::string& key, const unsigned char* rgba, int pixelsWide, int pixelsHigh);
    // Null when nothing is cached under `key` (a full path for images).
    Texture2D* textureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    // Sprites keep the textures they show; the cache only forgets them.
    void removeAllTextures();
    // After the drawing context was lost: every texture's device copy, cached or not, is
    // rebuilt from its kept pixels at its next draw.
    void reloadAllTextures();

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace ink
