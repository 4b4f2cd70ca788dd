#pragma once
// Every named sprite frame, filled from frame lists (property lists describing where each
// picture of a sheet lies) and emptied per list or wholly.
//
// A frame list holds "frames": name -> {"frame": "{{x,y},{w,h}}", "offset": "{x,y}",
// "rotated", "sourceSize": "{w,h}"}, all in pixels of the sheet, and "metadata": {"format"
// (1 or 2), "textureFileName" (beside the list)}. "sourceColorRect" and the metadata's "size"
// repeat what the rest says and are not read. A sheet spread over several textures (pages, so
// that a screen decodes only those it shows) gives a frame on a further page its own
// "textureFileName"; "opaque" marks a frame without a transparent pixel, "opaqueRows" ("{first,
// count}", from the picture's top) the rows of one whose every pixel is covered.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/sprites/SpriteFrame.h"

namespace ink {

class Value;

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads a list and its texture once; a list that cannot be used is logged and skipped, and
    // a bad entry is logged and left out.
    void addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The full paths of the textures that the list's frames named with one of `prefixes` (all
    // frames, for the prefix "") lie on, each once, without loading anything: what to decode
    // ahead of those frames' first draw. Empty when the list cannot be read (logged).
    static std::vector<std::string> texturesOfFrames(const std::string& plistPath,
                                                     const std::vector<std::string>& prefixes);

    // Null, with a log line, when no frame has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Asks without complaining, for callers that probe a numbered series.
    bool hasSpriteFrame(const std::string& name) const { return frames_.contains(name); }

    void removeSpriteFrames();
    // Only the frames the list brought that no later list or call replaced.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrameByName(const std::string& name);

private:
    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string source;  // full path of the list it came from; "" when added by hand
    };

    SpriteFrameCache() = default;
    void addFrameFromList(const std::string& listPath, Texture2D* texture, const std::string& name,
                          const Value& entry);

    std::map<std::string, Entry> frames_;
    std::set<std::string> loadedLists_;
};

}  // namespace ink
