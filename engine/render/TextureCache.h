#pragma once
// The textures in use, each loaded once: images by their full path, generated pictures by a
// key of their maker's choosing.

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
    // them on worker threads, the largest first; their rows go to the device as they are
    // decoded, a few bands each frame, so the screen showing meanwhile keeps its pace and no
    // picture is held whole twice.
    void prepareImages(const std::vector<std::string>& paths);
    // Off, prepareImages only registers its images: a run that never draws (the autoplayer's)
    // decodes no picture at all. On by default.
    void setDecodingAhead(bool ahead) { decodingAhead_ = ahead; }
    // Some image given to prepareImages is not on the device yet (or, with no device to
    // draw on, not decoded yet).
    bool isPreparing() const { return !preparing_.empty(); }
    // At the end of this frame every image given to prepareImages is decoded and uploaded,
    // waiting for the workers or decoding here: the screen that asks needs them on its next.
    void finishPreparing() { finishing_ = true; }
    // Every picture file but those named (resource names, as for addImage) lets go of its
    // pixels, in memory or on a device, until it is drawn again (see Texture2D::releasePixels):
    // what earlier screens showed does not pile up screen after screen.
    void releasePicturesOtherThan(const std::vector<std::string>& paths);
    // Once a frame, after drawing (the director does it): hands decoded rows to `device`.
    // With no device, decoded images gather in memory until drawn.
    void uploadPreparedImages(RenderDevice* device);

private:
    TextureCache() = default;

    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::vector<RefPtr<Texture2D>> preparing_;  // in the order they go to the device
    bool finishing_ = false;
    bool decodingAhead_ = true;
};

}  // namespace ink
