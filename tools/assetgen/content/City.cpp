/*
 * Paints the parts of a night city straight onto a cairo context: sky, stars, moon, buildings,
 * signs, road, lamps and a darkening overlay. The functions keep no state of their own and don't
 * call each other, so the caller layers a scene by the order of its calls, back to front.
 * Positions are in the caller's units with y growing downwards. Stars and buildings take their
 * variation from the caller's Rng, so adding or reordering random calls changes what later calls
 * with the same generator draw.
 */
#include "content/City.h"

#include <cmath>

#include "core/Palette.h"

namespace assetgen::content::city {

using draw::Point;

void sky(cairo_t* cr, double width, double horizonY, const Sky& colors) {
    // The gradient ends at the horizon but the shape goes on 200 units below it, so low gaps in
    // whatever stands there still have sky behind them.
    draw::verticalGradient(cr, draw::roundedRect(0, 0, width, horizonY + 200, 0), 0, horizonY,
                           {colors.top, colors.middle, colors.horizon});
}

void stars(cairo_t* cr, Rng& rng, double width, double bottom, int count) {
    for (int i = 0; i < count; ++i) {
        // The second random factor pulls the heights towards 0, so stars crowd the top and thin
        // out near bottom.
        const Point p{rng.uniform(0, width), rng.uniform(0, bottom) * rng.unit()};
        const double size = rng.uniform(0.4, 1.2);
        draw::setColor(cr, palette::white.withAlpha(rng.uniform(0.3, 0.9)));
        cairo_arc(cr, p.x, p.y, size, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void moon(cairo_t* cr, Point centre, double radius) {
    draw::glow(cr, centre, radius * 3.2, palette::glow.withAlpha(0.25));
    draw::shape(cr, draw::circle(centre, radius), {Color::hex(0xfff1c9), 1.5, radius * 0.18, 0.5});
    // A few soft craters.
    const Color crater = Color::hex(0xf0dca8);
    // Crater offsets and sizes are fractions of the radius. The farthest reaches about 0.53 + 0.14
    // = 0.67 of it, so all three stay on the disc at any size.
    draw::shape(cr, draw::circle(centre + Point{radius * 0.3, radius * 0.2}, radius * 0.22), {crater, 0, 0});
    draw::shape(cr, draw::circle(centre + Point{-radius * 0.35, radius * 0.4}, radius * 0.14), {crater, 0, 0});
    draw::shape(cr, draw::circle(centre + Point{-radius * 0.1, -radius * 0.4}, radius * 0.1), {crater, 0, 0});
}

void skyline(cairo_t* cr, Rng& rng, const Skyline& row) {
    for (double x = row.left; x < row.right;) {
        // The last building ends exactly at the right edge, so rows tile side by side.
        double w = rng.uniform(row.minWidth, row.maxWidth);
        // A remainder too narrow for another building joins this one: with 50 left, w = 35 and
        // minWidth = 20, the 15 left over makes w = 50. An overshoot gives a negative remainder
        // and is cut back the same way. The last building can therefore be wider than maxWidth.
        // Widths must be positive or x would not advance.
        if (row.right - x - w < row.minWidth) w = row.right - x;
        const double h = rng.uniform(row.minHeight, row.maxHeight);
        const double top = row.baseY - h;
        const draw::Style body{row.body.mix(palette::night, rng.uniform(0, 0.25)), row.outline, row.outline > 0 ? 2.0 : 0.0,
                               0.12};
        // The body reaches 40 below baseY, while its windows stop above that line.
        draw::shape(cr, draw::roundedRect(x, top, w, h + 40, 1.5), body);
        // The second roll happens when the first fails, so about 30% of roofs get a box, 0.7 * 0.3
        // = 21% an antenna and the rest stay bare.
        if (rng.chance(0.3)) {  // a roof box or an antenna
            const double boxW = w * rng.uniform(0.2, 0.4);
            draw::shape(cr, draw::roundedRect(x + w * 0.2, top - 6, boxW, 7, 1), body);
        } else if (rng.chance(0.3)) {
            draw::setColor(cr, body.fill.darker(0.3));
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, x + w * 0.6, top);
            cairo_line_to(cr, x + w * 0.6, top - h * 0.25);
            cairo_stroke(cr);
            draw::glow(cr, {x + w * 0.6, top - h * 0.25}, 3, palette::danger.withAlpha(0.9));
        }
        // Stretches the window spacing to divide the width evenly: w = 30 gives floor(4.28) = 4
        // columns of 7.5. The margins below then drop the fourth, leaving three windows 3.75 wide.
        const double cell = std::max(4.0, w / std::floor(w / 7));
        for (double wy = top + 6; wy < row.baseY - 6; wy += 9)
            for (double wx = x + 3; wx + cell * 0.5 < x + w - 2; wx += cell) {
                // A lit window makes one more rng call for its brightness, so changing litShare
                // also changes the buildings that follow.
                const bool lit = rng.chance(row.litShare);
                draw::setColor(cr, lit ? row.window.withAlpha(rng.uniform(0.6, 1)) : body.fill.darker(0.25));
                cairo_rectangle(cr, wx, wy, cell * 0.5, 4.5);
                cairo_fill(cr);
            }
        x += w;
    }
}

void neonSign(cairo_t* cr, double x, double y, double width, double height, const Color& tube, const Font* font,
              std::string_view word) {
    draw::glow(cr, {x + width / 2, y + height / 2}, std::max(width, height) * 0.9, tube.withAlpha(0.35));
    draw::shape(cr, draw::roundedRect(x, y, width, height, 3), {palette::night.withAlpha(0.85), 1.2, 0});
    if (font && !word.empty()) {
        const bool tall = height > width;
        const double size = tall ? width * 0.8 : height * 0.78;
        const TextStyle lit{size, tube.lighter(0.6), tube.lighter(0.35), tube.withAlpha(0.55), size * 0.09, 0, 0.5};
        // A wide sign draws the whole word once and breaks. A tall one 20 wide has size 16 and
        // steps 14.4 per letter; nothing here fits the word to the height, so the caller must
        // leave room. Letters are cut byte by byte, which suits single-byte characters.
        for (size_t i = 0; i < word.size(); ++i) {
            // Tall signs stack their letters.
            const draw::Point at = tall ? draw::Point{x + width / 2, y + 4 + size * 0.9 * (i + 1)}
                                        : draw::Point{x + width / 2, y + height / 2 + size * 0.36};
            drawText(cr, *font, tall ? word.substr(i, 1) : word, at, 0.5, lit);
            if (!tall) break;
        }
        return;
    }
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A wide translucent pass goes under a thin bright one to look like a lit tube. Stroking
    // clears the path, so each pass builds it again.
    for (auto [lineWidth, color] : {std::pair{4.0, tube.withAlpha(0.45)}, std::pair{1.6, tube.lighter(0.6)}}) {
        draw::setColor(cr, color);
        cairo_set_line_width(cr, lineWidth);
        draw::roundedRect(x + 3, y + 3, width - 6, height - 6, 2)(cr);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// For a width of 568 there are 15 slabs of about 37.9 and 9 lane steps of about 63.1. The width
// must be at least 30 so that both counts round to 1 or more.
void street(cairo_t* cr, const Street& s) {
    // Slabs and lane marks repeat a whole number of times across the width, so tiles join.
    const double slab = s.width / std::round(s.width / 38), lane = s.width / std::round(s.width / 60);
    // Sidewalk slabs.
    draw::verticalGradient(cr, draw::roundedRect(0, s.sidewalkTop, s.width, s.kerbY - s.sidewalkTop, 0),
                           s.sidewalkTop, s.kerbY, {palette::concrete.mix(palette::haze, 0.3), palette::concrete});
    draw::setColor(cr, palette::concrete.darker(0.3));
    cairo_set_line_width(cr, 0.8);
    // Starting half a slab in puts the tile edge in the middle of a slab, clear of the joints even
    // though they lean 6 to the left.
    for (double x = slab / 2; x < s.width + 6; x += slab) {
        cairo_move_to(cr, x, s.sidewalkTop);
        cairo_line_to(cr, x - 6, s.kerbY);
    }
    cairo_stroke(cr);
    // Kerb.
    draw::shape(cr, draw::roundedRect(-2, s.kerbY, s.width + 4, 5, 0), {palette::concrete.lighter(0.2), 1.2, 1.5});
    // Road with lane marks.
    draw::verticalGradient(cr, draw::roundedRect(0, s.kerbY + 5, s.width, s.bottom - s.kerbY - 5, 0), s.kerbY + 5,
                           s.bottom, {palette::asphalt.mix(palette::haze, 0.25), palette::asphalt});
    const double laneY = (s.kerbY + s.bottom) / 2 + 6;
    // Each mark fills the middle half of its step, so the quarter gaps at both tile edges add up
    // to one normal gap.
    for (double x = lane / 4; x < s.width; x += lane)
        draw::shape(cr, draw::roundedRect(x, laneY, lane / 2, 3, 1.5), {palette::glow.withAlpha(0.75), 0, 0});
}

void lampPost(cairo_t* cr, double x, double footY, double height) {
    const double top = footY - height;
    // Light pool on the ground and the glow around the lamp.
    cairo_save(cr);
    // The squashed scale turns a round glow of 22 into a flat pool about 70 by 13. It must be
    // undone before the post is drawn.
    cairo_translate(cr, x + 14, footY);
    cairo_scale(cr, 3.2, 0.6);
    draw::glow(cr, {0, 0}, 22, palette::lamp.withAlpha(0.45));
    cairo_restore(cr);
    draw::glow(cr, {x + 16, top + 6}, 40, palette::lamp.withAlpha(0.5));
    const Color metal = Color::hex(0x343a5e);
    draw::limb(cr, {{x, footY}, {x, top + 6}, {x + 4, top}, {x + 16, top}}, 3, metal, 1);
    draw::shape(cr, draw::roundedRect(x - 3, footY - 8, 6, 8, 1.5), {metal, 1, 1});
    draw::shape(cr, draw::polygon({{x + 9, top - 1}, {x + 23, top - 1}, {x + 21, top + 5}, {x + 11, top + 5}}),
                {metal.lighter(0.1), 1, 0});
    draw::shape(cr, draw::ellipse({x + 16, top + 5}, 5, 1.6), {palette::glow, 0, 0});
}

void vignette(cairo_t* cr, double width, double height, double strength) {
    // At 568 by 320 the shade starts 144 from the centre and is full at 352. A corner, 326 away,
    // gets about 87% of strength, and the middle of the top edge about 8%.
    cairo_pattern_t* shade =
        cairo_pattern_create_radial(width / 2, height / 2, height * 0.45, width / 2, height / 2, width * 0.62);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, palette::night.r * 0.4, palette::night.g * 0.4, palette::night.b * 0.4,
                                      strength);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    // The context holds its own reference to the source pattern, so this releases just the one
    // created here.
    cairo_pattern_destroy(shade);
}

}  // namespace assetgen::content::city
