#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Output.h"
#include "core/PixelRect.h"

namespace assetgen {

// A texture atlas and its frame list. Frames are trimmed to their visible pixels, identical
// frames share one place in the atlas, and the list records the untrimmed size and offset so
// the engine draws each frame exactly where it was drawn.
//
// A sheet may spread over pages, textures of their own that the game decodes only when it
// needs them: the first page is "<name>.png", each further one "<name>-<page>.png", and a frame
// on a further page names its texture in the list.
class SpriteSheet {
public:
    // `name` without extension, e.g. "images/hero": writes images/hero.png and images/hero.plist.
    explicit SpriteSheet(std::string name) : name_(std::move(name)) {}

    // Frames added from now on go on the page `page` (not empty).
    void beginPage(const std::string& page);
    void add(const std::string& frameName, Canvas&& frame);
    bool has(const std::string& frameName) const { return frames_.count(frameName) != 0; }
    std::vector<std::string> frameNames() const;

    void write(Output& out) const;

private:
    struct Frame {
        Canvas canvas;
        std::string page;  // "" for the first
    };
    struct Placement {
        PixelRect atlas;  // where the picture lies on its page
        PixelRect trim;   // what of the frame it holds
    };
    // "<name>" for the first page, "<name>-<page>" for a further one.
    std::string pageName(const std::string& page) const;
    // Packs the frames of `page` into its texture, writes it and records where each frame lies;
    // gives the texture's size.
    PixelRect writePage(Output& out, const std::string& page, std::map<std::string, Placement>& places) const;

    std::string name_;
    std::string page_;
    std::map<std::string, Frame> frames_;
};

}  // namespace assetgen
