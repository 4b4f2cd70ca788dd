// The bitmap fonts of the interface, and the faces bundled for system-font labels: the display
// face, which stands for the phone fonts the screens name, and the fallback for any other name.
#include <string>
#include <vector>

#include "content/Content.h"
#include "core/BitmapFont.h"
#include "core/Output.h"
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
    // Each face goes with its own licence, as its Debian package states it: the package's
    // copyright file, and the licence's full text where that file only names it.
    struct Bundled {
        const char* name;
        const std::filesystem::path* face;
        std::vector<std::filesystem::path> licence;
    };
    static const Bundled bundled[] = {
        {"fonts/fallback.ttf", &fallbackFontFile, {"/usr/share/doc/fonts-dejavu-core/copyright"}},
        {"fonts/display-bold.otf", &displayFontFile, {"/usr/share/doc/fonts-bebas-neue/copyright"}},
    };
    for (const Bundled& font : bundled) {
        jobs.push_back({font.name, 0.1, [&font](const Context& context) { context.out.copyFile(font.name, *font.face); }});
        const std::string licenceName = std::filesystem::path(font.name).replace_extension(".LICENSE.txt").string();
        jobs.push_back({licenceName, 0.1, [&font, licenceName](const Context& context) {
                            std::string text;
                            for (const std::filesystem::path& part : font.licence)
                                text += (text.empty() ? "" : "\n") + readTextFile(part);
                            context.out.writeText(licenceName, text);
                        }});
    }
}

}  // namespace assetgen::content
