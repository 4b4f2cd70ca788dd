#pragma once

#include <string>

#include "core/Font.h"
#include "core/Output.h"

namespace assetgen {

struct BitmapFontStyle {
    double size;        // points; glyphs are rendered at two pixels per point
    Color top, bottom;  // fill gradient over the letters' height
    Color outline;
    double outlineWidth;  // points
    double slant = 0;
};

// Renders the printable ASCII characters of `font` into one page and writes the AngelCode
// text format: `name` "images/impact_16" gives images/impact_16.fnt and images/impact_16.png.
void writeBitmapFont(Output& out, const std::string& name, const Font& font, const BitmapFontStyle& style);

}  // namespace assetgen
