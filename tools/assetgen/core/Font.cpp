/*
 * Opens font files through FreeType, wraps them as cairo font faces, and measures and draws lines
 * of text. drawText measures first, because alignment moves the start by a share of the width,
 * then traces the letters into one path that it outlines and fills. Measuring and drawing select
 * the font with the same matrix, so their advances agree. Text is taken byte by byte while cairo
 * expects UTF-8, so it must be plain ASCII.
 */
#include "core/Font.h"

#include <cairo-ft.h>

#include <mutex>
#include <stdexcept>
#include <string>

namespace assetgen {
namespace {

// One FreeType library for the process; opening and closing faces takes the lock, using a
// face does not (each face stays on one thread).
std::mutex faceMutex;

// Built on the first call. If that throws, the static stays unset and the next call tries again.
FT_Library library() {
    static FT_Library shared = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) throw std::runtime_error("FreeType does not start");
        return made;
    }();
    return shared;
}

// cairo tells user data apart by the address of the key; its value is not used.
const cairo_user_data_key_t faceKey{};

// cairo may keep a font face in its caches after we let go of it; the face closes with it.
void closeFace(void* face) {
    std::lock_guard lock(faceMutex);
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

Font::Font(const std::filesystem::path& file) {
    {
        std::lock_guard lock(faceMutex);
        if (FT_New_Face(library(), file.c_str(), 0, &face_) != 0)
            throw std::runtime_error(file.string() +
                                     ": cannot open the font (is its Debian package installed? see tools/deps.sh)");
    }
    cairoFace_ = cairo_ft_font_face_create_for_ft_face(face_, 0);
    cairo_font_face_set_user_data(cairoFace_, &faceKey, face_, closeFace);
}

// Gives up this object's reference only. Closing the FT_Face here could pull it from under cairo,
// so that is left to closeFace.
Font::~Font() { cairo_font_face_destroy(cairoFace_); }

namespace {

void selectFont(cairo_t* cr, const Font& font, const TextStyle& style) {
    cairo_set_font_face(cr, font.cairoFace());
    cairo_matrix_t matrix;
    // The slant term moves points sideways by their height. Letter tops have negative y, so with
    // size 20 and slant 0.2 a point one em up moves 4 to the right.
    cairo_matrix_init(&matrix, style.size, 0, -style.slant * style.size, style.size, 0, 0);
    cairo_set_font_matrix(cr, &matrix);
}

// Adds the outlines of the letters to the path, one by one so tracking applies.
double tracePath(cairo_t* cr, std::string_view text, draw::Point origin, const TextStyle& style) {
    double x = origin.x;
    for (char c : text) {
        const char letter[2] = {c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        cairo_move_to(cr, x, origin.y);
        cairo_text_path(cr, letter);
        x += extents.x_advance + style.tracking;
    }
    return x - origin.x - (text.empty() ? 0 : style.tracking);
}

}  // namespace

double textWidth(cairo_t* cr, const Font& font, std::string_view text, const TextStyle& style) {
    cairo_save(cr);
    selectFont(cr, font, style);
    double width = 0;
    for (char c : text) {
        const char letter[2] = {c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        width += extents.x_advance + style.tracking;
    }
    cairo_restore(cr);
    // The gap after the last letter does not count: three letters of advance 10 with tracking 2
    // add up to 36 and give 34.
    return width - (text.empty() ? 0 : style.tracking);
}

void drawText(cairo_t* cr, const Font& font, std::string_view text, draw::Point origin, double alignX,
              const TextStyle& style) {
    const double width = textWidth(cr, font, text, style);
    const draw::Point start{origin.x - width * alignX, origin.y};
    cairo_save(cr);
    selectFont(cr, font, style);
    cairo_new_path(cr);
    tracePath(cr, text, start, style);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.outlineWidth > 0) {
        draw::setColor(cr, style.outline);
        // A stroke is centred on the letter's edge, so doubling puts the full outline width
        // outside. The fill must follow, to cover the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, origin.y - style.size * 0.75, 0, origin.y);
    cairo_pattern_add_color_stop_rgba(fill, 0, style.top.r, style.top.g, style.top.b, style.top.a);
    cairo_pattern_add_color_stop_rgba(fill, 1, style.bottom.r, style.bottom.g, style.bottom.b, style.bottom.a);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

}  // namespace assetgen
