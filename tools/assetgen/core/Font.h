#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>
#include <string_view>

#include "core/Draw.h"

namespace assetgen {

// Fonts come from Debian packages (fonts-bebas-neue, fonts-dejavu-core); none is committed.
// The display face draws every figure and heading, the bitmap fonts' and the system-font labels'.
inline const std::filesystem::path displayFontFile = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
inline const std::filesystem::path fallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

// One font file opened for one thread: FreeType faces are not shared between threads.
class Font {
public:
    explicit Font(const std::filesystem::path& file);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    FT_Face face() const { return face_; }
    cairo_font_face_t* cairoFace() const { return cairoFace_; }

private:
    FT_Face face_ = nullptr;
    cairo_font_face_t* cairoFace_ = nullptr;
};

struct TextStyle {
    double size = 24;               // points
    Color top, bottom;              // vertical gradient of the fill
    Color outline;
    double outlineWidth = 3;        // points, drawn outside the letters
    double slant = 0;               // horizontal shear (0.2 leans the letters right)
    double tracking = 0;            // extra points between letters
};

// Width in points of a line of text.
double textWidth(cairo_t* cr, const Font& font, std::string_view text, const TextStyle& style);
// Draws one line with its baseline at `origin.y`; `alignX` 0 puts the left end at origin.x,
// 0.5 the middle, 1 the right end.
void drawText(cairo_t* cr, const Font& font, std::string_view text, draw::Point origin, double alignX,
              const TextStyle& style);

}  // namespace assetgen
