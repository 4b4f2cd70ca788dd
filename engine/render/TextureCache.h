#pragma once
// The textures in use, each loaded once: images by their full path, generated pictures by a
// key of their maker's choosing.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace ink {

class RenderDevice;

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
    // After the drawing context was lost: every texture's device copy, cached or not, is made
    // again at its next draw, from its file or its kept pixels.
    void reloadAllTextures();

    // --- pictures ready before they are needed ---
    // Registers the images (as addImage does, each missing or broken one logged) and decodes
    // them on worker threads, the largest first; each goes to the device as soon as it is
    // decoded, at most one a frame, so the screen showing meanwhile keeps its pace. Decoded
    // pixels wait for the device in kDecodeBudget bytes at most (one sheet when it is larger):
    // a picture is held twice only while it is uploaded.
    void prepareImages(const std::vector<std::string>& paths);
    static constexpr std::size_t kDecodeBudget = 32u << 20;
    // Some image given to prepareImages is not on the device yet (or, with no device to
    // draw on, not decoded yet).
    bool isPreparing() const { return !preparing_.empty(); }
    // At the end of this frame every image given to prepareImages is decoded and uploaded,
    // waiting for the workers or decoding here: the screen that asks needs them on its next.
    void finishPreparing() { finishing_ = true; }
    // Once a frame, after drawing (the director does it): hands decoded images to `device`.
    // With no device, a decoded image counts as ready and keeps its pixels until drawn.
    void uploadPreparedImages(RenderDevice* device);

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    // Starts the decoding of the next images while the budget allows.
    void startDecoding();

    std::vector<RefPtr<Texture2D>> preparing_;  // in the order they go to the device
    bool finishing_ = false;
};

}  // namespace ink
