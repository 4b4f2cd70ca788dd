/*
 * Turns a character description into sprite frames, a movement file and single figures for
 * pictures. layOut solves each pose, places its boxes and measures its rectangle; addFrames and
 * movementFile then read that same layout, so images and boxes agree. The layout points into the
 * art's movements, so the art must outlive it and stay unchanged. Character space starts at the
 * lower left of the standing rectangle with y upward, and a View maps it to canvas points, where y
 * runs down. drawCharacter needs no layout and solves its pose directly.
 */
#include "content/characters/CharacterArt.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "core/Canvas.h"
#include "core/Palette.h"
#include "core/Plist.h"

namespace assetgen::content::characters {
namespace {

// The measuring canvas leaves this much room around the standing rectangle.
constexpr double roomBehind = 110, roomAhead = 130, roomAbove = 70, roomBelow = 20;

Bounds around(Point p, double radius) { return {p.x - radius, p.y - radius, p.x + radius, p.y + radius}; }

// The drawn part of a measuring canvas, in character space.
Bounds visibleBounds(const Canvas& canvas, const View& view) {
    // Pixels are divided by the content scale to get points, then y is flipped, so the lowest
    // pixel row gives the bottom. With groundY 176, canvas height 70 becomes 106 above the ground.
    const PixelRect seen = canvas.visiblePixels();
    const double s = contentScale;
    return {seen.x / s - view.originX, view.groundY - (seen.y + seen.h) / s, (seen.x + seen.w) / s - view.originX,
            view.groundY - seen.y / s};
}

std::string pointText(double x, double y) { return "{" + numberText(x) + "," + numberText(y) + "}"; }
// Writes origin and size relative to the frame's lower left corner: a box from 10 to 42 across in
// a frame starting at -6 gets x 16 and width 32.
std::string rectText(const Bounds& r, const Bounds& frame) {
    return "{" + pointText(r.left - frame.left, r.bottom - frame.bottom) + "," + pointText(r.right - r.left, r.top - r.bottom) + "}";
}
// Rounds to the nearest half point: 10.3 doubles to 20.6, rounds to 21 and gives 10.5.
double half(double v) { return std::round(v * 2) / 2; }
Bounds rounded(const Bounds& b) { return {half(b.left), half(b.bottom), half(b.right), half(b.top)}; }

// Used for measuring as well as for the final drawing, so the measured rectangle accounts for the
// smear too. The smear goes first to lie behind the figure.
void paintFrame(cairo_t* cr, const Build& build, const FrameLayout& frame, Extremity striker, const View& view) {
    if (frame.smear) drawSmear(cr, frame.smearFrom, frame.skeleton.at(striker), frame.smearRadius, view, palette::white);
    drawFigure(cr, build, *frame.pose, frame.skeleton, view);
}

// Boxes and the smear of frame i of a movement; the frame's rectangle comes later.
FrameLayout placeFrame(const CharacterArt& art, const Movement& m, size_t i) {
    // The frame keeps a pointer to its pose, not a copy, so the movement's frames must not be
    // reallocated while the layout is in use.
    const Build& b = art.build;
    FrameLayout f;
    f.name = art.framePrefix + "_" + m.name + std::to_string(i) + ".png";
    f.pose = &m.frames[i];
    f.skeleton = solve(b, m.frames[i]);
    f.body = rounded(bodyBounds(b, f.skeleton));
    const Point strike = f.skeleton.at(m.striker);
    // A head strike needs a box that covers the head with 4 to spare; other strikers get 10 each
    // way.
    const double radius = m.striker == Extremity::head ? b.headRadius + 4 : 10;
    Bounds attack = around(strike, radius);
    // Reach stretches the box forward in full and upward by 40 percent, for a weapon held past the
    // hand: reach 34 adds 34 in front and 13.6 on top.
    attack.right += m.reach;
    attack.top += m.reach * 0.4;
    f.attack = rounded(attack);
    const int index = static_cast<int>(i);
    // Window ends are inclusive: a window from 3 to 4 covers both frames.
    const bool striking = std::any_of(m.windows.begin(), m.windows.end(),
                                      [&](const Window& w) { return index >= w.start && index <= w.end; });
    // A smear runs from the striker's place in the previous frame, so frame 0 can have none, and a
    // movement of 6 points or less is too short to show one.
    if (striking && i > 0) {
        const Point before = solve(b, m.frames[i - 1]).at(m.striker);
        if (std::hypot(strike.x - before.x, strike.y - before.y) > 6) {
            f.smear = true;
            f.smearFrom = before;
            f.smearRadius = radius * 0.8;
        }
    }
    return f;
}

// The frame holds the standing rectangle and everything the frame draws, in whole points.
Bounds measureFrame(const Build& b, const FrameLayout& f, Extremity striker) {
    // The origin is shifted inward so that parts behind the body or above the head still land on
    // the canvas. Anything drawn beyond the margins would be cut and go unmeasured.
    const View view{roomBehind, b.height + roomAbove};
    Canvas measure(b.width + roomBehind + roomAhead, b.height + roomAbove + roomBelow);
    paintFrame(measure.cr(), b, f, striker, view);
    const Bounds seen = visibleBounds(measure, view);
    // Taking the minimum with 0 and the maximum with the body's size keeps the standing rectangle
    // inside, and rounding goes outward: a left edge of -3.2 becomes -4, while a right edge of
    // 47.5 on a body 52 wide becomes 52.
    return {std::floor(std::min(seen.left, 0.0)), std::floor(std::min(seen.bottom, 0.0)),
            std::ceil(std::max(seen.right, b.width)), std::ceil(std::max(seen.top, b.height))};
}

}  // namespace

std::vector<MovementLayout> layOut(const CharacterArt& art) {
    std::vector<MovementLayout> layout;
    for (const Movement& m : art.movements) {
        MovementLayout ml{&m, {}};
        for (size_t i = 0; i < m.frames.size(); ++i) {
            FrameLayout f = placeFrame(art, m, i);
            // The very first frame is the reference: its size is the body's size.
            const bool reference = layout.empty() && i == 0;
            // The reference frame is not measured, so whatever its pose draws outside the body's
            // size is cut off by its canvas.
            f.rect = reference ? Bounds{0, 0, art.build.width, art.build.height} : measureFrame(art.build, f, m.striker);
            ml.frames.push_back(f);
        }
        layout.push_back(std::move(ml));
    }
    return layout;
}

void addFrames(const CharacterArt& art, const std::vector<MovementLayout>& layout, const Outfit& outfit,
               SpriteSheet& sheet) {
    // Only the copy changes outfit. The rectangles come from the layout, so every outfit gets
    // frames of the same size and the same boxes fit them all.
    Build build = art.build;
    build.outfit = outfit;
    for (const MovementLayout& ml : layout)
        for (const FrameLayout& f : ml.frames) {
            Canvas canvas(f.rect.right - f.rect.left, f.rect.top - f.rect.bottom);
            // This view puts the rectangle's top left corner at the canvas origin: with left -4
            // and top 110, character x 0 is drawn at 4 and the ground at 110.
            paintFrame(canvas.cr(), build, f, ml.movement->striker, {-f.rect.left, f.rect.top});
            sheet.add(f.name, std::move(canvas));
        }
}

std::string movementFile(const std::vector<MovementLayout>& layout) {
    tinyxml2::XMLDocument document;
    document.InsertEndChild(document.NewDeclaration());
    tinyxml2::XMLElement* root = document.NewElement("movements");
    document.InsertEndChild(root);
    auto child = [&](tinyxml2::XMLElement* parent, const char* name) {
        tinyxml2::XMLElement* element = document.NewElement(name);
        parent->InsertEndChild(element);
        return element;
    };
    for (const MovementLayout& ml : layout) {
        const Movement& m = *ml.movement;
        tinyxml2::XMLElement* movement = child(root, "movement");
        child(movement, "action")->SetAttribute("name", m.name.c_str());
        child(movement, "frameDelay")->SetAttribute("value", numberText(m.frameDelay).c_str());
        child(movement, "repeat")->SetAttribute("value", m.repeat ? "YES" : "NO");
        tinyxml2::XMLElement* frames = child(movement, "animationFrames");
        for (const FrameLayout& f : ml.frames) {
            tinyxml2::XMLElement* frame = child(frames, "frame");
            // Drops the four characters of ".png" that placeFrame put at the end of each name.
            frame->SetAttribute("value", f.name.substr(0, f.name.size() - 4).c_str());
            frame->SetAttribute("box", rectText(f.body, f.rect).c_str());
            // Tells how far the body's origin lies inside a frame that was enlarged to the left or
            // below: a left edge of -4 gives 4. Frames starting at the origin leave it out.
            if (f.rect.left != 0 || f.rect.bottom != 0)
                frame->SetAttribute("padding", pointText(-f.rect.left, -f.rect.bottom).c_str());
            // In a movement with windows every frame gets an attack box, also those outside the
            // windows.
            if (!m.windows.empty()) frame->SetAttribute("attackBound", rectText(f.attack, f.rect).c_str());
        }
        if (m.move.x != 0 || m.move.y != 0) {
            tinyxml2::XMLElement* move = child(movement, "move");
            move->SetAttribute("value", (numberText(m.move.x) + "," + numberText(m.move.y)).c_str());
            move->SetAttribute("startFrame", m.moveStart);
            move->SetAttribute("easeInRate", numberText(m.easeInRate).c_str());
        }
        if (!m.windows.empty()) {
            tinyxml2::XMLElement* hitting = child(movement, "hittingFrames");
            for (const Window& w : m.windows) {
                tinyxml2::XMLElement* frame = child(hitting, "frame");
                frame->SetAttribute("start", w.start);
                frame->SetAttribute("end", w.end);
                frame->SetAttribute("point", std::string(1, w.point).c_str());
                frame->SetAttribute("damage", w.damage);
                frame->SetAttribute("knockBack", (numberText(w.knockBack.x) + "," + numberText(w.knockBack.y)).c_str());
                if (!w.sound.empty()) frame->SetAttribute("sound", w.sound.c_str());
                if (w.jump != 0) frame->SetAttribute("jump", numberText(w.jump).c_str());
            }
        }
    }
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The text belongs to the printer; returning a std::string copies it before the printer goes
    // away.
    return printer.CStr();
}

void drawCharacter(cairo_t* cr, const CharacterArt& art, const std::string& movement, size_t frame, Point feet,
                   double scale, bool facingLeft, const Outfit* outfit) {
    for (const Movement& m : art.movements) {
        if (m.name != movement) continue;
        Build build = art.build;
        if (outfit) build.outfit = *outfit;
        // A frame past the end throws here, before cairo_save, so the context's state stays
        // balanced.
        const Pose& pose = m.frames.at(frame);
        cairo_save(cr);
        // Cairo applies these to the figure in reverse: centre the body on x 0, scale or mirror
        // it, then move it to the feet. Mirroring about the centre keeps a turned figure in place:
        // for width 52 at scale 1.1 the right edge lands 28.6 left of feet.x.
        cairo_translate(cr, feet.x, feet.y);
        cairo_scale(cr, facingLeft ? -scale : scale, scale);
        cairo_translate(cr, -build.width / 2, 0);
        drawFigure(cr, build, pose, solve(build, pose), {0, 0});
        cairo_restore(cr);
        return;
    }
    throw std::runtime_error(art.fileName + ": no movement \"" + movement + "\" to draw");
}

void writeCharacterFiles(Output& out, const CharacterArt& art, const std::vector<MovementLayout>& layout) {
    std::set<std::string> names;
    // Names are checked against the art but the file is written from the layout, so both must
    // describe the same character. The check comes before either write, so a bad combo leaves no
    // half-written pair.
    for (const Movement& m : art.movements) names.insert(m.name);
    for (const std::string& action : comboActions(art.combos))
        if (!names.count(action))
            throw std::runtime_error(art.fileName + "Combinations.xml: the combo plays \"" + action +
                                     "\", which " + art.fileName + "Movements.xml does not have");
    out.writeText(art.fileName + "Movements.xml", movementFile(layout));
    out.writeText(art.fileName + "Combinations.xml", combinationFile(art.combos));
}

}  // namespace assetgen::content::characters
