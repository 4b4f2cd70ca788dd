#include "engine/sprites/SpriteFrameCache.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/GeometryStrings.h"
#include "engine/io/PropertyList.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

std::string resolved(const std::string& name) {
    const std::string full = FileUtils::shared().fullPathForFilename(name);
    return full.empty() ? name : full;
}

// The atlas region a frame covers: a turned picture lies on its side.
Rect regionInAtlas(const Rect& rect, bool rotated) {
    return rotated ? Rect(rect.origin, Size(rect.size.height, rect.size.width)) : rect;
}

bool liesInside(const Rect& region, const Texture2D& texture) {
    return region.size.width > 0 && region.size.height > 0 && region.getMinX() >= 0 && region.getMinY() >= 0 &&
           region.getMaxX() <= static_cast<float>(texture.pixelsWide()) &&
           region.getMaxY() <= static_cast<float>(texture.pixelsHigh());
}

// The list's texture: "textureFileName" beside it, else the list's own name as a PNG.
Texture2D* textureOfList(const std::string& listPath, const Value& metadata) {
    const std::filesystem::path list(listPath);
    const std::string textureName = metadata["textureFileName"].asString();
    const std::filesystem::path texture = textureName.empty()
                                              ? std::filesystem::path(list).replace_extension(".png")
                                              : (list.parent_path() / textureName).lexically_normal();
    return TextureCache::shared().addImage(texture.string());
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    const std::string listPath = FileUtils::shared().fullPathForFilename(plistPath);
    if (listPath.empty()) {
        log("SpriteFrameCache: frame list \"%s\" not found", plistPath.c_str());
        return;
    }
    if (loadedLists_.contains(listPath)) return;

    const Value root = readPropertyListFile(listPath);
    if (root.isNull()) return;  // the reader said why
    const Value* frames = root.find("frames");
    if (!frames || frames->getType() != Value::Type::Dictionary) {
        log("SpriteFrameCache: \"%s\" has no \"frames\" dictionary", listPath.c_str());
        return;
    }
    const Value& metadata = root["metadata"];
    const int format = metadata["format"].asInt(2);
    if (format != 1 && format != 2) {
        log("SpriteFrameCache: \"%s\": frame-list format %d is not supported", listPath.c_str(), format);
        return;
    }
    Texture2D* texture = textureOfList(listPath, metadata);
    if (!texture) {
        log("SpriteFrameCache: \"%s\": its texture could not be loaded", listPath.c_str());
        return;
    }
    for (const auto& [name, entry] : frames->asValueMap()) addFrameFromList(listPath, texture, name, entry);
    loadedLists_.insert(listPath);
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
    if (!liesInside(regionInAtlas(rect, rotated), *texture)) {
        log("SpriteFrameCache: \"%s\": frame \"%s\" does not lie inside its %d x %d texture", listPath.c_str(),
            name.c_str(), texture->pixelsWide(), texture->pixelsHigh());
        return;
    }
    // A trimmed picture sits at its offset inside the original it was cut from.
    Size original = rect.size;
    Vec2 offset;
    if (const Value* sourceSize = entry.find("sourceSize")) {
        const Size size = sizeFromString(sourceSize->asString());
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
    frames_[name] = {frame, listPath};
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = {frame, ""};
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.frame.get();
    log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedLists_.clear();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    const std::string listPath = resolved(plistPath);
    std::erase_if(frames_, [&](const auto& item) { return item.second.source == listPath; });
    loadedLists_.erase(listPath);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

}  // namespace ink
