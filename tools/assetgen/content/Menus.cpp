// The menu screens: title buttons, options, notice panel, stage select, character select and
// the upgrade screens. Menu pictures are made for the wide screen (568 by 320 points).
#include <string>
#include <vector>

#include "content/City.h"
#include "content/Content.h"
#include "content/characters/Moves.h"
#include "content/characters/Roster.h"
#include "content/ui/Pictures.h"
#include "core/Palette.h"
#include "core/SpriteSheet.h"

namespace assetgen::content {
namespace {

using namespace ui;

// The size of pictures that cover the whole screen. As namespace constants these can be read
// inside the drawing lambdas without being captured.
constexpr double screenW = 568, screenH = 320;
// Four stage tiles and their gaps fit across the narrow screen (480 points).
constexpr double stageTileW = 100, stageTileH = 78;
// Both the size of the picture and the position of its corner marks follow from these two, so a
// change here moves the marks along with the edges.
constexpr double selectFrameW = 190, selectFrameH = 200;

// The lambda holds its own copies of seed, horizon and dim, because it is run after this function
// has returned. Capturing by reference would leave it reading dead parameters.
Picture backdrop(std::string name, std::string seed, Color horizon, double dim) {
    return {std::move(name), screenW, screenH,
            [=](cairo_t* cr, const Font&) { menuBackdrop(cr, screenW, screenH, seed, horizon, dim); }};
}

// Height and text size are fixed and only the width varies. Nothing here measures the text, so a
// longer title needs a larger width from the caller.
Picture title(std::string name, double width, std::string text, Color top = palette::white,
              Color bottom = palette::gold) {
    // The text's x is half the width, so a 280-point title is set around x = 140.
    return {std::move(name), width, 48, [=](cairo_t* cr, const Font& font) {
                heading(cr, font, text, {width / 2, 38}, 34, top, bottom);
            }};
}

// A caption at the left of its picture, as the options panel lays them out.
Picture caption(std::string name, double width, std::string text) {
    // An anchor of 0 starts the text at x = 2, where tintable() pairs 0.5 with half the width to
    // centre it. The two points keep the outline inside the picture.
    return {std::move(name), width, 28, [=](cairo_t* cr, const Font& font) {
                drawText(cr, font, text, {2, 22}, 0, {22, palette::white, palette::neonCyan.lighter(0.5), palette::ink, 1.6, 0.06, 1});
            }};
}

// A white word the game tints (the mode labels of the stage select).
Picture tintable(std::string name, double width, std::string text) {
    // White shading to light grey has no hue of its own, so the colour given by the game is not
    // mixed with another one.
    return {std::move(name), width, 36, [=](cairo_t* cr, const Font& font) {
                drawText(cr, font, text, {width / 2, 29}, 0.5, {30, palette::white, Color::hex(0xe8e8e8), palette::ink, 2, 0.1, 1});
            }};
}

// One symbol serves both directions: the previous buttons ask for Icon::next with mirrored set, so
// the pair stays an exact reflection.
Picture round(std::string name, double size, Icon symbol, Look look, bool mirrored = false) {
    return {std::move(name), size, size, [=](cairo_t* cr, const Font&) {
                if (mirrored) {
                    // Together the two calls map x to size - x. On a 56-point button, x = 10 lands
                    // at 46; with the scale alone it would land at -10, outside the picture.
                    cairo_translate(cr, size, 0);
                    cairo_scale(cr, -1, 1);
                }
                // Drawn under the flip, so the whole button is reflected, its shading included,
                // and not just the symbol.
                roundButton(cr, size, symbol, look);
            }};
}

Picture framed(std::string name, double width, double height, Color rim, std::string label = {}) {
    return {std::move(name), width, height, [=](cairo_t* cr, const Font& font) {
                panel(cr, 0, 0, width, height, rim);
                // The label is optional; with the default empty string the picture is the bare
                // panel, and the caller's text goes on top in the game.
                if (!label.empty())
                    drawText(cr, font, label, {14, 22}, 0, {17, rim.lighter(0.4), rim, palette::ink, 1.2, 0.06, 1});
            }};
}

// A row or cell of a list; the selected one is lighter and ringed in gold.
Picture cell(std::string name, double width, double height, bool selected) {
    // Both states share one size and one base shape, so swapping the plain picture for the
    // selected one does not shift the row.
    return {std::move(name), width, height, [=](cairo_t* cr, const Font&) {
                draw::shape(cr, draw::roundedRect(1.5, 1.5, width - 3, height - 3, 8),
                            {selected ? palette::haze : palette::dusk.withAlpha(0.95), 1.6, 2.5});
                if (!selected) return;
                cairo_set_line_width(cr, 2);
                draw::setColor(cr, palette::gold);
                // The ring's path runs 3.2 points in and its line is 2 wide, so it covers 2.2 to
                // 4.2 points from the edge. That keeps it within the fill, which begins at 1.5.
                draw::roundedRect(3.2, 3.2, width - 6.4, height - 6.4, 7)(cr);
                cairo_stroke(cr);
            }};
}

std::vector<Picture> titleAndOptions() {
    return {
        labelButton("images/main/btnPlay.png", 150, 58, "PLAY", Look::normal, palette::gold, Icon::next),
        labelButton("images/main/btnOption.png", 150, 44, "OPTIONS", Look::normal, palette::neonCyan, Icon::gear),
        labelButton("images/main/fbButton.png", 124, 40, "LIKE US", Look::normal, palette::neonPink, Icon::thumb),
        labelButton("images/main/btnGameCenter.png", 124, 40, "RANKING", Look::normal, palette::neonLime, Icon::trophy),
        {"images/option/bg.png", screenW, screenH, [](cairo_t* cr, const Font&) {
             // Alpha 0.7 over the whole picture leaves it partly transparent outside the panel, so
             // what lies beneath still shows faintly.
             draw::setColor(cr, palette::night.withAlpha(0.7));
             cairo_paint(cr);
             // A band across the whole width: the captions and sliders stand 20 points from
             // the screen's edges, on the narrow screen as on the wide one.
             panel(cr, -20, 14, screenW + 40, screenH - 28, palette::neonCyan);
         }},
        title("images/option/titleOption.png", 220, "OPTIONS"),
        caption("images/option/labelMusicVolume.png", 200, "MUSIC VOLUME"),
        caption("images/option/labelSFXVolume.png", 200, "SOUND EFFECTS"),
        {"images/option/sliderBg.png", 230, 22, [](cairo_t* cr, const Font&) {
             // The trough is 228 by 16 and the bar below is 222 by 12, each centred in its own
             // picture. Laid centre on centre, they leave 2 points of trough above and below the
             // bar and 3 at each end.
             draw::shape(cr, draw::roundedRect(1, 3, 228, 16, 8), {palette::ink.withAlpha(0.85), 1.5, 0});
         }},
        {"images/option/sliderBar.png", 226, 18, [](cairo_t* cr, const Font&) {
             // The gradient's limits, 3 and 15, are the top and bottom of the rectangle (3 + 12).
             // Moving or resizing the bar means changing them too.
             draw::verticalGradient(cr, draw::roundedRect(2, 3, 222, 12, 6), 3, 15, {palette::glow, palette::lamp});
         }},
        {"images/option/sliderButton.png", 30, 30, [](cairo_t* cr, const Font&) {
             // The disc spans 2.5 to 27.5 of the 30 points, which leaves room around it for the
             // outline.
             draw::shape(cr, draw::circle({15, 15}, 12.5), {palette::white, 1.75, 3});
             draw::shape(cr, draw::circle({15, 15}, 5), {palette::gold, 1.2, 0});
         }},
        labelButton("images/option/btnBack.png", 120, 42, "BACK", Look::normal, palette::neonCyan, Icon::arrow),
        // The stories' way out, in the top right corner.
        labelButton("images/btnSkip.png", 100, 38, "SKIP", Look::normal, palette::neonCyan, Icon::next),
        {"images/noticePanel.png", 300, 170,
         [](cairo_t* cr, const Font&) { panel(cr, 0, 0, 300, 170, palette::gold); }},
        // The desktop leaderboard: two columns of ten best scores under a heading.
        {"images/leaderboardPanel.png", 420, 290, [](cairo_t* cr, const Font&) {
             panel(cr, 0, 0, 420, 290, palette::neonLime);
             // The columns cover 45 to 185 and 235 to 375, which leaves 45 points on either side
             // of the 420-point panel and 50 between them.
             for (const double x : {45.0, 235.0})
                 draw::shape(cr, draw::roundedRect(x, 48, 140, 204, 8), {palette::night.withAlpha(0.55), 0, 0});
         }},
        // The online leaderboard: three columns (two survival maps, the classic total) of names.
        {"images/leaderboardPanelWide.png", 460, 300, [](cairo_t* cr, const Font&) {
             panel(cr, 0, 0, 460, 300, palette::neonLime);
             // A column starts every 145 points and is 136 wide: 17 to 153, 162 to 298, 307 to
             // 443. The margins come to 17 points and the gaps to 9.
             for (const double x : {17.0, 162.0, 307.0})
                 draw::shape(cr, draw::roundedRect(x, 56, 136, 212, 8), {palette::night.withAlpha(0.55), 0, 0});
         }},
    };
}

std::vector<Picture> stageSelect() {
    // Kept in a variable rather than returned at once, because the survival buttons are appended
    // by the loop at the end.
    std::vector<Picture> list{
        backdrop("images/stageSelect/bg.png", "stageSelect", Color::hex(0xc8607a), 0.35),
        title("images/stageSelect/txtStageSelect.png", 280, "STAGE SELECT"),
        round("images/stageSelect/btnPrev.png", 56, Icon::next, Look::normal, true),
        round("images/stageSelect/btnPrevDisabled.png", 56, Icon::next, Look::disabled, true),
        round("images/stageSelect/btnNext.png", 56, Icon::next, Look::normal),
        round("images/stageSelect/btnNextDisabled.png", 56, Icon::next, Look::disabled),
        labelButton("images/stageSelect/btnUpgrade.png", 132, 44, "UPGRADE", Look::normal, palette::neonLime, Icon::up),
        labelButton("images/stageSelect/btnUpgradeDisabled.png", 132, 44, "UPGRADE", Look::disabled, palette::neonLime, Icon::up),
        labelButton("images/stageSelect/btnMain.png", 90, 44, "MAIN", Look::normal, palette::neonCyan),
        // The mode labels, the main and the upgrade button share the bottom row of the narrow screen.
        tintable("images/stageSelect/labelClassic.png", 96, "CLASSIC"),
        tintable("images/stageSelect/labelSurvival.png", 108, "SURVIVAL"),
        {"images/stageSelect/modeSelector_glow.png", 130, 14, [](cairo_t* cr, const Font&) {
             cairo_save(cr);
             // With the origin at the picture's middle, the vertical scale squashes the glow about
             // its own centre: a radius of 60 becomes 60 across and 7.2 up and down, about half of
             // the 14-point height.
             cairo_translate(cr, 65, 7);
             cairo_scale(cr, 1, 0.12);
             draw::glow(cr, {0, 0}, 60, palette::lamp);
             // The squash has to end here, or the 3-point bar that follows would be flattened and
             // displaced as well.
             cairo_restore(cr);
             draw::shape(cr, draw::roundedRect(20, 5.5, 90, 3, 1.5), {palette::glow, 0, 0});
         }},
        // Wide enough for the stage's name over its three stars.
        {"images/stageSelect/btnStage.png", stageTileW, stageTileH, [](cairo_t* cr, const Font&) {
             draw::shape(cr, draw::roundedRect(2, 2, stageTileW - 4, stageTileH - 4, 12), {palette::haze, 1.75, 4});
             // Set 5 points further in than the shape beneath, which therefore shows as a frame
             // all round.
             draw::shape(cr, draw::roundedRect(7, 7, stageTileW - 14, stageTileH - 14, 9), {palette::dusk, 1.2, 0});
         }},
        {"images/stageSelect/btnStageLock.png", stageTileW, stageTileH, [](cairo_t* cr, const Font&) {
             draw::shape(cr, draw::roundedRect(2, 2, stageTileW - 4, stageTileH - 4, 12), {Color::hex(0x4a4c60), 1.75, 3});
             icon(cr, Icon::lock, {stageTileW / 2, stageTileH / 2 + 1}, 30, Color::hex(0xa8aabb));
         }},
        {"images/stageSelect/iconStar.png", 22, 22, [](cairo_t* cr, const Font&) { star(cr, {11, 11.5}, 10, true); }},
        {"images/stageSelect/iconStarDisabled.png", 22, 22,
         [](cairo_t* cr, const Font&) { star(cr, {11, 11.5}, 10, false); }},
        {"images/stageSelect/loadingPanel.png", 220, 64, [](cairo_t* cr, const Font& font) {
             panel(cr, 0, 0, 220, 64, palette::gold);
             heading(cr, font, "LOADING...", {110, 42}, 28, palette::white, palette::glow);
         }},
    };
    // Maps count from 0 in the file name and the seed but from 1 on the button: map 0 gives
    // btnSurvival0.png with the words SURVIVAL 1.
    for (int map = 0; map < 2; ++map) {
        list.push_back({"images/stageSelect/btnSurvival" + std::to_string(map) + ".png", 190, 120,
                        [map](cairo_t* cr, const Font& font) {
                            cairo_save(cr);
                            draw::roundedRect(3, 3, 184, 112, 12)(cr);
                            // The clip trims the backdrop to the rounded corners. It also uses up
                            // the current path, which is why the same rectangle is built again for
                            // the rim.
                            cairo_clip(cr);
                            menuBackdrop(cr, 190, 120, "survival" + std::to_string(map),
                                         map ? Color::hex(0x8a5ad0) : Color::hex(0xe9766a), 0.1);
                            // Lifts the clip before the rim is stroked. The line is centred on the
                            // path, so its outer 1.25 points would otherwise be cut away.
                            cairo_restore(cr);
                            cairo_set_line_width(cr, 2.5);
                            draw::setColor(cr, map ? palette::neonPink : palette::gold);
                            draw::roundedRect(3, 3, 184, 112, 12)(cr);
                            cairo_stroke(cr);
                            heading(cr, font, "SURVIVAL " + std::to_string(map + 1), {95, 100}, 26, palette::white,
                                    map ? palette::neonPink : palette::gold);
                        }});
    }
    return list;
}

std::vector<Picture> characterSelect() {
    return {
        backdrop("images/selectCharacter/bgSelectCharacter.png", "selectCharacter", Color::hex(0xe9946a), 0.2),
        title("images/selectCharacter/txtSelectCharacter.png", 320, "CHOOSE YOUR FIGHTER"),
        {"images/selectCharacter/bgDark.png", 32, 32,
         [](cairo_t* cr, const Font&) { draw::setColor(cr, palette::night.withAlpha(0.55)); cairo_paint(cr); }},
        // Only the corners: the chosen fighter shows through. It stands clear of the title and
        // of the buttons below on a 320-point-high screen.
        {"images/selectCharacter/selectFrame.png", selectFrameW, selectFrameH, [](cairo_t* cr, const Font&) {
             cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
             for (int corner = 0; corner < 4; ++corner) {
                 // The low bit of the corner number picks left or right, the high bit top or
                 // bottom, and dx and dy point inward. Corner 3 has x = 184 and y = 194 with both
                 // directions -1, so its mark runs from (184, 164) through (184, 194) to (154,
                 // 194).
                 const double x = corner % 2 ? selectFrameW - 6 : 6, y = corner / 2 ? selectFrameH - 6 : 6;
                 const double dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
                 draw::limb(cr, {{x, y + dy * 30}, {x, y}, {x + dx * 30, y}}, 4, palette::gold, 1.5);
             }
         }},
        labelButton("images/selectCharacter/btnNew.png", 140, 44, "NEW GAME", Look::normal, palette::gold),
        labelButton("images/selectCharacter/btnLoad.png", 140, 44, "CONTINUE", Look::normal, palette::neonLime),
        labelButton("images/selectCharacter/btnLoadDisabled.png", 140, 44, "CONTINUE", Look::disabled, palette::neonLime),
        // The three choices stack 20 points apart around the frame's middle, under the heading.
        {"images/selectCharacter/difficultyFrame.png", 250, 208, [](cairo_t* cr, const Font& font) {
             panel(cr, 0, 0, 250, 208, palette::gold);
             heading(cr, font, "DIFFICULTY", {125, 34}, 26, palette::white, palette::gold);
         }},
        labelButton("images/selectCharacter/btnEasy.png", 170, 36, "EASY", Look::normal, palette::neonLime),
        labelButton("images/selectCharacter/btnMedium.png", 170, 36, "MEDIUM", Look::normal, palette::gold),
        labelButton("images/selectCharacter/btnHard.png", 170, 36, "HARD", Look::normal, palette::danger),
        round("images/selectCharacter/btnExitOnDifficultyFrm.png", 30, Icon::cross, Look::normal),
    };
}

std::vector<Picture> upgradeScreens() {
    return {
        {"images/upgrade/bg.jpg", screenW, screenH,
         [](cairo_t* cr, const Font&) { menuBackdrop(cr, screenW, screenH, "upgrade", Color::hex(0x9a5ad0), 0.45); }},
        backdrop("images/upgrade/upgradeConfirmBg.png", "upgradeConfirm", Color::hex(0x5a8ad0), 0.5),
        title("images/upgrade/titleStatUpgrade.png", 280, "STAT UPGRADE"),
        title("images/upgrade/titleSkillUpgrade.png", 280, "SKILL UPGRADE"),
        labelButton("images/upgrade/btnCancel.png", 110, 44, "CANCEL", Look::normal, palette::danger),
        labelButton("images/upgrade/btnExit.png", 90, 36, "EXIT", Look::normal, palette::danger),
        labelButton("images/upgrade/btnSkills.png", 110, 44, "SKILLS", Look::normal, palette::neonPink),
        labelButton("images/upgrade/btnStats.png", 110, 44, "STATS", Look::normal, palette::neonCyan),
        cell("images/upgrade/btnStatItem.png", 84, 54, false),
        cell("images/upgrade/btnStatItemSelected.png", 84, 54, true),
        framed("images/upgrade/currentStatFrame.png", 196, 160, palette::neonCyan),
        framed("images/upgrade/upgradeStatFrame.png", 196, 42, palette::gold),
        {"images/upgrade/iconUpgrade.png", 20, 22, [](cairo_t* cr, const Font&) {
             icon(cr, Icon::up, {10, 11}, 19, palette::neonLime);
         }},
        {"images/upgrade/previewBg.jpg", 240, 150, [](cairo_t* cr, const Font&) {
             // The size repeats the picture's own 240 by 150 and has to stay equal to it for the
             // backdrop to fill the picture.
             menuBackdrop(cr, 240, 150, "preview", Color::hex(0xe9766a), 0.05);
         }},
        cell("images/upgrade/skillTableCell.png", 190, 45, false),
        cell("images/upgrade/skillTableCellSelected.png", 190, 45, true),
        framed("images/upgrade/skillTableFrame.png", 212, 185, palette::neonPink),
        // The skill's detail before a purchase: its name and what it does above, its figures
        // now and at the next level in the darker box below.
        {"images/upgrade/skillDetailPanel.png", 270, 240, [](cairo_t* cr, const Font&) {
             panel(cr, 0, 0, 270, 240, palette::gold);
             // The box spans 12 to 258 across and 114 to 228 down, so it keeps 12 points from the
             // panel's sides and lower edge.
             draw::shape(cr, draw::roundedRect(12, 114, 246, 114, 8), {palette::night.withAlpha(0.55), 0, 0});
         }},
    };
}

// The carousel figures of the character select: each hero breathing in its guard, larger
// than on the street, in a looping animation.
void writeCarousel(const Context& context) {
    SpriteSheet sheet("images/selectCharacter/characters");
    // The order here sets the number in the frame names: character0 is ryan and character1 is
    // slash. The loop's bound of 2 has to match the length of this array.
    const characters::CharacterArt heroes[] = {characters::ryan(), characters::slash()};
    for (int hero = 0; hero < 2; ++hero) {
        const characters::CharacterArt& art = heroes[hero];
        // Taken by position, not by name, so the guard must be the first movement of each fighter,
        // and the list must not be empty.
        const characters::Movement& standing = art.movements.front();
        for (size_t f = 0; f < standing.frames.size(); ++f) {
            // Frames share one canvas size and one origin per hero, so the figure stays in place
            // while the animation plays.
            Canvas canvas(150, 190);
            cairo_t* cr = canvas.cr();
            // At 1.5 times its size a build is 1.5 * width across, and half of that is width *
            // 0.75, so the figure is centred on x = 75. A width of 40 would start at 45 and end at
            // 105. The shift comes before the scale so that it counts in canvas points.
            cairo_translate(cr, 75 - art.build.width * 0.75, 182);
            cairo_scale(cr, 1.5, 1.5);
            const characters::Pose& pose = standing.frames[f];
            // The solved figure and the pose drawn with it have to come from the same build and
            // frame.
            characters::drawFigure(cr, art.build, pose, characters::solve(art.build, pose), {0, 0});
            // The canvas is moved into the sheet, so this must stay the last use of it and of cr
            // in the loop.
            sheet.add("character" + std::to_string(hero) + "_" + std::to_string(f) + ".png", std::move(canvas));
        }
    }
    // Written once after both loops, so the two heroes end up in a single sheet.
    sheet.write(context.out);
}

}  // namespace

// The picture lists are built when the jobs are registered, but the drawing itself waits in each
// picture's lambda.
void addMenus(JobList& jobs) {
    addPictures(jobs, "title and options", titleAndOptions());
    addPictures(jobs, "stage select", stageSelect());
    addPictures(jobs, "character select", characterSelect());
    addPictures(jobs, "upgrade screens", upgradeScreens());
    // The carousel is a sprite sheet and not a list of single pictures, so it has a job of its
    // own. The job's name repeats the sheet's name in writeCarousel(); keep the two equal.
    jobs.push_back({"images/selectCharacter/characters", 1, writeCarousel});
}

}  // namespace assetgen::content
