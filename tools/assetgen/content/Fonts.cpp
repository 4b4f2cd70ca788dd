// The bitmap fonts of the interface, and the faces bundled for system-font labels: the two the
// screens name and the fallback for any other name.
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/BitmapFont.h"
#include "core/Palette.h"

namespace assetgen::content {
namespace {

struct FontFile {
    const char* name;
    BitmapFontStyle style;
};

const std::vector<FontFile>& fontFiles() {
    // Clean white text with a dark outline reads over any background; the combo counter is
    // bigger, leans forward and burns from gold to red.
    static const Color whiteTop = palette::white, whiteBottom = Color::hex(0xdfe3f5), edge = palette::ink;
    static const std::vector<FontFile> list = {
        {"images/impact_16", {16, whiteTop, whiteBottom, edge, 1.3}},
        {"images/impact_18", {18, whiteTop, whiteBottom, edge, 1.4}},
        {"images/impact_20", {20, whiteTop, whiteBottom, edge, 1.5}},
        {"images/impact_30", {30, whiteTop, whiteBottom, edge, 2.0}},
        {"images/combo", {42, palette::glow, palette::danger, Color::hex(0x2a0c18), 2.4, 0.18}},
    };
    return list;
}

}  // namespace

void addFonts(JobList& jobs) {
    for (const FontFile& file : fontFiles()) {
        jobs.push_back({std::string(file.name) + ".fnt", 1, [&file](const Context& context) {
                            const Font font(displayFontFile);
                            writeBitmapFont(context.out, file.name, font, file.style);
                        }});
    }
    static const std::pair<const char*, const std::filesystem::path*> bundled[] = {
        {"fonts/fallback.ttf", &fallbackFontFile},
        {"fonts/typewriter-bold.otf", &typewriterFontFile},
        {"fonts/condensed-extrabold.ttf", &condensedFontFile},
    };
    for (const auto& font : bundled)
        jobs.push_back({font.first, 0.1, [font](const Context& context) { context.out.copyFile(font.first, *font.second); }});
}

}  // namespace assetgen::content
