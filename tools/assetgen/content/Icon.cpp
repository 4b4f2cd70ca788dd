// The application icon: Ryan in his guard on a night-street badge lit by a street lamp's glow,
// drawn afresh for every size a desktop asks for. At 16 and 32 pixels a figure is a smudge, so
// those carry a mark instead: the title's leaning white S on the hero's red headband.
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/characters/Roster.h"
#include "core/Canvas.h"
#include "core/Draw.h"
#include "core/Font.h"
#include "core/Palette.h"

namespace assetgen::content {
namespace {

// Drawn in a 128-unit square.
constexpr double kSide = 128;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};
constexpr int kLargestMark = 32;

void drawScene(cairo_t* cr) {
    draw::glow(cr, {kSide / 2 + 4, 62}, 58, palette::lamp.withAlpha(0.6));
    draw::shape(cr, draw::polygon({{0, 104}, {kSide, 96}, {kSide, kSide}, {0, kSide}}), {palette::asphalt, 0, 0});
    cairo_save(cr);
    cairo_translate(cr, kSide / 2, 110);
    cairo_scale(cr, 1, 0.22);
    draw::glow(cr, {0, 0}, 34, palette::ink.withAlpha(0.7));
    cairo_restore(cr);
    characters::drawCharacter(cr, characters::ryan(), "standing", 0, {kSide / 2 - 10, 110}, 0.74, false);
}

// Bold enough to read at 16 pixels: one letter filling the badge, one stripe behind it.
void drawMark(cairo_t* cr) {
    draw::shape(cr, draw::polygon({{0, 84}, {kSide, 44}, {kSide, 72}, {0, 112}}), {palette::danger, 0, 0});
    const Font font(displayFontFile);
    TextStyle style;
    style.size = 118;
    style.top = palette::white;
    style.bottom = Color::hex(0xdfe3f5);
    style.outline = palette::ink;
    style.outlineWidth = 9;
    style.slant = 0.12;
    drawText(cr, font, "S", {kSide / 2 + 2, 110}, 0.5, style);
}

void writeIcon(const Context& context, int pixels) {
    Canvas canvas = Canvas::pixels(pixels, pixels);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, pixels / kSide, pixels / kSide);
    const bool mark = pixels <= kLargestMark;
    // The small ones keep their rim inside the few pixels they have.
    const double inset = mark ? 2 : 4;
    const draw::Path badge = draw::roundedRect(inset, inset, kSide - 2 * inset, kSide - 2 * inset, mark ? 20 : 26);
    draw::verticalGradient(cr, badge, inset, kSide - inset, {palette::dusk, palette::night});
    cairo_save(cr);
    badge(cr);
    cairo_clip(cr);
    mark ? drawMark(cr) : drawScene(cr);
    cairo_restore(cr);
    // A gold rim with an ink edge, so the badge reads on light and dark panels alike.
    const double rim = mark ? 1.6 : 1;
    for (const auto& [color, width] : {std::pair{palette::ink, 7.0}, {palette::gold, 4.0}}) {
        badge(cr);
        draw::setColor(cr, color);
        cairo_set_line_width(cr, width * rim);
        cairo_stroke(cr);
    }
    canvas.writePng(context.out, "icons/stickbrawl-" + std::to_string(pixels) + ".png");
}

}  // namespace

void addIcon(JobList& jobs) {
    for (int pixels : kSizes)
        jobs.push_back({"icons/stickbrawl-" + std::to_string(pixels) + ".png", 0.5,
                        [pixels](const Context& context) { writeIcon(context, pixels); }});
}

}  // namespace assetgen::content
