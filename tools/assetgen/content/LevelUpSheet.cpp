// "images/levelUp": the level-up burst shown over the stage, five frames of a shine sweeping
// across gold letters.
#include <cmath>
#include <string>

#include "content/Content.h"
#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Palette.h"
#include "core/SpriteSheet.h"

namespace assetgen::content {
namespace {

constexpr double width = 200, height = 80;

Canvas levelUpFrame(const Font& font, int frame) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const draw::Point centre{width / 2, height / 2};
    // Rays behind the letters turn a little each frame.
    cairo_save(cr);
    cairo_translate(cr, centre.x, centre.y);
    cairo_scale(cr, 1, 0.42);
    draw::glow(cr, {0, 0}, 95, palette::gold.withAlpha(0.55));
    draw::shape(cr, draw::star({0, 0}, 92, 40, 12, -90 + frame * 6), {palette::glow.withAlpha(0.35), 0, 0});
    cairo_restore(cr);
    const TextStyle letters{40, palette::white, palette::gold, palette::ink, 3, 0.14, 1.5};
    drawText(cr, font, "LEVEL UP!", {centre.x, centre.y + 14}, 0.5, letters);
    // The shine: a slanted white band crossing the letters from left to right.
    const double x = -40 + frame * 62;
    cairo_save(cr);
    cairo_pattern_t* shine = cairo_pattern_create_linear(x - 16, 0, x + 16, 0);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(shine, 0.5, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    return canvas;
}

void writeLevelUp(const Context& context) {
    const Font font(displayFontFile);
    SpriteSheet sheet("images/levelUp");
    for (int i = 0; i < 5; ++i) sheet.add("lvup" + std::to_string(i) + ".png", levelUpFrame(font, i));
    sheet.write(context.out);
}

}  // namespace

void addLevelUp(JobList& jobs) { jobs.push_back({"images/levelUp", 1, writeLevelUp}); }

}  // namespace assetgen::content
