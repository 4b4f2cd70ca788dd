#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/Draw.h"
#include "core/Font.h"
#include "core/Output.h"

// The interface kit: one family of buttons, panels, headings and icons for every screen.
namespace assetgen::content::ui {

using draw::Point;

enum class Look { normal, pushed, disabled };

enum class Icon { none, fist, boot, up, hand, arrow, pause, retry, next, lock, gear, thumb, trophy, cross };

// A wide glass button with a label and, optionally, an icon before it; `accent` colours its
// rim and lettering.
void button(cairo_t* cr, const Font& font, double width, double height, const std::string& label, Look look,
            const Color& accent, Icon symbol = Icon::none);
// A round thumb-sized button with an icon.
void roundButton(cairo_t* cr, double diameter, Icon icon, Look look);
// Dark glass with a thin bright rim.
void panel(cairo_t* cr, double x, double y, double width, double height, const Color& rim);
// A heading in the display face, centred on `centre.x` with its baseline at `centre.y`.
void heading(cairo_t* cr, const Font& font, const std::string& text, Point centre, double size, const Color& top,
             const Color& bottom);
void icon(cairo_t* cr, Icon icon, Point centre, double size, const Color& color);
// Lines of text, the first baseline at `origin.y`, each `size * 1.25` below the last.
void paragraph(cairo_t* cr, const Font& font, const std::vector<std::string>& lines, Point origin, double alignX,
               double size, const Color& color);
void star(cairo_t* cr, Point centre, double radius, bool lit);

// A canvas of the given design size painted by `paint`, written as PNG or JPEG by its name.
template <typename Paint>
void writePicture(Output& out, const std::string& name, double width, double height, Paint&& paint) {
    Canvas canvas(width, height);
    paint(canvas.cr());
    if (name.size() > 4 && name.substr(name.size() - 4) == ".jpg") canvas.writeJpeg(out, name);
    else canvas.writePng(out, name);
}

}  // namespace assetgen::content::ui
