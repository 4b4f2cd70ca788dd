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

Bounds visibleBounds(const Canvas& canvas, const View& view) {
    cairo_surface_flush(canvas.surface());
    const int width = canvas.widthPixels(), height = canvas.heightPixels();
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if (row[x] >> 24) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    if (right < 0) return {0, 0, 0, 0};
    const double s = contentScale;
    return {left / s - view.originX, view.groundY - (bottom + 1) / s, (right + 1) / s - view.originX, view.groundY - top / s};
}

std::string pointText(double x, double y) { return "{" + numberText(x) + "," + numberText(y) + "}"; }
std::string rectText(const Bounds& r, const Bounds& frame) {
    return "{" + pointText(r.left - frame.left, r.bottom - frame.bottom) + "," + pointText(r.right - r.left, r.top - r.bottom) + "}";
}
double half(double v) { return std::round(v * 2) / 2; }
Bounds rounded(const Bounds& b) { return {half(b.left), half(b.bottom), half(b.right), half(b.top)}; }

}  // namespace

std::vector<MovementLayout> layOut(const CharacterArt& art) {
    const Build& b = art.build;
    const Bounds standing{0, 0, b.width, b.height};
    const View view{roomBehind, b.height + roomAbove};
    std::vector<MovementLayout> layout;
    for (const Movement& m : art.movements) {
        MovementLayout ml{&m, {}};
        for (size_t i = 0; i < m.frames.size(); ++i) {
            FrameLayout f;
            f.name = art.framePrefix + "_" + m.name + std::to_string(i) + ".png";
            f.pose = &m.frames[i];
            f.skeleton = solve(b, m.frames[i]);
            f.body = rounded(bodyBounds(b, f.skeleton));
            const Point strike = f.skeleton.at(m.striker);
            const double radius = m.striker == Extremity::head ? b.headRadius + 4 : 10;
            Bounds attack = around(strike, radius);
            attack.right += m.reach;
            attack.top += m.reach * 0.4;
            f.attack = rounded(attack);
            const int index = static_cast<int>(i);
            const bool striking = std::any_of(m.windows.begin(), m.windows.end(),
                                              [&](const Window& w) { return index >= w.start && index <= w.end; });
            if (striking && i > 0) {
                const Point before = solve(b, m.frames[i - 1]).at(m.striker);
                if (std::hypot(strike.x - before.x, strike.y - before.y) > 6) {
                    f.smear = true;
                    f.smearFrom = before;
                    f.smearRadius = radius * 0.8;
                }
            }
            if (layout.empty() && i == 0) {
                f.rect = standing;  // the reference frame: its size is the body's size
            } else {
                Canvas measure(b.width + roomBehind + roomAhead, b.height + roomAbove + roomBelow);
                if (f.smear) drawSmear(measure.cr(), f.smearFrom, strike, f.smearRadius, view, palette::white);
                drawFigure(measure.cr(), b, *f.pose, f.skeleton, view);
                const Bounds seen = visibleBounds(measure, view);
                f.rect = {std::floor(std::min(seen.left, 0.0)), std::floor(std::min(seen.bottom, 0.0)),
                          std::ceil(std::max(seen.right, b.width)), std::ceil(std::max(seen.top, b.height))};
            }
            ml.frames.push_back(f);
        }
        layout.push_back(std::move(ml));
    }
    return layout;
}

void addFrames(const CharacterArt& art, const std::vector<MovementLayout>& layout, const Outfit& outfit,
               SpriteSheet& sheet) {
    Build build = art.build;
    build.outfit = outfit;
    for (const MovementLayout& ml : layout)
        for (const FrameLayout& f : ml.frames) {
            Canvas canvas(f.rect.right - f.rect.left, f.rect.top - f.rect.bottom);
            const View view{-f.rect.left, f.rect.top};
            if (f.smear)
                drawSmear(canvas.cr(), f.smearFrom, f.skeleton.at(ml.movement->striker), f.smearRadius, view, palette::white);
            drawFigure(canvas.cr(), build, *f.pose, f.skeleton, view);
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
            frame->SetAttribute("value", f.name.substr(0, f.name.size() - 4).c_str());
            frame->SetAttribute("box", rectText(f.body, f.rect).c_str());
            if (f.rect.left != 0 || f.rect.bottom != 0)
                frame->SetAttribute("padding", pointText(-f.rect.left, -f.rect.bottom).c_str());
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
    return printer.CStr();
}

void writeCharacterFiles(Output& out, const CharacterArt& art, const std::vector<MovementLayout>& layout) {
    std::set<std::string> names;
    for (const Movement& m : art.movements) names.insert(m.name);
    for (const std::string& action : comboActions(art.combos))
        if (!names.count(action))
            throw std::runtime_error(art.fileName + "Combinations.xml: the combo plays \"" + action +
                                     "\", which " + art.fileName + "Movements.xml does not have");
    out.writeText(art.fileName + "Movements.xml", movementFile(layout));
    out.writeText(art.fileName + "Combinations.xml", combinationFile(art.combos));
}

}  // namespace assetgen::content::characters
