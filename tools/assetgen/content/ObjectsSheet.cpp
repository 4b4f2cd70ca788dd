// "images/objects": everything the stage's object layers show besides the characters:
// pickups and their shadows, projectiles, hit effects, explosions, lightning, dust, the hint
// above liftable objects, enemy life gauges, crates to lift and the street props.
#include <algorithm>
#include <cmath>
#include <string>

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

// Makes one picture: a fresh canvas of the given size, handed to the painter through its cairo
// context and returned by value. The painter runs before this returns, so lambdas may capture
// locals by reference. Each painter's coordinates are tied to the size passed here; change one and
// the other must follow.
template <typename Paint>
Canvas picture(double width, double height, Paint&& paint) {
    Canvas canvas(width, height);
    paint(canvas.cr());
    return canvas;
}

// --- Pickups -------------------------------------------------------------------------------

void coin(cairo_t* cr, double size) {
    // All measures scale from size: at 16 the rim has radius 6.8, the inner disc 4.8 and the star
    // 3.2, each painted over the last.
    const Point c{size / 2, size / 2};
    draw::shape(cr, draw::circle(c, size / 2 - 1.2), {palette::gold, 1.5, size * 0.12, 0.45});
    draw::shape(cr, draw::circle(c, size * 0.3), {palette::gold.darker(0.12), 1.1, 0});
    draw::shape(cr, draw::star(c, size * 0.2, size * 0.09, 5), {palette::glow.lighter(0.4), 0, 0});
}

void money(cairo_t* cr) {
    const Color bill = Color::hex(0x7ccf7a);
    // Runs backwards so that the front note, i = 0 at (2, 3), is painted last and covers the
    // others. The seal and band below are placed for that note, whose centre is (13, 8.5).
    for (int i = 2; i >= 0; --i) {
        const double y = 3 + i * 2.2, x = 2 + i * 1.5;
        draw::shape(cr, draw::roundedRect(x, y, 22, 11, 1.5), {bill.darker(i * 0.08), 1.3, 1.5});
    }
    draw::shape(cr, draw::circle({13, 8.5}, 3), {bill.darker(0.25), 1, 0});
    draw::shape(cr, draw::roundedRect(10.5, 3, 5, 11, 1), {palette::gold, 1, 0});
}

void moneyPocket(cairo_t* cr) {
    const Color sack = Color::hex(0xc8a26a);
    draw::shape(cr, draw::blob({{12, 6}, {20, 12}, {21, 22}, {12, 25}, {3, 22}, {4, 12}}), {sack, 1.6, 2.5});
    draw::shape(cr, draw::blob({{8, 2}, {16, 2}, {14, 7}, {10, 7}}), {sack.darker(0.1), 1.3, 0});
    // The tie goes on after the bag and the neck, because it hides the seam where they overlap
    // around y 6 to 7.
    draw::limb(cr, {{8.5, 7}, {15.5, 7}}, 2, palette::danger, 0.8);
    draw::shape(cr, draw::circle({12, 16}, 4.2), {palette::gold, 1.2, 1});
}

void chicken(cairo_t* cr) {
    const Color roast = Color::hex(0xd9822b);
    // The bone comes first: the meat reaches x = 21 and covers the bone's inner end, which starts
    // at 18.
    draw::shape(cr, draw::roundedRect(18, 8, 9, 3.4, 1.7), {Color::hex(0xf4eee0), 1.2, 0});
    draw::shape(cr, draw::circle({27, 8}, 2.2), {Color::hex(0xf4eee0), 1.1, 0});
    draw::shape(cr, draw::circle({27, 11}, 2.2), {Color::hex(0xf4eee0), 1.1, 0});
    draw::shape(cr, draw::ellipse({11, 10}, 10, 7.5), {roast, 1.6, 2.5});
}

void cola(cairo_t* cr) {
    draw::shape(cr, draw::roundedRect(1.5, 2, 9, 19, 2.5), {palette::danger, 1.5, 1.6});
    draw::shape(cr, draw::roundedRect(1.5, 8, 9, 6, 0), {palette::white, 0, 0});
    draw::limb(cr, {{3, 11}, {6, 10}, {9, 12}}, 1.2, palette::danger, 0);
    draw::shape(cr, draw::roundedRect(2.5, 0.8, 7, 2, 1), {Color::hex(0xc8ccd8), 1, 0});
}

void pizza(cairo_t* cr) {
    draw::shape(cr, draw::polygon({{2, 4}, {26, 4}, {14, 17}}), {Color::hex(0xffc94a), 1.5, 2});
    // The crust is painted over the slice's straight upper edge at y = 4, so it has to follow the
    // slice.
    draw::shape(cr, draw::roundedRect(1, 2, 26, 4, 2), {Color::hex(0xd9903a), 1.4, 1});
    for (Point p : {Point{9, 8}, Point{17, 8}, Point{13, 12}})
        draw::shape(cr, draw::circle(p, 1.8), {palette::danger, 1, 0});
}

void firePowerUp(cairo_t* cr) {
    const Point c{12, 13};
    draw::glow(cr, c, 14, palette::lamp.withAlpha(0.6));
    draw::shape(cr, draw::circle(c, 10), {Color::hex(0x3a2050, 0.85), 1.5, 0});
    draw::shape(cr, draw::blob({{12, 4}, {17, 11}, {17, 17}, {12, 21}, {7, 17}, {7.5, 11}}), {palette::danger, 1.3, 1.5});
    draw::shape(cr, draw::blob({{12, 10}, {14.5, 14.5}, {14, 18}, {12, 19.5}, {10, 18}, {9.5, 15}}), {palette::glow, 0, 0});
}

// A round glow squashed into a flat ellipse 6 high. For width 16 the glow has radius 8 and the
// vertical scale is 3/8, so it fades out 3 above and below the middle. The translation precedes
// the scaling so that the origin lies at the picture's centre.
Canvas shadowOf(double width) {
    return picture(width, 6, [&](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, width / 2, 3);
        cairo_scale(cr, 1, 3 / (width / 2));
        draw::glow(cr, {0, 0}, width / 2, palette::ink.withAlpha(0.55));
        cairo_restore(cr);
    });
}

// --- Projectiles ---------------------------------------------------------------------------

void missile(cairo_t* cr) {
    // Drawn flying to the right, with the tip at x = 33. The fins come first so that the body
    // overlaps their roots.
    const Color body = Color::hex(0xc8ccd8);
    draw::shape(cr, draw::polygon({{2, 2}, {8, 6}, {8, 10}, {2, 14}}), {palette::danger, 1.2, 0});
    draw::shape(cr, draw::roundedRect(6, 4.5, 22, 7, 3.5), {body, 1.5, 1.5});
    draw::shape(cr, draw::blob({{26, 4.6}, {33, 8}, {26, 11.4}}), {palette::danger, 1.3, 0});
}

void flameBottle(cairo_t* cr) {
    draw::shape(cr, draw::roundedRect(3, 8, 10, 16, 3.5), {Color::hex(0x4f9a5b, 0.95), 1.4, 1.8});
    draw::shape(cr, draw::roundedRect(6, 3, 4, 6, 1), {Color::hex(0xd8cfb0), 1, 0});
    draw::glow(cr, {8, 3}, 6, palette::lamp);
    draw::shape(cr, draw::blob({{8, -1 + 1}, {10, 3}, {8, 5}, {6, 3}}), {palette::glow, 0, 0});
}

// --- Hit effects ---------------------------------------------------------------------------

void flash(cairo_t* cr) {
    const Point c{22, 22};
    draw::glow(cr, c, 22, palette::white.withAlpha(0.8));
    draw::shape(cr, draw::star(c, 20, 6, 8, -90), {palette::white, 0, 0});
    draw::shape(cr, draw::star(c, 11, 4, 4, -45), {palette::glow.lighter(0.5), 0, 0});
}

// An enemy's attack about to land: a sharp four-point glint in the danger colour with a white
// core, small and hot, so that it reads apart from the white hit stars.
void tell(cairo_t* cr) {
    const Point c{16, 16};
    draw::glow(cr, c, 16, palette::danger.withAlpha(0.7));
    draw::shape(cr, draw::star(c, 15, 2.6, 4, -90), {palette::glow, 0, 0});
    // A four-pointed star repeats every 90 degrees, so turning this one by 45 puts its short
    // spikes between the long ones.
    draw::shape(cr, draw::star(c, 9, 1.8, 4, -45), {palette::danger.lighter(0.3), 0, 0});
    draw::shape(cr, draw::circle(c, 3), {palette::white, 0, 0});
}

void shockwave(cairo_t* cr) {
    const Point c{26, 26};
    // The ring is stroked twice, a wide translucent cyan band and then a narrow white line on top.
    // cairo_stroke clears the path, so the circle has to be built again for the second stroke.
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, palette::neonCyan.withAlpha(0.5));
    draw::circle(c, 21)(cr);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2.4);
    draw::setColor(cr, palette::white);
    draw::circle(c, 21)(cr);
    cairo_stroke(cr);
    draw::shape(cr, draw::star(c, 17, 5, 8, -67.5), {palette::white.withAlpha(0.9), 0, 0});
}

// A splash that bursts out over six frames: drops fly out and the middle spreads and thins.
Canvas bloodSplash(const std::string& set, int frame) {
    return picture(56, 44, [&](cairo_t* cr) {
        // The seed holds the set but not the frame, so all six frames draw the same random numbers
        // and a drop keeps its direction while t carries it outward. Anything that draws a varying
        // count of numbers per frame would make the drops jump.
        Rng rng("blood_" + set);
        const double t = (frame + 1) / 6.0;
        const Point c{28, 22};
        // Opaque until t passes 0.6, then fading: about 0.88 in frame 3, 0.58 in frame 4 and 0.28
        // in frame 5.
        const Color red = palette::danger.darker(0.15).withAlpha(1 - std::max(0.0, t - 0.6) * 1.8);
        const int drops = set == "a" ? 7 : set == "c" ? 9 : 5;
        for (int i = 0; i < drops; ++i) {
            // The drops fan over one half of the circle; in set "d" every second one is turned by
            // 180 degrees into the other half.
            const double angle = rng.uniform(-170, -10) + (set == "d" ? 180 * (i % 2) : 0);
            const double distance = rng.uniform(8, 22) * t;
            const double radius = rng.uniform(1.8, 3.8) * (1.1 - t * 0.5);
            draw::shape(cr, draw::circle(draw::polar(c, distance, angle), radius), {red, 0, 0});
        }
        // The core's base size goes from 9.2 in the first frame to 5.2 in the last.
        const double core = 8 * (1 - t * 0.6) + 2;
        draw::shape(cr, draw::star(c, core * 1.4, core * 0.8, set == "c" ? 7 : 6, rng.uniform(0, 60)),
                    {red, 1.2, core * 0.2, 0.25});
    });
}

Canvas dust(int frame) {
    return picture(90, 34, [&](cairo_t* cr) {
        // One fixed seed for all frames, so each puff keeps its place in the cloud while t
        // spreads, swells and fades it.
        Rng rng("jump-dust");
        const double t = (frame + 1) / 6.0;
        const Color puff = Color::hex(0xd8cdb8).withAlpha(0.9 * (1 - t * 0.8));
        for (int i = 0; i < 9; ++i) {
            const double side = i % 2 ? 1 : -1;
            const double x = 45 + side * rng.uniform(4, 36) * (0.3 + t);
            const double r = rng.uniform(4, 8) * (0.6 + t * 0.7);
            // Subtracting r rests the puff's lower edge on the ground line at y = 30, however
            // large it grows; the random part then lifts it by up to 6 as t reaches 1.
            const double y = 30 - r - rng.uniform(0, 6) * t;
            draw::shape(cr, draw::circle({x, y}, r), {puff, 1.2, r * 0.3, 0.3});
        }
    });
}

// A bolt from the sky: it flickers in, burns white at the core, then thins away.
Canvas lightningPillar(int frame) {
    return picture(48, 170, [&](cairo_t* cr) {
        // Only three seeds, so the bolt cycles through three shapes from frame to frame, which
        // makes the flicker.
        Rng rng("lightning" + std::to_string(frame % 3));
        // Rises over frames 0 to 2 (1/3, 2/3, 1), holds through frame 6, then falls from 0.89 in
        // frame 7 to 0.22 in frame 10. It reaches zero at frame 11, so a longer animation needs
        // another formula.
        const double strength = frame < 3 ? (frame + 1) / 3.0 : frame < 7 ? 1.0 : (11 - frame) / 4.5;
        cairo_save(cr);
        // Stretches the round glow of radius 24 over the full 48 by 170 picture. The restore must
        // come before the bolt, or its strokes would be stretched too.
        cairo_scale(cr, 1, 170.0 / 48);
        draw::glow(cr, {24, 24}, 24, palette::neonCyan.withAlpha(0.5 * strength));
        cairo_restore(cr);
        std::vector<Point> bolt;
        // Thirteen points from y = 0 to 168. The comparison counts as 0 or 1 and cancels the
        // sideways shift at both ends, so the bolt enters at the middle and strikes the middle of
        // the impact glow.
        for (double y = 0; y <= 170; y += 14) bolt.push_back({24 + rng.uniform(-7, 7) * (y > 0 && y < 168), y});
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // The same path stroked from widest to narrowest, so that the white core ends up on top of
        // its halo.
        for (auto [width, color] : {std::pair{12.0, palette::neonCyan.withAlpha(0.45 * strength)},
                                    std::pair{6.0, palette::neonCyan.lighter(0.4).withAlpha(strength)},
                                    std::pair{2.5, palette::white.withAlpha(strength)}}) {
            // On an empty path cairo_line_to acts as a move, so the first point needs no case of
            // its own.
            cairo_new_path(cr);
            for (Point p : bolt) cairo_line_to(cr, p.x, p.y);
            cairo_set_line_width(cr, width * (0.6 + 0.4 * strength));
            draw::setColor(cr, color);
            cairo_stroke(cr);
        }
        draw::glow(cr, {24, 166}, 20 * strength + 4, palette::white.withAlpha(0.8 * strength));
    });
}

// A round blast: a white flash swells into a fireball with a spiky rim, which burns down to
// embers inside a ring of smoke that drifts up and thins away.
Canvas explosion(int frame, int frames, double size) {
    return picture(size, size, [&](cairo_t* cr) {
        // Seeded by size alone: all frames of one blast share their random layout, while the large
        // and the small blast differ.
        Rng rng("explosion" + std::to_string(static_cast<int>(size)));
        // Runs from 0 in the first frame to exactly 1 in the last, so frames must be at least 2.
        const double t = static_cast<double>(frame) / (frames - 1);
        const Point c{size / 2, size / 2};
        const double r = size * 0.5;
        // Full at first, gone from t = 0.78 on. With 11 frames, frame 7 still has 0.13 and frames
        // 8 to 10 show only smoke.
        const double fire = std::clamp(1.25 - t * 1.6, 0.0, 1.0);
        // Nothing at t = 0, a peak of about 0.73 at t = 1/3, then down to 0.2 in the last frame.
        const double smokeLevel = std::clamp(t * 3, 0.0, 1.0) * (1 - t * 0.8);
        const Color smoke = Color::hex(0x4a4660).withAlpha(smokeLevel);
        for (int i = 0; i < 12; ++i) {
            // The puffs stand 30 degrees apart and stray by at most 12, so neighbours cannot swap
            // places and the ring stays closed all round.
            const double angle = i * 30 + rng.uniform(-12, 12);
            const double d = r * (0.2 + 0.5 * std::sqrt(t)) * rng.uniform(0.8, 1.05);
            const double pr = r * (0.16 + 0.2 * t) * rng.uniform(0.8, 1.1);
            const Point at = draw::polar(c, d, angle) + Point{0, -r * 0.25 * t};
            // The test comes after the random draws on purpose of order: a frame without smoke
            // still uses up the same numbers, so the rim and embers below match in all frames.
            if (smokeLevel > 0) draw::shape(cr, draw::circle(at, pr), {smoke, 1.2, pr * 0.3, 0.18});
        }
        if (fire <= 0) return;
        // The square root makes the fireball grow fast and then slow down. For size 130 its radius
        // goes from 19.5 to about 55 and stops growing at t = 0.56.
        const double fr = r * (0.3 + 0.55 * std::sqrt(std::min(1.0, t * 1.8)));
        draw::glow(cr, c, fr * 1.7, palette::lamp.withAlpha(0.8 * fire));
        draw::shape(cr, draw::star(c, fr, fr * 0.74, 12, rng.uniform(0, 30)), {palette::danger.withAlpha(fire), 1.6, 0});
        // The inner point sits up and to the left of the centre, which gives the ball a highlight
        // on that side.
        cairo_pattern_t* ball = cairo_pattern_create_radial(c.x - fr * 0.15, c.y - fr * 0.2, 0, c.x, c.y, fr * 0.8);
        cairo_pattern_add_color_stop_rgba(ball, 0, 1, 1, 0.9, fire);
        cairo_pattern_add_color_stop_rgba(ball, 0.35, palette::glow.r, palette::glow.g, palette::glow.b, fire);
        cairo_pattern_add_color_stop_rgba(ball, 1, palette::lamp.r, palette::lamp.g * 0.8, palette::lamp.b * 0.5, fire);
        cairo_set_source(cr, ball);
        draw::circle(c, fr * 0.8)(cr);
        cairo_fill(cr);
        // The context holds its own reference to the pattern; this releases the one from the
        // create call.
        cairo_pattern_destroy(ball);
        for (int i = 0; i < 8; ++i) {  // embers thrown out
            const Point at = draw::polar(c, fr * rng.uniform(0.9, 1.3), rng.uniform(0, 360));
            draw::shape(cr, draw::circle(at, size * 0.012 + 1), {palette::glow.withAlpha(fire), 0, 0});
        }
    });
}

void ultiEffect(cairo_t* cr) {
    const Point c{40, 40};
    draw::glow(cr, c, 40, palette::gold.withAlpha(0.55));
    cairo_set_line_width(cr, 3);
    draw::setColor(cr, palette::glow);
    draw::circle(c, 30)(cr);
    cairo_stroke(cr);
    draw::shape(cr, draw::star(c, 26, 10, 12, -90), {palette::white.withAlpha(0.85), 0, 0});
}

void critical(cairo_t* cr, const Font& font) {
    draw::shape(cr, draw::polygon({{4, 2}, {80, 0}, {76, 24}, {0, 26}}), {palette::danger, 1.75, 3});
    drawText(cr, font, "CRITICAL!", {40, 21}, 0.5, {21, palette::white, palette::glow, palette::ink, 1.6, 0.12, 0.5});
}

void takeThis(cairo_t* cr, const Font& font) {
    draw::shape(cr, draw::roundedRect(1, 1, 38, 15, 4), {palette::gold, 1.5, 2});
    drawText(cr, font, "TAKE", {20, 13.5}, 0.5, {13, palette::ink, palette::ink, palette::ink, 0, 0, 0.6});
    draw::shape(cr, draw::polygon({{13, 17}, {27, 17}, {20, 27}}), {palette::gold, 1.5, 0});
}

// The frame's picture is 46 by 10 and the fill's 42 by 6, so a centred fill leaves a border of 2
// on each side.
void lifeGauge(cairo_t* cr, bool frame) {
    if (frame) {
        draw::shape(cr, draw::roundedRect(0.5, 0.5, 45, 9, 4.5), {palette::ink.withAlpha(0.85), 1, 0});
    } else {
        draw::verticalGradient(cr, draw::roundedRect(0, 0, 42, 6, 3), 0, 6, {palette::danger.lighter(0.35), palette::danger});
    }
}

// Draws every picture at once and collects it in one sheet under its file name, then writes the
// sheet at the end. The font is loaded once and shared by the lettered pictures and the street
// props.
void writeObjects(const Context& context) {
    const Font font(displayFontFile);
    SpriteSheet sheet("images/objects");
    auto add = [&](const std::string& name, double w, double h, auto paint) { sheet.add(name, picture(w, h, paint)); };

    add("coin.png", 16, 16, [](cairo_t* cr) { coin(cr, 16); });
    add("money.png", 28, 17, money);
    add("moneyPocket.png", 24, 27, moneyPocket);
    add("chicken.png", 30, 19, chicken);
    add("cola.png", 12, 22, cola);
    add("pizza.png", 28, 18, pizza);
    add("firePowerUp.png", 24, 26, firePowerUp);
    // The first entry spells out std::pair so that the compiler can deduce the type of the bare
    // braces after it.
    for (auto [item, width] : {std::pair{"coin", 16.0}, {"money", 26.0}, {"moneyPocket", 22.0}, {"chicken", 28.0},
                               {"cola", 12.0}, {"pizza", 26.0}, {"firePowerUp", 22.0}})
        sheet.add(std::string(item) + "_shadow.png", shadowOf(width));
    add("missile.png", 35, 16, missile);
    add("flameBottle.png", 16, 26, flameBottle);

    add("flash02.png", 44, 44, flash);
    add("shockwave01.png", 52, 52, shockwave);
    add("tell.png", 32, 32, tell);
    for (const char* set : {"a", "c", "d"})
        for (int i = 0; i < 6; ++i)
            sheet.add("blood_" + std::string(set) + "_000" + std::to_string(i) + ".png", bloodSplash(set, i));
    for (int i = 0; i < 6; ++i) sheet.add("jump-dust0000" + std::to_string(i) + ".png", dust(i));
    for (int i = 0; i <= 10; ++i) sheet.add("lightningPillar" + std::to_string(i) + ".png", lightningPillar(i));
    for (int i = 0; i <= 10; ++i) {
        char name[32];
        // The zero padding keeps the large blast's names, such as explosion00000.png, apart from
        // the small one's explosion0.png below.
        std::snprintf(name, sizeof name, "explosion%05d.png", i);
        sheet.add(name, explosion(i, 11, 130));
    }
    for (int i = 0; i <= 4; ++i) sheet.add("explosion" + std::to_string(i) + ".png", explosion(i, 5, 56));
    add("ulti_effect.png", 80, 80, ultiEffect);
    add("critical.png", 82, 27, [&](cairo_t* cr) { critical(cr, font); });
    add("takeThis.png", 40, 28, [&](cairo_t* cr) { takeThis(cr, font); });
    add("enemyLifeGauge.png", 42, 6, [](cairo_t* cr) { lifeGauge(cr, false); });
    add("enemyLifeGaugeFrame.png", 46, 10, [](cairo_t* cr) { lifeGauge(cr, true); });

    // Liftable objects: a frame at rest and one held overhead.
    add("crate.png", 44, 40, [](cairo_t* cr) { props::crate(cr, 1, 1, 42, 38); });
    add("crate_lifted.png", 44, 40, [](cairo_t* cr) { props::crate(cr, 1, 1, 42, 38); });
    add("barrel.png", 34, 44, [](cairo_t* cr) { props::drum(cr, {17, 4}, 30, 38, false); });
    add("barrel_lifted.png", 44, 34, [](cairo_t* cr) {
        // Lays the upright 34 by 44 barrel on its side: a point (x, y) lands at (44 - y, x), so
        // the top faces right. The shift must come before the rotation, and its 44 is the upright
        // picture's height.
        cairo_translate(cr, 44, 0);
        cairo_rotate(cr, M_PI / 2);
        props::drum(cr, {17, 4}, 30, 38, false);
    });

    props::addStreetPropFrames(sheet, font);
    // Has to stay last, after the street props have joined the sheet.
    sheet.write(context.out);
}

}  // namespace

// Only registers the job; the drawing happens when writeObjects is run with its context.
void addObjects(JobList& jobs) { jobs.push_back({"images/objects", 3, writeObjects}); }

}  // namespace assetgen::content
