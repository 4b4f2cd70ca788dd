/*
 * Turns a font into a page of glyph pictures and a text table of their positions and metrics. A
 * first pass measures each character and records its box, the packer then assigns places on the
 * page, and a second pass draws the glyphs there and writes their table entries. The glyph list,
 * the size list and the packed places share one index, so they must stay in the same order.
 */
#include "core/BitmapFont.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/ShelfPacker.h"

namespace assetgen {
namespace {

constexpr int firstChar = 32, lastChar = 126;

struct Glyph {
    int id;
    PixelRect box;  // bounds around the baseline origin, outline included (w, h in pixels)
    int advance;
};

}  // namespace

void writeBitmapFont(Output& out, const std::string& name, const Font& font, const BitmapFontStyle& style) {
    // The canvases here have a scale of 1, so points are converted by hand: size 16 becomes 32
    // pixels.
    const double pixels = style.size * contentScale;
    const double outline = style.outlineWidth * contentScale;
    const TextStyle text{pixels, style.top, style.bottom, style.outline, outline, style.slant, 0};

    // Measure with a scratch canvas drawn in pixels.
    Canvas scratch = Canvas::pixels(4, 4);
    cairo_t* cr = scratch.cr();
    cairo_set_font_face(cr, font.cairoFace());
    cairo_matrix_t matrix;
    // With y pointing down, the negative shear moves points above the baseline to the right. At 40
    // pixels and slant 0.2, a point 20 pixels up moves by 4. Measuring without the slant would
    // give boxes that cut slanted letters.
    cairo_matrix_init(&matrix, pixels, 0, -style.slant * pixels, pixels, 0, 0);
    cairo_set_font_matrix(cr, &matrix);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(cr, &fontExtents);
    // The extents leave out the outline, so boxes grow by it plus one spare pixel: an outline of
    // 2.5 pixels gives 4.
    const int pad = static_cast<int>(std::ceil(outline)) + 1;
    const int base = static_cast<int>(std::ceil(fontExtents.ascent)) + pad;
    const int lineHeight = static_cast<int>(std::ceil(fontExtents.ascent + fontExtents.descent)) + 2 * pad;

    std::vector<Glyph> glyphs;
    std::vector<PixelRect> sizes;
    for (int id = firstChar; id <= lastChar; ++id) {
        const char letter[2] = {static_cast<char>(id), 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, letter, &e);
        Glyph g{id, {}, static_cast<int>(std::lround(e.x_advance + outline * 0.6))};
        if (e.width > 0) {
            // Near edges round down and far edges up, so no part of a pixel is lost. A bearing of
            // 1.4, width 10.2 and pad 4 give left -3 and width 19.
            const int left = static_cast<int>(std::floor(e.x_bearing)) - pad;
            const int top = static_cast<int>(std::floor(e.y_bearing)) - pad;
            g.box = {left, top, static_cast<int>(std::ceil(e.x_bearing + e.width)) + pad - left,
                     static_cast<int>(std::ceil(e.y_bearing + e.height)) + pad - top};
        } else {
            // A character without ink, such as the space, keeps its advance but draws nothing.
            g.box = {0, 0, 0, 0};
        }
        glyphs.push_back(g);
        // Empty glyphs still take a 1 by 1 place, which keeps the packer's indices in step with
        // the glyphs.
        sizes.push_back({0, 0, std::max(g.box.w, 1), std::max(g.box.h, 1)});
    }
    const Packing packing = packShelves(sizes, 2, 4096, (name + ".png").c_str());

    Canvas page = Canvas::pixels(packing.width, packing.height);
    // The table names its page without the folder because both files are written side by side; a
    // name without a slash is kept whole.
    const std::string pageName = name.substr(name.find_last_of('/') + 1) + ".png";
    std::string fnt = "info face=\"" + std::string(font.face()->family_name) + "\" size=" +
                      std::to_string(static_cast<int>(pixels)) + " bold=1 italic=" + (style.slant ? "1" : "0") +
                      " charset=\"\" unicode=0 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    fnt += "common lineHeight=" + std::to_string(lineHeight) + " base=" + std::to_string(base) +
           " scaleW=" + std::to_string(packing.width) + " scaleH=" + std::to_string(packing.height) +
           " pages=1 packed=0\n";
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        const PixelRect& place = packing.places[i];
        if (g.box.w > 0) {
            const char letter[2] = {static_cast<char>(g.id), 0};
            cairo_save(page.cr());
            cairo_rectangle(page.cr(), place.x, place.y, place.w, place.h);
            cairo_clip(page.cr());
            // The pen goes where the box's corner meets its place: place 100 with box.x -3 puts
            // the pen at 103.
            drawText(page.cr(), font, letter, {static_cast<double>(place.x - g.box.x), static_cast<double>(place.y - g.box.y)},
                     0, text);
            cairo_restore(page.cr());
        }
        fnt += "char id=" + std::to_string(g.id) + " x=" + std::to_string(g.box.w ? place.x : 0) +
               " y=" + std::to_string(g.box.w ? place.y : 0) + " width=" + std::to_string(g.box.w) +
               " height=" + std::to_string(g.box.h) + " xoffset=" + std::to_string(g.box.x) +
               " yoffset=" + std::to_string(base + g.box.y) + " xadvance=" + std::to_string(g.advance) +
               " page=0 chnl=15\n";
    }
    page.writePng(out, name + ".png");
    out.writeText(name + ".fnt", fnt);
}

}  // namespace assetgen
