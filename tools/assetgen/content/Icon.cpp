// The application icon: Ryan in his guard on a night-street badge lit by a street lamp's glow,
// drawn afresh for every size a desktop asks for, so the small ones stay sharp.
#include <string>
#include <utility>

#include "content/Content.h"
#include "content/characters/Roster.h"
#include "core/Canvas.h"
#include "core/Draw.h"
#include "core/Palette.h"

namespace assetgen::content {
namespace {

// Drawn in a 128-unit square.
constexpr double kSide = 128;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

void writeIcon(const Context& context, int pixels) {
    Canvas canvas = Canvas::pixels(pixels, pixels);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, pixels / kSide, pixels / kSide);
    const draw::Path badge = draw::roundedRect(4, 4, kSide - 8, kSide - 8, 26);
    draw::verticalGradient(cr, badge, 4, kSide - 4, {palette::dusk, palette::night});
    cairo_save(cr);
    badge(cr);
    cairo_clip(cr);
    draw::glow(cr, {kSide / 2 + 4, 62}, 58, palette::lamp.withAlpha(0.6));
    draw::shape(cr, draw::polygon({{0, 104}, {kSide, 96}, {kSide, kSide}, {0, kSide}}), {palette::asphalt, 0, 0});
    cairo_save(cr);
    cairo_translate(cr, kSide / 2, 110);
    cairo_scale(cr, 1, 0.22);
    draw::glow(cr, {0, 0}, 34, palette::ink.withAlpha(0.7));
    cairo_restore(cr);
    characters::drawCharacter(cr, characters::ryan(), "standing", 0, {kSide / 2 - 10, 110}, 0.74, false);
    cairo_restore(cr);
    // A gold rim with an ink edge, so the badge reads on light and dark panels alike.
    for (const auto& [color, width] : {std::pair{palette::ink, 7.0}, {palette::gold, 4.0}}) {
        badge(cr);
        draw::setColor(cr, color);
        cairo_set_line_width(cr, width);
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
