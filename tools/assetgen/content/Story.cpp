// The pictures of the opening and the ending: the peaceful city, the evil arriving, the city
// taken, the hero, and the city restored.
#include <string>

#include "content/City.h"
#include "content/Content.h"
#include "content/characters/Roster.h"
#include "content/ui/Pictures.h"
#include "core/Palette.h"
#include "core/Rng.h"

namespace assetgen::content {
namespace {

using namespace ui;
using characters::drawCharacter;

// All five pictures share this size in points; street is the line where figures on the pavement
// stand, with feet placed a few points below it.
constexpr double width = 568, height = 320, street = 262;

// Paints back to front: sky, far houses, near houses, then the street from 240 down, so each layer
// covers the foot of the one behind. Both skylines draw from the one generator, so a change to the
// first also shifts the houses of the second.
void cityAt(cairo_t* cr, const std::string& seed, const city::Sky& sky, const Color& near, double lit) {
    Rng rng(seed);
    city::sky(cr, width, 215, sky);
    // The far row takes a colour halfway between horizon and near houses, which makes it look
    // distant, and fewer lit windows: lit 0.3 gives 0.12 here.
    city::skyline(cr, rng, {-10, width + 10, 222, 40, 110, 18, 40, sky.horizon.mix(near, 0.5), palette::glow, lit * 0.4, 0});
    city::skyline(cr, rng, {-10, width + 10, 240, 50, 130, 30, 58, near, palette::lamp, lit});
    city::street(cr, {width, 240, 258, height});
}

// Offsets and radii are multiples of size: at size 16 the middle circle has radius 16 and the
// right one radius 12, 14.4 to the side and 4 lower.
void cloud(cairo_t* cr, draw::Point at, double size, const Color& color) {
    for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.25, 0.75}, {-0.9, 0.3, 0.7}, {0.3, -0.45, 0.7}})
        draw::shape(cr, draw::circle(at + draw::Point{dx * size, dy * size}, r * size), {color, 0, 0});
}

void peacefulCity(cairo_t* cr, const Font&) {
    cityAt(cr, "city_normal", {Color::hex(0x5aa8e8), Color::hex(0x9fd0f0), Color::hex(0xffe2a8)}, Color::hex(0x6a86b8), 0.15);
    draw::glow(cr, {120, 80}, 70, palette::glow.withAlpha(0.6));
    draw::shape(cr, draw::circle({120, 80}, 22), {Color::hex(0xfff0b0), 0, 0});
    for (auto [x, y, s] : {std::tuple{260.0, 60.0, 16.0}, {420.0, 90.0, 12.0}, {520.0, 50.0, 14.0}})
        cloud(cr, {x, y}, s, palette::white.withAlpha(0.9));
    // Trees in a row along the pavement.
    for (double x = 30; x < width; x += 90) {
        // Trees stand at 30, 120 and so on to 480; the next, 570, is past the width. The trunk
        // starts at 214 and the crown reaches down to 223, so the crown must come second to hide
        // the trunk's top.
        draw::shape(cr, draw::roundedRect(x - 2.5, 214, 5, 30, 2), {Color::hex(0x7a5436), 1.2, 0});
        draw::shape(cr, draw::circle({x, 206}, 17), {Color::hex(0x5cb85c), 1.5, 4});
    }
}

// One dark colour in every slot flattens a figure to its outline shape. The outfit is static
// because callers pass its address to drawCharacter.
const characters::Outfit& silhouette() {
    static const Color dark = Color::hex(0x120c14);
    static const characters::Outfit outfit{dark, dark, dark, dark, dark, dark, dark};
    return outfit;
}

void evilCity(cairo_t* cr, const Font&) {
    cityAt(cr, "city_evil", {Color::hex(0x1a0a14), Color::hex(0x5a1424), Color::hex(0xd8402a)}, Color::hex(0x2a1620), 0.08);
    // Smoke has its own generator, so changing the fires leaves the buildings as they are.
    Rng rng("city_evil smoke");
    for (int i = 0; i < 5; ++i) {  // smoke from fires across the city
        // Each puff goes 8 further right, 26 higher and 3 larger than the last: the sixth sits
        // near x + 40 at height 80 with size 25.
        const double x = rng.uniform(40, width - 40);
        draw::glow(cr, {x, 228}, 40, palette::lamp.withAlpha(0.6));
        for (int puff = 0; puff < 6; ++puff)
            cloud(cr, {x + puff * 8 + rng.uniform(-4, 4), 210 - puff * 26.0}, 10 + puff * 3, Color::hex(0x2a2030, 0.55));
    }
    // The gang holds the street.
    const auto gang = characters::gang();
    // Members stand 105 apart, every second one facing left. Taking the index modulo 6 staggers
    // their poses, and "standing" must have each frame asked for, since drawCharacter throws
    // otherwise.
    for (size_t i = 0; i < gang.size(); ++i)
        drawCharacter(cr, gang[i].art, "standing", i % 6, {70 + 105.0 * static_cast<double>(i), street + 6}, 1.1, i % 2,
                      &silhouette());
}

// The boss looms out of a red glow, his gang behind him in the dark.
void evilArrives(cairo_t* cr, const Font&) {
    draw::verticalGradient(cr, draw::roundedRect(0, 0, width, height, 0), 0, height,
                           {Color::hex(0x12060c), Color::hex(0x4a0c18), Color::hex(0x12060c)});
    const auto gang = characters::gang();
    for (size_t i = 0; i < gang.size(); ++i) {
        // The five land at 60, 172, 284, 396 and 508. Only those beyond the middle, 284, face
        // left, so the outer ones look inward.
        const double x = 60 + 112.0 * static_cast<double>(i);
        drawCharacter(cr, gang[i].art, "standing", i % 6, {x, height - 10}, 1.4, x > width / 2, &silhouette());
    }
    // The glow goes over the gang but under the boss, who stays clear of the red haze.
    draw::glow(cr, {width / 2, height * 0.75}, 240, palette::danger.withAlpha(0.6));
    // Feet 70 points below the picture at scale 2.4 cut off his lowest 29 or so units, which
    // brings him close to the viewer.
    drawCharacter(cr, characters::mrK(), "bossPosture", 0, {width / 2 - 8, height + 70}, 2.4, false);
    city::vignette(cr, width, height, 0.8);
}

void heroRises(cairo_t* cr, const Font&) {
    Rng rng("hero.jpg");
    // Stars and skyline share the generator in this order, and the rooftop later covers everything
    // from 262 down.
    city::sky(cr, width, 240, {palette::night, palette::dusk, palette::haze});
    city::stars(cr, rng, width, 160, 80);
    city::moon(cr, {430, 80}, 40);
    city::skyline(cr, rng, {-10, width + 10, 290, 60, 160, 20, 46, palette::dusk, palette::lamp, 0.3, 0});
    // A rooftop edge in front.
    draw::shape(cr, draw::roundedRect(-4, 262, width + 8, 70, 0), {Color::hex(0x2a2e4e), 1.75, 3});
    drawCharacter(cr, characters::ryan(), "standing", 0, {230, 266}, 1.7, false);
    drawCharacter(cr, characters::slash(), "standing", 3, {340, 268}, 1.7, true);
}

void cityRestored(cairo_t* cr, const Font& font) {
    cityAt(cr, "ending", {Color::hex(0x6a8ae8), Color::hex(0xf0a8a0), Color::hex(0xffd28a)}, Color::hex(0x6a6aa8), 0.3);
    draw::glow(cr, {width / 2, 215}, 160, palette::glow.withAlpha(0.7));
    drawCharacter(cr, characters::ryan(), "holding", 0, {230, street + 4}, 1.5, false);
    drawCharacter(cr, characters::slash(), "holding", 2, {340, street + 6}, 1.5, true);
    heading(cr, font, "THE CITY IS SAFE", {width / 2, 60}, 40, palette::white, palette::gold);
}

}  // namespace

// The painters share one signature to fit this table, though only cityRestored uses the font.
void addStory(JobList& jobs) {
    addPictures(jobs, "story pictures",
                {{"images/opening/city_normal.jpg", width, height, peacefulCity},
                 {"images/opening/city_evil.jpg", width, height, evilCity},
                 {"images/opening/evil.jpg", width, height, evilArrives},
                 {"images/opening/hero.jpg", width, height, heroRises},
                 {"images/opening/ending.png", width, height, cityRestored}});
}

}  // namespace assetgen::content
