/*
 * Paints the street props as cairo vector shapes. The fixed-size props each get a canvas of their
 * own, which goes to the sprite sheet under a file name, while the crate and the drum are drawn
 * straight into the caller's context at a position the caller picks. No state is kept between
 * calls. Within a painter later shapes cover earlier ones, so the order of the calls is the
 * layering, back to front.
 */
#include "content/Props.h"

#include "core/Canvas.h"
#include "core/Palette.h"

namespace assetgen::content::props {
namespace {

void neonSign(cairo_t* cr, const Font& font, bool on) {
    draw::shape(cr, draw::roundedRect(2, 2, 76, 36, 6), {Color::hex(0x1d1a35), 1.75, 2});
    // The unlit tube is the pink mixed with the board's own colour, so it sinks into the board but
    // keeps its hue.
    const Color tube = on ? palette::neonPink : palette::neonPink.mix(Color::hex(0x1d1a35), 0.75);
    if (on) draw::glow(cr, {40, 20}, 40, palette::neonPink.withAlpha(0.4));
    const TextStyle text{24, on ? tube.lighter(0.55) : tube, on ? tube.lighter(0.3) : tube,
                         on ? tube.withAlpha(0.6) : tube.darker(0.3), on ? 2.2 : 0.8, 0.05, 2};
    drawText(cr, font, "OPEN", {40, 29}, 0.5, text);
}

void vendingMachine(cairo_t* cr, const Color& body, const Font& font, const char* label) {
    draw::shape(cr, draw::roundedRect(2, 2, 88, 136, 6), {body, 1.75, 4});
    draw::shape(cr, draw::roundedRect(8, 10, 56, 78, 3), {Color::hex(0x232845), 1.4, 0});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // The colour follows the diagonal: row 0 runs danger, cyan, lime, danger and row 1
            // starts at cyan, so cans next to each other never match.
            const Color can = (row + col) % 3 == 0 ? palette::danger : (row + col) % 3 == 1 ? palette::neonCyan : palette::neonLime;
            // Cans start at x 12, 25, 38 and 51, the last ending at 59, and the bottom row ends at
            // y 80, all within the window (8 to 64 by 10 to 88).
            draw::shape(cr, draw::roundedRect(12 + col * 13, 16 + row * 24, 8, 16, 2), {can, 1, 1});
        }
    // The light blinks at (77, 79) from the bottom-left, that is (77, 61) from the top.
    draw::shape(cr, draw::roundedRect(68, 46, 18, 26, 3), {body.darker(0.2), 1.3, 0});
    draw::shape(cr, draw::roundedRect(70, 92, 14, 4, 2), {palette::ink, 1, 0});
    draw::shape(cr, draw::roundedRect(12, 104, 68, 20, 3), {palette::ink, 1.3, 0});
    drawText(cr, font, label, {46, 138 - 40}, 0.5, {14, palette::white, palette::white, body.darker(0.5), 1.2, 0, 1});
}

void light(cairo_t* cr) {
    draw::glow(cr, {6, 6}, 6, palette::neonLime.withAlpha(0.8));
    draw::shape(cr, draw::circle({6, 6}, 2.6), {palette::neonLime.lighter(0.4), 0.8, 0});
}

}  // namespace

void addStreetPropFrames(SpriteSheet& sheet, const Font& font) {
    // `paint` is generic so that both capturing lambdas and the plain function `light` fit.
    // Painting must come before the move, which gives the canvas away.
    auto add = [&](const std::string& name, double w, double h, auto paint) {
        Canvas canvas(w, h);
        paint(canvas.cr());
        sheet.add(name, std::move(canvas));
    };
    add("neonSign_on.png", 80, 40, [&](cairo_t* cr) { neonSign(cr, font, true); });
    add("neonSign_off.png", 80, 40, [&](cairo_t* cr) { neonSign(cr, font, false); });
    add("vendingMachine.png", 92, 140, [&](cairo_t* cr) { vendingMachine(cr, Color::hex(0xd8413c), font, "COLA"); });
    add("vendingMachine2.png", 92, 140, [&](cairo_t* cr) { vendingMachine(cr, Color::hex(0x3d7fd8), font, "SODA"); });
    add("light.png", 12, 12, light);
}


void crate(cairo_t* cr, double x, double y, double width, double height) {
    const Color wood = Color::hex(0xb07a43);
    draw::shape(cr, draw::roundedRect(x, y, width, height, 2), {wood, 1.75, 3});
    // Taking the shorter side keeps the frame equally thick all round: a 40 by 30 crate gets 4.2
    // points on each edge.
    const double inset = std::min(width, height) * 0.14;
    draw::shape(cr, draw::roundedRect(x + inset, y + inset, width - 2 * inset, height - 2 * inset, 1),
                {wood.darker(0.18), 1.2, 0});
    // Cross braces.
    draw::limb(cr, {{x + inset, y + inset}, {x + width - inset, y + height - inset}}, inset * 0.8, wood.lighter(0.08), 1);
    draw::limb(cr, {{x + width - inset, y + inset}, {x + inset, y + height - inset}}, inset * 0.8, wood.lighter(0.08), 1);
}

void drum(cairo_t* cr, draw::Point top, double width, double height, bool burning) {
    // The glow goes first so that the drum stands in front of it.
    if (burning) draw::glow(cr, top + draw::Point{0, -6}, width * 2, palette::lamp.withAlpha(0.45));
    const Color rust = Color::hex(0x9a4a32);
    draw::shape(cr, draw::roundedRect(top.x - width / 2, top.y, width, height, 4), {rust, 1.75, 4});
    // Hoops are centred at 30% and 70% of the height; for a height of 40 that is 12 and 28 below
    // the top. Each sticks out one point on both sides.
    for (double band : {0.3, 0.7})
        draw::shape(cr, draw::roundedRect(top.x - width / 2 - 1, top.y + height * band - 2, width + 2, 4, 2),
                    {rust.darker(0.2), 1.2, 1});
    if (burning) {
        draw::shape(cr, draw::ellipse(top, width / 2, 4), {Color::hex(0xffa43a), 1.5, 0});
        draw::shape(cr, draw::ellipse(top + draw::Point{0, 0.5}, width / 2 - 4, 2.2), {palette::glow.lighter(0.4), 0, 0});
    } else {
        draw::shape(cr, draw::ellipse(top, width / 2, 4), {rust.darker(0.3), 1.5, 0});
    }
}

}  // namespace assetgen::content::props
