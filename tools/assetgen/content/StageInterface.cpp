// The stage's interface: touch buttons, the status indicator, combo labels, signs, the pause
// and end-of-stage panels, the guides that teach the controls, and the loading picture.
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ui/Pictures.h"
#include "core/Palette.h"
#include "core/Rng.h"

namespace assetgen::content {
namespace {

using namespace ui;

constexpr double screenW = 568, screenH = 320;

// The picture is square. The closure holds copies of the size, symbol and look, because it runs
// after this function has returned.
Picture round(std::string name, double size, Icon symbol, Look look) {
    return {std::move(name), size, size, [=](cairo_t* cr, const Font&) { roundButton(cr, size, symbol, look); }};
}

// A panel with a heading at its top; `rows` are captions whose baselines sit `y` points above
// the panel's bottom, where the game writes the numbers at the right.
struct Row {
    std::string caption;
    // Counted upwards, against cairo's downward y, so a larger value puts the row higher on the
    // panel.
    double y;
};
Picture resultPanel(std::string name, double width, double height, std::string title, Color rim, std::vector<Row> rows) {
    return {std::move(name), width, height, [=](cairo_t* cr, const Font& font) {
                panel(cr, 0, 0, width, height, rim);
                heading(cr, font, title, {width / 2, 44}, 32, palette::white, rim);
                // Turns a height above the bottom into a canvas y, less 2 points: MONEY at 140 on
                // the 236-point panel gets its baseline at 236 - 140 - 2 = 94.
                for (const Row& row : rows)
                    drawText(cr, font, row.caption, {30, height - row.y - 2}, 0,
                             {18, rim.lighter(0.5), rim, palette::ink, 1.3, 0.05, 1});
            }};
}

// A guide page: a panel of lines, optionally with rings around the controls it explains.
struct Ring {
    Point centre;
    double radius;
};
// `width` and `height` are those of the whole picture; the panel is a rectangle inside it. The
// text is placed relative to the panel, so moving `panelAt` takes the lines and the prompt along
// but leaves the rings where they are.
Picture guide(std::string name, double width, double height, Point panelAt, double panelW, double panelH,
              std::vector<std::string> lines, std::vector<Ring> rings = {}) {
    return {std::move(name), width, height, [=](cairo_t* cr, const Font& font) {
                // Drawn before the panel, so a ring that reached it would be covered instead of
                // crossing the text.
                for (const Ring& ring : rings) {
                    // Wider than the ring: a radius of 40 gives a glow of 56, which in guide1
                    // reaches up to y = 119, just clear of the panel's bottom edge at 116.
                    draw::glow(cr, ring.centre, ring.radius * 1.4, palette::gold.withAlpha(0.35));
                    cairo_set_line_width(cr, 3);
                    const double dashes[] = {6, 4};
                    cairo_set_dash(cr, dashes, 2, 0);
                    draw::setColor(cr, palette::gold);
                    draw::circle(ring.centre, ring.radius)(cr);
                    cairo_stroke(cr);
                    // The dash pattern stays set on the context, so without this reset later
                    // strokes, such as an outline of the panel, would come out dashed too.
                    cairo_set_dash(cr, nullptr, 0, 0);
                }
                panel(cr, panelAt.x, panelAt.y, panelW, panelH, palette::gold);
                paragraph(cr, font, lines, {panelAt.x + panelW / 2, panelAt.y + 30}, 0.5, 18, palette::white);
                // Aligned by its right end. guide() adds this prompt itself, so the lines passed
                // in shouldn't contain it.
                drawText(cr, font, "TAP TO CONTINUE", {panelAt.x + panelW - 12, panelAt.y + panelH - 10}, 1,
                         {11, palette::neonCyan, palette::neonCyan, palette::ink, 0.8, 0, 1});
            }};
}

// A page of the upgrade screens' guides: a panel in a corner of the screen.
Picture page(std::string name, std::vector<std::string> lines) {
    // The panel leaves a margin of 10 points on all four sides: 10 + 260 + 10 = 280 across and 10
    // + 110 + 10 = 130 down.
    return guide(std::move(name), 280, 130, {10, 10}, 260, 110, std::move(lines));
}

// Pushed pictures have the same size as their normal ones, so swapping them leaves the button in
// place. The rings in guide1 are worked out from the arrow's 70 points and must follow if it
// changes.
std::vector<Picture> touchButtons() {
    return {
        round("images/btnArrow.png", 70, Icon::arrow, Look::normal),
        round("images/btnPunch.png", 64, Icon::fist, Look::normal),
        round("images/btnPunchPushed.png", 64, Icon::fist, Look::pushed),
        round("images/btnKick.png", 64, Icon::boot, Look::normal),
        round("images/btnKickPushed.png", 64, Icon::boot, Look::pushed),
        round("images/btnHold.png", 64, Icon::hand, Look::normal),
        round("images/btnHoldPushed.png", 64, Icon::hand, Look::pushed),
        round("images/btnJump.png", 64, Icon::up, Look::normal),
        round("images/btnJumpPushed.png", 64, Icon::up, Look::pushed),
        // The special button fills from the bottom as rage grows: the game clips the empty
        // picture over the glowing one.
        {"images/btnDeadlyAttack_glow.png", 40, 40, [](cairo_t* cr, const Font&) {
             draw::glow(cr, {20, 20}, 20, palette::gold.withAlpha(0.8));
             // Disc and star share their centre and radii with the disabled picture, because the
             // game lays one over the other. Changing one alone would show as a break at the fill
             // line.
             draw::shape(cr, draw::circle({20, 20}, 16), {palette::danger.mix(palette::lamp, 0.5), 1.5, 3});
             draw::shape(cr, draw::star({20, 20}, 11, 5, 6), {palette::glow.lighter(0.4), 1.2, 0});
         }},
        {"images/btnDeadlyAttack_disabled.png", 40, 40, [](cairo_t* cr, const Font&) {
             draw::shape(cr, draw::circle({20, 20}, 16), {Color::hex(0x3a3c52), 1.5, 2});
             draw::shape(cr, draw::star({20, 20}, 11, 5, 6), {Color::hex(0x5a5c72), 1.2, 0});
         }},
        {"images/iconClick.png", 24, 24, [](cairo_t* cr, const Font&) {
             icon(cr, Icon::hand, {12, 13}, 20, palette::white);
         }},
        round("images/btnPause.png", 36, Icon::pause, Look::normal),
    };
}

std::vector<Picture> indicators() {
    return {
        // The status frame: a ring for the special button at the left, slots for the bars.
        {"images/lifeGaugeFrame.png", 180, 50, [](cairo_t* cr, const Font&) {
             cairo_set_line_width(cr, 2);
             draw::setColor(cr, palette::gold);
             // The stroke is centred on the path, so the 2-point line leaves 134 by 23 points free
             // inside the slot, enough for gaugeBg.png at 134 by 22.
             draw::roundedRect(39, 8, 136, 25, 6)(cr);
             cairo_stroke(cr);
             draw::shape(cr, draw::circle({24, 25}, 22), {palette::night.withAlpha(0.0), 0, 0});
             cairo_set_line_width(cr, 3);
             // With a 3-point line the ring covers radii 20 to 23. Its inner edge just surrounds
             // the 40-point special button, and its outer edge stays within the 50-point height.
             draw::circle({24, 25}, 21.5)(cr);
             cairo_stroke(cr);
         }},
        {"images/gaugeBg.png", 134, 22, [](cairo_t* cr, const Font&) {
             draw::shape(cr, draw::roundedRect(0, 0, 134, 22, 5), {palette::ink.withAlpha(0.8), 0, 0});
         }},
        {"images/lifeGauge.png", 130, 9, [](cairo_t* cr, const Font&) {
             draw::verticalGradient(cr, draw::roundedRect(0, 0, 130, 9, 3), 0, 9,
                                    {palette::neonLime.lighter(0.3), palette::neonLime.mix(Color::hex(0x2a8a3a), 0.5)});
         }},
        {"images/expGauge.png", 124, 6, [](cairo_t* cr, const Font&) {
             draw::verticalGradient(cr, draw::roundedRect(0, 0, 124, 6, 3), 0, 6, {palette::neonCyan.lighter(0.3), palette::neonCyan});
         }},
        {"images/coin.png", 24, 24, [](cairo_t* cr, const Font&) {
             draw::shape(cr, draw::circle({12, 12}, 10.5), {palette::gold, 1.5, 2.5, 0.45});
             draw::shape(cr, draw::circle({12, 12}, 6.5), {palette::gold.darker(0.12), 1.1, 0});
             draw::shape(cr, draw::star({12, 12}, 4.5, 2, 5), {palette::glow.lighter(0.4), 0, 0});
         }},
        {"images/comboLabel.png", 110, 34, [](cairo_t* cr, const Font& font) {
             drawText(cr, font, "COMBO", {106, 28}, 1, {30, palette::glow, palette::danger, palette::ink, 2.4, 0.18, 1});
         }},
        {"images/comboLabel_air.png", 130, 34, [](cairo_t* cr, const Font& font) {
             drawText(cr, font, "AIR COMBO", {126, 28}, 1, {28, palette::white, palette::neonCyan, palette::ink, 2.4, 0.18, 1});
         }},
        {"images/iconGo.png", 96, 54, [](cairo_t* cr, const Font& font) {
             draw::shape(cr, draw::polygon({{4, 10}, {62, 10}, {62, 2}, {92, 27}, {62, 52}, {62, 44}, {4, 44}}),
                         {palette::gold, 2, 4});
             drawText(cr, font, "GO", {36, 38}, 0.5, {28, palette::ink, palette::ink, palette::ink, 0, 0.1, 1});
         }},
        // The glass cracks when the special attack strikes.
        {"images/crack.png", 140, 140, [](cairo_t* cr, const Font&) {
             // Seeded by a fixed string, so the crack doesn't change from run to run. The draws
             // below share one sequence: an extra one would alter the cracks after it.
             Rng rng("crack");
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             for (int ray = 0; ray < 11; ++ray) {
                 Point at{70, 70};
                 // Rays are spread 32.7 degrees apart and shifted by up to 10 each, so neighbours
                 // set out at least 12.7 degrees apart.
                 double angle = ray * 360.0 / 11 + rng.uniform(-10, 10);
                 cairo_move_to(cr, at.x, at.y);
                 for (int step = 0; step < 5; ++step) {
                     // The turns add up along the ray, so it wanders instead of zigzagging about
                     // one direction. Five steps of 8 to 16 points reach at most 80 from the
                     // centre, so a nearly straight ray can run past the picture's edge and be cut
                     // there.
                     angle += rng.uniform(-25, 25);
                     at = draw::polar(at, rng.uniform(8, 16), angle);
                     cairo_line_to(cr, at.x, at.y);
                 }
             }
             // The rays form a single path by now, so crossings within a stroke don't build up
             // opacity. The wide, faint stroke has to preserve the path, or the thin, bright one
             // would have nothing left to draw.
             draw::setColor(cr, palette::white.withAlpha(0.35));
             cairo_set_line_width(cr, 3.2);
             cairo_stroke_preserve(cr);
             draw::setColor(cr, palette::white.withAlpha(0.9));
             cairo_set_line_width(cr, 1.1);
             cairo_stroke(cr);
             draw::shape(cr, draw::star({70, 70}, 9, 3, 7), {palette::white.withAlpha(0.8), 0, 0});
         }},
        {"images/bossSpeech1.png", 190, 64, [](cairo_t* cr, const Font& font) {
             // The point at (170, 62) pulls the tail out of the lower edge. bossSpeech2 repeats
             // this outline, so the bubble keeps its shape when the text changes.
             draw::shape(cr, draw::blob({{10, 6}, {180, 6}, {184, 44}, {150, 48}, {170, 62}, {128, 48}, {8, 46}}),
                         {palette::white, 1.75, 0});
             paragraph(cr, font, {"SO YOU MADE IT", "THIS FAR..."}, {95, 24}, 0.5, 16, palette::ink);
         }},
        {"images/bossSpeech2.png", 190, 64, [](cairo_t* cr, const Font& font) {
             draw::shape(cr, draw::blob({{10, 6}, {180, 6}, {184, 44}, {150, 48}, {170, 62}, {128, 48}, {8, 46}}),
                         {palette::white, 1.75, 0});
             paragraph(cr, font, {"THIS IS MY STREET.", "NOW YOU FALL!"}, {95, 24}, 0.5, 16, palette::danger.darker(0.3));
         }},
        {"images/newIcon.png", 50, 26, [](cairo_t* cr, const Font& font) {
             draw::shape(cr, draw::roundedRect(1, 1, 48, 24, 8), {palette::danger, 1.5, 2});
             drawText(cr, font, "NEW!", {25, 20}, 0.5, {18, palette::white, palette::glow, palette::ink, 1, 0.1, 1});
         }},
    };
}

std::vector<Picture> panels() {
    // The first three rows are 21 points apart, while REWARD sits 40 below HEALTH as a separate
    // result. The game writes its numbers beside these captions, so a row can't be moved here
    // alone.
    const std::vector<Row> ratings{{"MONEY", 140}, {"COMBO", 119}, {"HEALTH", 98}, {"REWARD", 58}};
    const std::vector<Row> survival{{"KILLS", 150}, {"COMBO BONUS", 129}, {"AIR BONUS", 108}, {"SCORE", 87}, {"BEST", 66}};
    return {
        {"images/pauseFrame.png", 240, 210, [](cairo_t* cr, const Font& font) {
             panel(cr, 0, 0, 240, 210, palette::neonCyan);
             heading(cr, font, "PAUSED", {120, 40}, 30, palette::white, palette::neonCyan);
         }},
        resultPanel("images/evaluationFrame.png", 330, 236, "STAGE CLEAR!", palette::gold, ratings),
        resultPanel("images/evaluationFrame2.png", 330, 236, "SURVIVAL RESULT", palette::neonCyan, survival),
        {"images/failFrame.png", 330, 236, [](cairo_t* cr, const Font& font) {
             // Has advice in place of rows, so it doesn't use resultPanel, but its size and
             // heading position match: 330 / 2 = 165 across and 44 down.
             panel(cr, 0, 0, 330, 236, palette::danger);
             heading(cr, font, "STAGE FAILED", {165, 44}, 32, palette::white, palette::danger);
             paragraph(cr, font, {"GET STRONGER ON THE", "UPGRADE SCREENS AND", "TRY AGAIN!"}, {165, 100}, 0.5, 20,
                       palette::white);
         }},
        labelButton("images/btnRetry.png", 120, 44, "RETRY", Look::normal, palette::danger, Icon::retry),
        labelButton("images/btnNext.png", 120, 44, "NEXT", Look::normal, palette::neonLime, Icon::next),
        {"images/loadingBg.jpg", screenW, screenH, [](cairo_t* cr, const Font& font) {
             // JPEG holds no transparency, so the backdrop has to cover the whole picture before
             // the heading goes on.
             menuBackdrop(cr, screenW, screenH, "loading", Color::hex(0xe9766a), 0.3);
             heading(cr, font, "GET READY", {screenW / 2, 120}, 44, palette::white, palette::gold);
         }},
    };
}

// Ring centres follow from the button positions, counted from the bottom left. An arrow at (15,
// 10) and 70 wide is centred at x = 15 + 35 = 50 and, in the 220-point picture, y = 220 - 10 - 35
// = 175; the radius of 40 clears its edge by 5. These are typed-in numbers, so moved buttons need
// new rings here.
std::vector<Picture> guides() {
    // The arrows sit at (15, 10) and (125, 10), 70 points wide; attack buttons at the right.
    return {
        guide("images/guide/guide1.png", 300, 220, {20, 6}, 270, 110,
              {"USE THE ARROWS TO WALK.", "TAP TWICE TO RUN!"}, {{{50, 175}, 40}, {{160, 175}, 40}}),
        guide("images/guide/guide2.png", 340, 230, {10, 6}, 240, 110,
              {"PUNCH AND KICK FOR COMBOS.", "JUMP, THEN ATTACK IN THE AIR!"},
              {{{306, 188}, 36}, {{232, 188}, 36}, {{306, 118}, 36}}),
        guide("images/guide/guide3.png", 340, 170, {20, 20}, 300, 130,
              {"HITS FILL YOUR RAGE.", "WHEN THE STAR GLOWS,", "TAP IT FOR A SPECIAL ATTACK!"}),
        guide("images/guide/holdObjectGuide.png", 340, 170, {20, 20}, 300, 130,
              {"PRESS HOLD BY A CRATE TO LIFT IT,", "AGAIN TO THROW. KEEP HOLD DOWN", "TO GUARD WHEN AN ENEMY FLASHES!"}),
        {"images/guide/largeBtn.png", screenW, screenH, [](cairo_t*, const Font&) {}},
        page("images/guide/statUpgradeGuide1.png", {"SPEND COINS ON YOUR STATS.", "PICK ONE TO SEE ITS NEXT LEVEL."}),
        page("images/guide/statUpgradeGuide2.png", {"HP, POWER, CRITICAL, DEFENSE,", "SPECIAL AND RAGE: ALL COUNT!"}),
        page("images/guide/statUpgradeGuide3.png", {"PRESS UPGRADE TO BUY.", "SKILLS ARE ON THE NEXT SCREEN."}),
        page("images/guide/skillUpgradeGuide1.png", {"THESE ARE YOUR COMBOS.", "WATCH EACH ONE ON THE LEFT."}),
        page("images/guide/skillUpgradeGuide2.png", {"LOCKED MOVES WAIT", "TO BE LEARNED."}),
        page("images/guide/skillUpgradeGuide3.png", {"EVERY LEVEL HITS HARDER.", "IT COSTS COINS..."}),
        page("images/guide/skillUpgradeGuide4.png", {"...AND STARS: WIN STAGES", "WELL TO EARN THEM."}),
        page("images/guide/skillUpgradeGuide5.png", {"PRESS UPGRADE TO LEARN.", "NOW GO AND FIGHT!"}),
    };
}

}  // namespace

void addStageInterface(JobList& jobs) {
    addPictures(jobs, "touch buttons", touchButtons());
    addPictures(jobs, "stage indicators", indicators());
    // The panels' closures own copies of their rows, since the lists inside panels() are gone once
    // it returns.
    addPictures(jobs, "stage panels", panels());
    addPictures(jobs, "guides", guides());
}

}  // namespace assetgen::content
