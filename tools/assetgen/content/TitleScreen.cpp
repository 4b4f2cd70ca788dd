// The title screen: the city at dusk behind, the logo, a burning drum and the two heroes in
// front. The menu's fire particles burn at the middle of the screen, on top of the drum.
#include <cmath>

#include "content/City.h"
#include "content/characters/Roster.h"
#include "content/Content.h"
#include "content/Props.h"
#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Palette.h"

namespace assetgen::content {
namespace {

using draw::Point;

// Both pictures are made for the wide screen (568 points); a 480-point screen shows their middle.
constexpr double width = 568, height = 320;
constexpr double streetTop = 244;

void writeBackground(const Context& context) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    Rng rng("images/main/bg.jpg");
    city::sky(cr, width, 215, {palette::night, palette::dusk.mix(palette::haze, 0.5), Color::hex(0xe9766a)});
    city::stars(cr, rng, width, 120, 70);
    city::moon(cr, {462, 62}, 24);
    city::skyline(cr, rng, {-10, width + 10, 222, 40, 110, 18, 40, palette::haze.mix(Color::hex(0xe9766a), 0.25),
                            palette::glow, 0.12, 0});
    city::skyline(cr, rng, {-10, width + 10, 236, 50, 120, 30, 58, palette::dusk, palette::lamp, 0.35});
    const Font font(displayFontFile);
    city::neonSign(cr, 70, 150, 46, 18, palette::neonPink, &font, "BAR");
    city::neonSign(cr, 398, 128, 20, 62, palette::neonCyan, &font, "HOTEL");
    city::neonSign(cr, 300, 168, 40, 15, palette::neonLime, &font, "24H");
    city::street(cr, {width, streetTop, 262, height});
    city::lampPost(cr, 36, 256, 92);
    city::lampPost(cr, 500, 256, 92);
    city::vignette(cr, width, height, 0.55);
    canvas.writeJpeg(context.out, "images/main/bg.jpg", 92);
}

// The title: two words in the display face, leaning forward, with a thick outline, a shadow
// and speed streaks behind.
void logo(cairo_t* cr, const Font& font, Point centre) {
    const TextStyle stick{58, palette::white, Color::hex(0xa9f6ff), palette::ink, 4, 0.16, 1};
    const TextStyle brawl{58, palette::glow, palette::danger, palette::ink, 4, 0.16, 1};
    const double stickWidth = textWidth(cr, font, "STICK", stick);
    const double total = stickWidth + 6 + textWidth(cr, font, "BRAWL", brawl);
    const Point start{centre.x - total / 2, centre.y};
    for (int i = 0; i < 5; ++i) {  // streaks
        const double y = centre.y - 40 + i * 9;
        const double length = 60 + 25 * ((i * 7) % 3);
        draw::shape(cr, draw::roundedRect(start.x - length - 8 + i * 6, y, length, 3.2, 1.6),
                    {palette::neonCyan.withAlpha(0.75 - i * 0.1), 0, 0});
    }
    TextStyle shadow = stick;
    shadow.top = shadow.bottom = shadow.outline = palette::ink.withAlpha(0.55);
    drawText(cr, font, "STICK", start + Point{3, 4}, 0, shadow);
    drawText(cr, font, "BRAWL", start + Point{stickWidth + 9, 4}, 0, shadow);
    drawText(cr, font, "STICK", start, 0, stick);
    drawText(cr, font, "BRAWL", start + Point{stickWidth + 6, 0}, 0, brawl);
    const TextStyle tagline{15, palette::gold, palette::lamp, palette::ink, 2, 0.1, 3};
    drawText(cr, font, "TAKE BACK THE STREETS", {centre.x + 8, centre.y + 22}, 0.5, tagline);
}

// A hero in the first frames of its guard, with a soft shadow on the pavement.
void hero(cairo_t* cr, const characters::CharacterArt& art, size_t frame, Point feet) {
    cairo_save(cr);
    cairo_translate(cr, feet.x, feet.y);
    cairo_scale(cr, 1, 0.22);
    draw::glow(cr, {0, 0}, 40, palette::ink.withAlpha(0.7));
    cairo_restore(cr);
    characters::drawCharacter(cr, art, "standing", frame, feet, 1.05, false);
}

void writeForeground(const Context& context) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const Font font(displayFontFile);
    // The menu's fire burns at the middle of the screen: out of a drum standing on crates.
    draw::glow(cr, {width / 2, height / 2}, 90, palette::lamp.withAlpha(0.4));
    props::crate(cr, width / 2 - 44, 222, 46, 42);
    props::crate(cr, width / 2 + 2, 226, 40, 38);
    props::crate(cr, width / 2 - 24, 190, 40, 34);
    props::drum(cr, {width / 2 - 4, height / 2 + 2}, 30, 30, true);
    hero(cr, characters::ryan(), 0, {121, 264});
    hero(cr, characters::slash(), 2, {207, 268});
    logo(cr, font, {width / 2, 96});
    canvas.writePng(context.out, "images/main/fg.png");
}

}  // namespace

void addTitleScreen(JobList& jobs) {
    jobs.push_back({"images/main/bg.jpg", 2, writeBackground});
    jobs.push_back({"images/main/fg.png", 2, writeForeground});
}

}  // namespace assetgen::content
