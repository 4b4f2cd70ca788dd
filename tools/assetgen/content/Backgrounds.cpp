// The stage backgrounds "images/background1" to "images/background8", one sheet per theme.
// Each holds tiles that repeat without seams: the far sky and skyline, shop fronts and
// buildings for the middle, the street for the group at z-order -10, foreground props, and
// the street props the stage scripts place as decorations (neon sign, vending machines, and
// the door of the boss's block).
#include <cmath>
#include <string>
#include <vector>

#include "content/City.h"
#include "content/Content.h"
#include "content/Props.h"
#include "core/Canvas.h"
#include "core/Font.h"
#include "core/Palette.h"
#include "core/Rng.h"
#include "core/SpriteSheet.h"

namespace assetgen::content {
namespace {

using draw::Point;

// The stage's floor is 70 points up the screen: the street tile is 100 tall, so fighters stand
// on the middle of its sidewalk, and the shop fronts above stay low enough to show the sky.
constexpr double tileW = 512, farH = 320, midH = 200, streetH = 100;

// Chooses the branch midTile() draws. The numeric value is also part of that tile's random seed,
// so reordering the enumerators changes the generated buildings.
enum class Facade { shops, market, warehouse, factory, subway, brick, rooftop, neon };

// The colours and switches of one background. The distant skyline uses far, the walls in the
// middle use near, and lit colours the windows; litShare sets how many of them glow.
struct Theme {
    city::Sky sky;
    Color far, near, lit;
    double litShare;
    Facade facade;
    Color accent;       // awnings, signs
    bool moon, rain;
};

// Entry n - 1 belongs to background n, so the order here decides which sheet gets which look. The
// list is built once, on the first call.
const std::vector<Theme>& themes() {
    static const std::vector<Theme> list = {
        // 1 downtown at dusk
        {{palette::dusk, Color::hex(0x8a5a8c), Color::hex(0xf08a5a)}, Color::hex(0x6a4a7c), palette::dusk, palette::lamp, 0.35,
         Facade::shops, palette::danger, false, false},
        // 2 market street
        {{Color::hex(0x2e4a8c), Color::hex(0x6a7ac0), Color::hex(0xf0b07a)}, Color::hex(0x5a6aa0), Color::hex(0x4a4f7c),
         palette::glow, 0.3, Facade::market, palette::gold, false, false},
        // 3 docks at night
        {{palette::night, Color::hex(0x1f3a5c), Color::hex(0x3a6a8c)}, Color::hex(0x2a4060), Color::hex(0x2a3550),
         palette::lamp, 0.15, Facade::warehouse, palette::neonCyan, true, false},
        // 4 industrial zone
        {{Color::hex(0x2a2030), Color::hex(0x6a4040), Color::hex(0xd07040)}, Color::hex(0x4a3a40), Color::hex(0x3a3440),
         palette::lamp, 0.2, Facade::factory, palette::lamp, false, false},
        // 5 subway and underpass
        {{Color::hex(0x14161f), Color::hex(0x222634), Color::hex(0x2e3448)}, Color::hex(0x262a38), Color::hex(0x3a4058),
         palette::glow, 0.5, Facade::subway, palette::neonLime, false, false},
        // 6 the boss's block
        {{Color::hex(0x140c1c), Color::hex(0x3a1430), Color::hex(0x8a2040)}, Color::hex(0x3a1a34), Color::hex(0x4a2a3a),
         palette::danger, 0.2, Facade::brick, palette::neonPink, true, false},
        // 7 rainy rooftops
        {{Color::hex(0x1a2230), Color::hex(0x3a4a5c), Color::hex(0x6a7a8c)}, Color::hex(0x3a4658), Color::hex(0x2e3a4c),
         palette::glow, 0.25, Facade::rooftop, palette::neonCyan, false, true},
        // 8 the final avenue in neon
        {{palette::night, Color::hex(0x3a1a5c), Color::hex(0xb03a8c)}, Color::hex(0x3a2a6c), palette::dusk, palette::neonPink,
         0.45, Facade::neon, palette::neonCyan, true, false},
    };
    return list;
}

// Painted from back to front: sky, stars, moon, then two rows of buildings. The seed holds the
// background's number, which gives each sheet its own skyline.
Canvas farTile(const Theme& t, int index) {
    Canvas canvas(tileW, farH);
    cairo_t* cr = canvas.cr();
    Rng rng("far" + std::to_string(index));
    city::sky(cr, tileW, 230, t.sky);
    if (t.facade != Facade::subway) city::stars(cr, rng, tileW, 140, 40);
    if (t.moon) city::moon(cr, {380, 70}, 22);
    city::skyline(cr, rng, {0, tileW, 250, 50, 150, 20, 50, t.far, t.lit, t.litShare * 0.5, 0});
    // The nearer row goes over the first one, in a colour halfway between far and near and with
    // slightly more light: a litShare of 0.35 becomes 0.21 here against 0.175 behind.
    city::skyline(cr, rng, {0, tileW, farH, 90, 190, 30, 70, t.far.mix(t.near, 0.5), t.lit, t.litShare * 0.6});
    return canvas;
}

// A shop front at ground level of a building: awning, lit window, door.
void shopFront(cairo_t* cr, Rng& rng, double x, double w, double ground, const Theme& t) {
    const Color awning = t.accent.mix(palette::white, rng.uniform(0, 0.3));
    // The glow comes before the window so that it spreads out from behind it.
    draw::glow(cr, {x + w * 0.4, ground - 22}, w * 0.45, t.lit.withAlpha(0.35));
    // Window and door are shares of the width and keep a gap between them: at w = 130 the window
    // spans 6 to 77.5 and the door 85.8 to 119.6.
    draw::shape(cr, draw::roundedRect(x + 6, ground - 46, w * 0.55, 36, 2), {t.lit.mix(palette::white, 0.3), 1.5, 3});
    draw::shape(cr, draw::roundedRect(x + w * 0.66, ground - 52, w * 0.26, 52, 2), {t.near.darker(0.35), 1.5, 0});
    // Striped awning.
    const int stripes = 6;
    // The stripes share w - 4 points, 21 each at w = 130. The lower edge leans 2 points to the
    // right, which brings the last stripe's bottom corner to x + w.
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + 2 + i * (w - 4) / stripes;
        draw::shape(cr, draw::polygon({{sx, ground - 62}, {sx + (w - 4) / stripes, ground - 62},
                                       {sx + (w - 4) / stripes + 2, ground - 50}, {sx + 2, ground - 50}}),
                    {i % 2 ? palette::white.mix(awning, 0.15) : awning, 1.2, 0});
    }
}

// One tile of the middle layer, with y growing downwards and the ground at the canvas's bottom
// edge. All random choices come from one sequence, so adding, removing or moving a draw changes
// everything drawn after it.
Canvas midTile(const Theme& t, int index, const Font& font) {
    Canvas canvas(tileW, midH);
    cairo_t* cr = canvas.cr();
    Rng rng("mid" + std::to_string(index) + std::to_string(static_cast<int>(t.facade)));
    const double ground = midH;
    switch (t.facade) {
        case Facade::subway: {
            // A tiled wall with pillars and the line's sign.
            draw::verticalGradient(cr, draw::roundedRect(0, 0, tileW, midH, 0), 0, midH, {t.near.darker(0.3), t.near});
            draw::setColor(cr, t.near.lighter(0.08));
            cairo_set_line_width(cr, 0.8);
            for (double y = 40; y < midH; y += 12) { cairo_move_to(cr, 0, y); cairo_line_to(cr, tileW, y); }
            // 16 divides 512 evenly, so the tile joints keep their spacing across the seam. Both
            // sets of lines form one path, stroked once below.
            for (double x = 0; x < tileW; x += 16) { cairo_move_to(cr, x, 40); cairo_line_to(cr, x, midH); }
            cairo_stroke(cr);
            // Each pillar is 24 wide with 52 points on either side in its 128-point bay, so four
            // bays fill the tile and the rhythm carries on into the next one.
            for (double x = 0; x < tileW; x += 128)
                draw::shape(cr, draw::roundedRect(x + 52, 20, 24, midH - 20, 2), {t.near.lighter(0.15), 1.5, 3});
            city::neonSign(cr, 160 + index * 40, 70, 90, 26, t.accent, &font, index % 2 ? "LINE 2" : "METRO");
            // Drawn after the pillars to cover their tops. It reaches 2 points past both sides,
            // which keeps its end outlines off the canvas and out of the seam.
            draw::shape(cr, draw::roundedRect(-2, 0, tileW + 4, 22, 0), {t.near.darker(0.45), 1.2, 0});
            break;
        }
        default: {
            // Buildings are laid from left to right until the tile is full; x moves on at the end
            // of the body.
            for (double x = 0; x < tileW;) {
                double w = rng.uniform(130, 190);
                // A remainder under 120 is too narrow for another building, so this one takes it
                // and ends at the tile's edge. At x = 300 and w = 140, 72 points would be left,
                // and w becomes 212.
                if (tileW - x - w < 120) w = tileW - x;
                const double h = rng.uniform(110, midH - 8);
                const Color wall = t.near.mix(t.accent, rng.uniform(0, 0.12));
                const bool flat = t.facade == Facade::warehouse || t.facade == Facade::factory;
                // The extra 10 points of height hide the wall's bottom outline below the canvas.
                draw::shape(cr, draw::roundedRect(x, ground - h, w, h + 10, flat ? 0 : 2), {wall, 1.75, 3});
                if (t.facade == Facade::warehouse) {  // corrugated metal and a roller door
                    draw::setColor(cr, wall.darker(0.2));
                    cairo_set_line_width(cr, 1);
                    for (double lx = x + 6; lx < x + w; lx += 6) { cairo_move_to(cr, lx, ground - h + 4); cairo_line_to(cr, lx, ground); }
                    cairo_stroke(cr);
                    // Comes after the ribs, so that it covers them in the middle half of the wall.
                    draw::shape(cr, draw::roundedRect(x + w * 0.25, ground - 80, w * 0.5, 80, 0), {wall.lighter(0.1), 1.5, 2});
                } else if (t.facade == Facade::factory) {  // pipes and a chimney
                    draw::limb(cr, {{x + 10, ground - h + 20}, {x + w - 10, ground - h + 20}, {x + w - 10, ground - 10}}, 6,
                               Color::hex(0x8a6a4a), 1.2);
                    // 44 tall but starting 40 above the roof, so its foot overlaps the wall by 4
                    // points and leaves no gap.
                    draw::shape(cr, draw::roundedRect(x + w * 0.7, ground - h - 40, 18, 44, 1), {wall.darker(0.15), 1.5, 2});
                } else {
                    // Rows must start more than 80 points above the ground. As a window is 16
                    // tall, it ends above the awning, whose top is at 62. A wall 130 wide gets
                    // four columns, at 12, 42, 72 and 102.
                    for (double wy = ground - h + 14; wy < ground - 80; wy += 26)
                        for (double wx = x + 12; wx + 18 < x + w - 6; wx += 30) {
                            // The added 0.1 lights some windows even in dark themes: 0.15 at the
                            // docks becomes 0.25.
                            const bool on = rng.chance(t.litShare + 0.1);
                            draw::shape(cr, draw::roundedRect(wx, wy, 18, 16, 1.5),
                                        {on ? t.lit.withAlpha(0.9) : wall.darker(0.3), 1.1, on ? 2.0 : 0.0});
                        }
                    if (t.facade == Facade::rooftop) {  // water tank on the roof
                        draw::shape(cr, draw::roundedRect(x + w * 0.3, ground - h - 30, 30, 26, 4), {Color::hex(0x6a5a4a), 1.5, 2});
                    }
                    if (t.facade == Facade::brick) {
                        // Brick walls get courses of brick down to the ground in place of a shop
                        // front.
                        draw::setColor(cr, wall.darker(0.18));
                        cairo_set_line_width(cr, 0.8);
                        for (double by = ground - 76; by < ground; by += 7) { cairo_move_to(cr, x, by); cairo_line_to(cr, x + w, by); }
                        cairo_stroke(cr);
                    } else {
                        shopFront(cr, rng, x, w, ground, t);
                    }
                }
                // The neon theme puts a sign on every building without drawing a random number for
                // it; elsewhere about a third get one.
                if (t.facade == Facade::neon || rng.chance(0.35)) {
                    // The count has to match the bound given to rng.below() underneath.
                    static const char* const words[] = {"BAR", "CLUB", "24H", "NOODLE", "HOTEL", "PIZZA", "DINER", "GAMES"};
                    const Color tube = rng.chance(0.5) ? t.accent : palette::neonPink;
                    city::neonSign(cr, x + w * rng.uniform(0.15, 0.45), ground - h + rng.uniform(20, 50), 60, 22, tube,
                                   &font, words[rng.below(8)]);
                }
                if (t.facade == Facade::market)  // fruit crates out front
                    for (int c = 0; c < 3; ++c) {
                        // Crates are 20 wide and 22 apart, so three end at x + 74, within even the
                        // narrowest building of 120.
                        const double cx = x + 10 + c * 22;
                        draw::shape(cr, draw::roundedRect(cx, ground - 16, 20, 16, 1.5), {Color::hex(0xb07a43), 1.3, 2});
                        for (int f = 0; f < 3; ++f)
                            draw::shape(cr, draw::circle({cx + 4 + f * 6, ground - 17}, 3),
                                        {c % 2 ? palette::danger : palette::lamp, 1, 0});
                    }
                x += w;
            }
        }
    }
    return canvas;
}

// Takes no random numbers, and of the theme only the rain flag matters, so dry themes share the
// same street.
Canvas streetTile(const Theme& t) {
    Canvas canvas(tileW, streetH);
    cairo_t* cr = canvas.cr();
    city::street(cr, {tileW, 0, 40, streetH});
    if (t.rain) {  // puddles reflecting the street light
        // Both puddles lie well away from the tile's sides, so neither is cut at the seam.
        for (double x : {80.0, 300.0})
            draw::shape(cr, draw::ellipse({x, 76}, 36, 5), {Color::hex(0x8aa0c0, 0.35), 0, 0});
    }
    return canvas;
}

// Foreground props that run ahead of the street: a lamp post, and rain in the wet district.
Canvas lampTile(const Theme& t) {
    Canvas canvas(60, 200);
    cairo_t* cr = canvas.cr();
    city::lampPost(cr, 20, 198, 170);
    if (t.rain)
        for (int i = 0; i < 10; ++i) {
            draw::setColor(cr, palette::white.withAlpha(0.4));
            cairo_set_line_width(cr, 0.8);
            // Each streak falls 20 points and drifts 4 to the left, and i % 3 staggers them over
            // three heights. For i = 4 it runs from (29, 60) to (25, 80).
            cairo_move_to(cr, 5 + i * 6, 10 + (i % 3) * 50);
            cairo_line_to(cr, 1 + i * 6, 30 + (i % 3) * 50);
            cairo_stroke(cr);
        }
    return canvas;
}

Canvas fenceTile() {
    Canvas canvas(128, 60);
    cairo_t* cr = canvas.cr();
    const Color metal = Color::hex(0x3a4060);
    draw::limb(cr, {{0, 14}, {128, 14}}, 3, metal, 1);
    draw::limb(cr, {{0, 44}, {128, 44}}, 3, metal, 1);
    // Posts stand at 8, 24 and so on up to 120. The 8 points left at either end add up to the
    // usual 16 across the seam, and the rails run the full width.
    for (double x = 8; x < 128; x += 16) draw::limb(cr, {{x, 6}, {x, 58}}, 3, metal, 1);
    return canvas;
}

// The door of the boss's block, swinging open over five frames.
Canvas doorFrame(int frame) {
    Canvas canvas(70, 100);
    cairo_t* cr = canvas.cr();
    draw::shape(cr, draw::roundedRect(1, 1, 68, 99, 3), {Color::hex(0x1a1420), 1.75, 0});
    // Grows from nothing at frame 0 to full strength at frame 4. It is painted before the leaves,
    // so it shows through the opening between them.
    draw::glow(cr, {35, 70}, 40, palette::danger.withAlpha(0.25 * frame));
    // The width a turning leaf still shows: 1 when shut and cos(1.3), about 0.27, at the last
    // frame. The leaf thus narrows from 31 points to about 8.
    const double open = std::cos(frame / 4.0 * 1.3);
    const double leaf = 31 * open;
    for (int side = 0; side < 2; ++side) {
        // The outer edges stay fixed at 4 and 66 while the inner edges draw back. Shut, the leaves
        // meet at 35.
        const double x = side ? 66 - leaf : 4;
        draw::shape(cr, draw::roundedRect(x, 4, leaf, 94, 2), {Color::hex(0x6a2a3a).darker(0.4 * (1 - open)), 1.5, 2});
        // The knob keeps 5 points from the leaf's free edge, which is the right one on the left
        // leaf and the left one on the right leaf.
        draw::shape(cr, draw::circle({side ? x + 5 : x + leaf - 5, 54}, 2), {palette::gold, 1, 0});
    }
    return canvas;
}

// Draws and writes one whole sheet. The number has to be from 1 to 8, since it indexes themes()
// without a check.
void writeBackground(const Context& context, int number) {
    const Theme& t = themes()[static_cast<size_t>(number - 1)];
    // Keeps frame names distinct between backgrounds, as in "bg6_door0.png".
    const std::string prefix = "bg" + std::to_string(number) + "_";
    const Font font(displayFontFile);
    SpriteSheet sheet("images/background" + std::to_string(number));
    sheet.add(prefix + "far.png", farTile(t, number));
    for (int i = 0; i < 3; ++i)
        sheet.add(prefix + "middle" + std::to_string(i) + ".png", midTile(t, number * 3 + i, font));
    sheet.add(prefix + "street.png", streetTile(t));
    sheet.add(prefix + "lamp.png", lampTile(t));
    sheet.add(prefix + "fence.png", fenceTile());
    // The door goes with the sixth theme, the brick one; moving that theme in the list means
    // changing this number too.
    if (number == 6)
        for (int i = 0; i < 5; ++i) sheet.add(prefix + "door" + std::to_string(i) + ".png", doorFrame(i));
    props::addStreetPropFrames(sheet, font);
    // Has to follow the last frame added, as it writes out the sheet.
    sheet.write(context.out);
}

}  // namespace

// Queues one job per sheet; the drawing happens when a job's function is called. The lambda copies
// the number because the loop variable is gone by then.
void addBackgrounds(JobList& jobs) {
    for (int number = 1; number <= 8; ++number)
        jobs.push_back({"images/background" + std::to_string(number), 2,
                        [number](const Context& context) { writeBackground(context, number); }});
}

}  // namespace assetgen::content
