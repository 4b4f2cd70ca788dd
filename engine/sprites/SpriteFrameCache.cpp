/*
 * Turns frame lists into named sprite frames and hands them out by name. Loading resolves the
 * list's path, checks the list, fetches its texture pages and then stores each valid entry
 * together with the path it came from. That path lets one list's frames be removed later, and the
 * set of loaded paths makes a repeated load do nothing, so the two must be kept in step.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/GeometryStrings.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

// A file that can't be found keeps the name as given, so removal can still match a full path.
std::string resolved(const std::string& name) {
    const std::string full = FileUtils::shared().fullPathForFilename(name);
    return full.empty() ? name : full;
}

// The atlas region a frame covers: a turned picture lies on its side.
Rect regionInAtlas(const Rect& rect, bool rotated) {
    // A turned 30 x 50 picture covers 50 x 30 pixels of the atlas.
    return rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
}

bool liesInside(const Rect& region, const Texture2D& texture) {
    // Edges may touch the texture's border, but an empty or negative size is refused.
    return region.size.width > 0 && region.size.height > 0 && region.getMinX() >= 0 && region.getMinY() >= 0 &&
           region.getMaxX() <= static_cast<float>(texture.pixelsWide()) &&
           region.getMaxY() <= static_cast<float>(texture.pixelsHigh());
}

// The texture file `textureName` beside the list; the list's own name as a PNG when empty.
std::string texturePath(const std::string& listPath, const std::string& textureName) {
    // For "ui/a.plist", an empty name gives "ui/a.png" and "../b.png" gives "b.png".
    const std::filesystem::path list(listPath);
    const std::filesystem::path texture = textureName.empty()
                                              ? std::filesystem::path(list).replace_extension(".png")
                                              : (list.parent_path() / textureName).lexically_normal();
    return texture.string();
}

// The frame list at `listPath`, read: null (logged) when it has no usable "frames".
std::optional<Value> readFrameList(const std::string& listPath) {
    Value root = readPropertyListFile(listPath);
    if (root.isNull()) return std::nullopt;  // the reader said why
    const Value* frames = root.find("frames");
    // Both callers walk "frames" as a map, so its type is settled here.
    if (!frames || frames->getType() != Value::Type::Dictionary) {
        log("SpriteFrameCache: \"%s\" has no \"frames\" dictionary", listPath.c_str());
        return std::nullopt;
    }
    const int format = root["metadata"]["format"].asInt(2);
    if (format != 1 && format != 2) {
        log("SpriteFrameCache: \"%s\": frame-list format %d is not supported", listPath.c_str(), format);
        return std::nullopt;
    }
    return root;
}

// A frame's texture: its own "textureFileName" (a further page of the sheet), else the list's.
std::string textureNameOf(const Value& entry, const Value& metadata) {
    const std::string own = entry["textureFileName"].asString();
    return own.empty() ? metadata["textureFileName"].asString() : own;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    // The resolved path is the key, so different spellings of one file load it once.
    const std::string listPath = FileUtils::shared().fullPathForFilename(plistPath);
    if (listPath.empty()) {
        log("SpriteFrameCache: frame list \"%s\" not found", plistPath.c_str());
        return;
    }
    if (loadedLists_.contains(listPath)) return;

    const std::optional<Value> root = readFrameList(listPath);
    // A list that fails here isn't marked as loaded, so a later call tries again.
    if (!root) return;
    const Value& metadata = (*root)["metadata"];
    // Each page once, whatever number of frames lie on it.
    std::map<std::string, Texture2D*> pages;
    const auto pageNamed = [&](const std::string& textureName) {
        // The null goes in first, so a page that fails to load stays null and isn't tried again
        // for its other frames.
        const auto [page, added] = pages.emplace(textureName, nullptr);
        if (added) page->second = TextureCache::shared().addImage(texturePath(listPath, textureName));
        return page->second;
    };
    // The list's own texture is required even if every frame names another page; without it no
    // frame is added.
    if (!pageNamed(metadata["textureFileName"].asString())) {
        log("SpriteFrameCache: \"%s\": its texture could not be loaded", listPath.c_str());
        return;
    }
    for (const auto& [name, entry] : (*root)["frames"].asValueMap()) {
        Texture2D* texture = pageNamed(textureNameOf(entry, metadata));
        if (texture) addFrameFromList(listPath, texture, name, entry);
        else log("SpriteFrameCache: \"%s\": frame \"%s\" has no texture; left out", listPath.c_str(), name.c_str());
    }
    // Marked even when single frames were left out, so loading again won't retry those until the
    // list is removed.
    loadedLists_.insert(listPath);
}

std::vector<std::string> SpriteFrameCache::texturesOfFrames(const std::string& plistPath,
                                                            const std::vector<std::string>& prefixes) {
    // Gives the paths that loading would ask the texture cache for, without loading any image.
    // Each path appears once, and a list that can't be found or read gives none.
    std::vector<std::string> textures;
    const std::string listPath = FileUtils::shared().fullPathForFilename(plistPath);
    const std::optional<Value> root = listPath.empty() ? std::nullopt : readFrameList(listPath);
    if (!root) return textures;
    const Value& metadata = (*root)["metadata"];
    for (const auto& frame : (*root)["frames"].asValueMap()) {
        const std::string& name = frame.first;
        const auto named = [&name](const std::string& prefix) { return name.starts_with(prefix); };
        // With no prefixes nothing matches, while an empty prefix matches every name.
        if (std::none_of(prefixes.begin(), prefixes.end(), named)) continue;
        const std::string texture = texturePath(listPath, textureNameOf(frame.second, metadata));
        if (std::find(textures.begin(), textures.end(), texture) == textures.end()) textures.push_back(texture);
    }
    return textures;
}

void SpriteFrameCache::addFrameFromList(const std::string& listPath, Texture2D* texture, const std::string& name,
                                        const Value& entry) {
    const Value* frameText = entry.find("frame");
    if (!frameText) {
        log("SpriteFrameCache: \"%s\": frame \"%s\" has no \"frame\" rectangle", listPath.c_str(), name.c_str());
        return;
    }
    const Rect rect = rectFromString(frameText->asString());
    const bool rotated = entry["rotated"].asBool();
    // The rectangle is written upright, so it is turned before the check: a turned 30 x 50 frame
    // at (10, 30) ends at (60, 60) and fits a 64 x 64 texture, though upright it would reach 80
    // down.
    if (!liesInside(regionInAtlas(rect, rotated), *texture)) {
        log("SpriteFrameCache: \"%s\": frame \"%s\" does not lie inside its %d x %d texture", listPath.c_str(),
            name.c_str(), texture->pixelsWide(), texture->pixelsHigh());
        return;
    }
    // A trimmed picture sits at its offset inside the original it was cut from.
    Size original = rect.size;
    Vec2 offset;
    // Without "sourceSize" the picture is its own original, and an "offset" given alone is
    // ignored.
    if (const Value* sourceSize = entry.find("sourceSize")) {
        const Size size = sizeFromString(sourceSize->asString());
        // An original smaller in either direction can't contain the picture, so both its size and
        // the offset are dropped.
        if (size.width >= rect.size.width && size.height >= rect.size.height) {
            original = size;
            if (const Value* offsetText = entry.find("offset")) offset = vec2FromString(offsetText->asString());
        } else {
            log("SpriteFrameCache: \"%s\": frame \"%s\" is larger than its \"sourceSize\"; drawn untrimmed",
                listPath.c_str(), name.c_str());
        }
    }
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, original);
    frame->setOpaque(entry["opaque"].asBool());
    if (const Value* rows = entry.find("opaqueRows")) {
        // Read as a pair, first row then row count, with fractions cut off.
        const Vec2 band = vec2FromString(rows->asString());
        frame->setOpaqueRows({static_cast<int>(band.x), static_cast<int>(band.y)});
        // The setter empties a band it refuses, so a zero count is how the refusal shows; the
        // frame itself is still stored.
        if (frame->getOpaqueRows().count == 0)
            log("SpriteFrameCache: \"%s\": frame \"%s\" has \"opaqueRows\" %s outside its picture; drawn blended",
                listPath.c_str(), name.c_str(), rows->asString().c_str());
    }
    // A name already taken is overwritten and now belongs to this list, so removing the earlier
    // list leaves it in place.
    frames_[name] = {frame, listPath};
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Replaces whatever the name held; null leaves the old frame there.
    if (frame) frames_[name] = {frame, ""};
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    // The cache keeps its own hold on the frame, so a caller that needs it beyond a removal must
    // retain it.
    if (it != frames_.end()) return it->second.frame.get();
    log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    // Forgotten along with the frames; otherwise loading a list again would return early and bring
    // nothing back.
    loadedLists_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    const std::string listPath = resolved(plistPath);
    // Must resolve to the same path as when loaded, since frames are matched by that string.
    std::erase_if(frames_, [&](const auto& item) { return item.second.source == listPath; });
    loadedLists_.erase(listPath);
}

// The list stays marked as loaded, so loading it again doesn't restore this frame.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

}  // namespace ink
