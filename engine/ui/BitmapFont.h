#pragma once
// A bitmap font in the AngelCode text format (.fnt) with its one PNG page beside it. Metrics are
// kept as the file gives them, in texture pixels; labels turn them into points.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace ink {

struct BitmapGlyph {
    Rect rect;       // in the page, pixels, y down from the page's top
    float xOffset;   // pen to the glyph's left edge
    float yOffset;   // line top to the glyph's top edge
    float xAdvance;  // pen movement after the glyph
};

struct BitmapFontMetrics {
    float lineHeight = 0;
    std::string pageFile;  // as written in the file, relative to the .fnt's folder
    int pageWidth = 0, pageHeight = 0;
    std::map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kernings;

    const BitmapGlyph* glyph(char32_t code) const;
    float kerning(char32_t first, char32_t second) const;
};

// The metrics of a .fnt text, or nothing with one log line naming `sourceName`, the line and
// the problem.
std::optional<BitmapFontMetrics> parseBitmapFont(std::string_view text, const std::string& sourceName);

class BitmapFont {
public:
    // The font of a .fnt file (resolved through FileUtils), parsed once and kept; null, with a
    // log line, when the file or its page cannot be read.
    static const BitmapFont* load(const std::string& fntFile);
    // Forgets every font, e.g. before the textures are dropped.
    static void purgeCache();

    const BitmapFontMetrics& metrics() const { return metrics_; }
    Texture2D* page() const { return page_.get(); }

private:
    BitmapFont(BitmapFontMetrics metrics, Texture2D* page) : metrics_(std::move(metrics)), page_(page) {}

    BitmapFontMetrics metrics_;
    RefPtr<Texture2D> page_;
};

}  // namespace ink
