#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Output.h"

namespace assetgen {

// A texture atlas and its frame list. Frames are trimmed to their visible pixels, identical
// frames share one place in the atlas, and the list records the untrimmed size and offset so
// the engine draws each frame exactly where it was drawn.
class SpriteSheet {
public:
    // `name` without extension, e.g. "images/hero": writes images/hero.png and images/hero.plist.
    explicit SpriteSheet(std::string name) : name_(std::move(name)) {}

    void add(const std::string& frameName, Canvas&& frame);
    bool has(const std::string& frameName) const { return frames_.count(frameName) != 0; }
    std::vector<std::string> frameNames() const;

    void write(Output& out) const;

private:
    std::string name_;
    std::map<std::string, Canvas> frames_;
};

}  // namespace assetgen
