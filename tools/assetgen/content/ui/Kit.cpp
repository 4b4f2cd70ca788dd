/*
 * Draws the interface pieces with cairo: panels, buttons, headings, paragraphs, stars and icons.
 * Shapes are painted back to front, typically a dark shadow, then the body, the rim and a
 * highlight, so the order of calls decides what stays visible. Buttons take their size and draw
 * from the canvas origin, while the other pieces are placed by coordinates. The button functions
 * choose colours by Look and hand their symbol to icon, which scales a small design grid to the
 * requested size. Direct changes to the cairo state sit between save and restore, so line width
 * and colour do not leak to the caller.
 */
#include "content/ui/Kit.h"

#include <cmath>

#include "core/Palette.h"

namespace assetgen::content::ui {

void panel(cairo_t* cr, double x, double y, double width, double height, const Color& rim) {
    // The insets keep the shadow within the given rectangle: it ends at y + height - 1, one below
    // the body, and that strip is what remains visible of it.
    draw::shape(cr, draw::roundedRect(x + 2, y + 3, width - 4, height - 4, 12), {palette::ink.withAlpha(0.5), 0, 0});
    draw::verticalGradient(cr, draw::roundedRect(x + 1, y + 1, width - 2, height - 3, 12), y, y + height,
                           {palette::dusk.withAlpha(0.92), palette::night.withAlpha(0.94)});
    cairo_save(cr);
    draw::setColor(cr, rim);
    cairo_set_line_width(cr, 1.6);
    // A stroke is centred on its path, so a 1.6 line reaches 0.8 outwards. With the path 1 inside
    // the body, the rim stays on the body, and its radius is 1 smaller to keep the corners
    // parallel.
    draw::roundedRect(x + 2, y + 2, width - 4, height - 5, 11)(cr);
    cairo_stroke(cr);
    // A glint along the top edge.
    draw::setColor(cr, palette::white.withAlpha(0.35));
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 16, y + 4.5);
    // The glint runs from 16 to 45 percent of the width, for example from 16 to 45 on a panel 100
    // wide. Below a width of about 36 its end would fall left of its start.
    cairo_line_to(cr, x + width * 0.45, y + 4.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void button(cairo_t* cr, const Font& font, double width, double height, const std::string& label, Look look,
            const Color& accent, Icon symbol) {
    const Color rim = look == Look::disabled ? Color::hex(0x7a7c90) : accent;
    // Pushed is tested first, then disabled, and anything else gets the normal look. Pushing moves
    // the gradient one step along the palette: haze to dusk in place of dusk to night.
    const Color top = look == Look::pushed ? palette::haze : look == Look::disabled ? Color::hex(0x3a3c4e) : palette::dusk;
    const Color bottom = look == Look::pushed ? palette::dusk : look == Look::disabled ? Color::hex(0x2a2b38) : palette::night;
    const double r = height / 2.6;
    draw::shape(cr, draw::roundedRect(2, 3.5, width - 4, height - 5, r), {palette::ink.withAlpha(0.55), 0, 0});
    draw::verticalGradient(cr, draw::roundedRect(1.5, 1.5, width - 3, height - 4, r), 1.5, height - 2.5,
                           {top.withAlpha(0.95), bottom.withAlpha(0.95)});
    cairo_save(cr);
    draw::setColor(cr, rim);
    cairo_set_line_width(cr, 2);
    // The path lies 1 inside the body and the line is 2 wide, so the outer edge of the rim meets
    // the edge of the body exactly.
    draw::roundedRect(2.5, 2.5, width - 5, height - 6, r - 1)(cr);
    cairo_stroke(cr);
    draw::setColor(cr, palette::white.withAlpha(look == Look::disabled ? 0.1 : 0.22));
    draw::roundedRect(5, 4.5, width - 10, (height - 6) * 0.42, r * 0.7)(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    const double size = height * 0.58;
    const Color letters = look == Look::disabled ? Color::hex(0x9a9cae) : palette::white;
    const Color shade = look == Look::disabled ? Color::hex(0x8a8c9e) : accent.lighter(0.55);
    // With an icon, the label is centred in what remains to the right of this strip. At 200 by 50
    // the strip is 31 wide, and the label centre moves from 100 to 115.5.
    const double iconRoom = symbol == Icon::none ? 0 : height * 0.62;
    // The body spans 1.5 to height - 2.5, so its middle is height / 2 - 0.5, which is where the
    // icon is centred vertically.
    if (symbol != Icon::none) icon(cr, symbol, {height * 0.5 + 2, height / 2 - 0.5}, height * 0.46, letters);
    drawText(cr, font, label, {(width + iconRoom) / 2, height / 2 + size * 0.36}, 0.5,
             {size, letters, shade, palette::ink, look == Look::disabled ? 0.8 : 1.5, 0.06, 1});
}

void roundButton(cairo_t* cr, double diameter, Icon symbol, Look look) {
    const Point c{diameter / 2, diameter / 2};
    // The margin of 2 leaves space for the shadow, which is shifted down by 1.5 and so ends 0.5
    // before the canvas edge.
    const double r = diameter / 2 - 2;
    draw::shape(cr, draw::circle(c + Point{0, 1.5}, r), {palette::ink.withAlpha(0.45), 0, 0});
    const Color glass = look == Look::pushed     ? palette::haze.withAlpha(0.85)
                        : look == Look::disabled ? Color::hex(0x3a3c4e, 0.6)
                                                 : palette::night.withAlpha(0.6);
    draw::shape(cr, draw::circle(c, r), {glass, 0, 0});
    cairo_save(cr);
    draw::setColor(cr, look == Look::pushed     ? palette::neonCyan
                       : look == Look::disabled ? Color::hex(0x7a7c90)
                                                : palette::white.withAlpha(0.7));
    cairo_set_line_width(cr, look == Look::pushed ? 2.6 : 2);
    draw::circle(c, r - 1)(cr);
    cairo_stroke(cr);
    draw::setColor(cr, palette::white.withAlpha(0.16));
    // Cairo angles grow clockwise on a canvas with y down, so this arc passes over the top and
    // stops 9 degrees short of horizontal at both ends. It keeps the line width of the ring. Its
    // radius is diameter / 2 - 6, which needs a diameter above 12.
    cairo_arc(cr, c.x, c.y, r - 4, M_PI * 1.05, M_PI * 1.95);
    cairo_stroke(cr);
    cairo_restore(cr);
    // No test for Icon::none is needed here, since icon draws nothing for it.
    icon(cr, symbol, c, diameter * 0.5,
         look == Look::disabled ? Color::hex(0x7a7c90) : look == Look::pushed ? palette::white : palette::white.withAlpha(0.9));
}

void heading(cairo_t* cr, const Font& font, const std::string& text, Point centre, double size, const Color& top,
             const Color& bottom) {
    // The three colours are the same, so letters and outline merge into one dark silhouette. The
    // size-dependent values repeat those of the real text below, which keeps both outlines
    // matching; the offset of {2, 3} does not grow with the size.
    TextStyle shadow{size, palette::ink.withAlpha(0.6), palette::ink.withAlpha(0.6), palette::ink.withAlpha(0.6),
                     size * 0.07, 0.12, size * 0.03};
    drawText(cr, font, text, centre + Point{2, 3}, 0.5, shadow);
    drawText(cr, font, text, centre, 0.5, {size, top, bottom, palette::ink, size * 0.07, 0.12, size * 0.03});
}

void paragraph(cairo_t* cr, const Font& font, const std::vector<std::string>& lines, Point origin, double alignX,
               double size, const Color& color) {
    const TextStyle style{size, color, color.mix(palette::glow, 0.25), palette::ink, size * 0.07, 0.04, size * 0.02};
    // The first line sits at the origin itself and the others follow at 1.25 times the size: 0, 25
    // and 50 for size 20. Position depends on the index alone, so an empty string still takes up a
    // row.
    for (size_t i = 0; i < lines.size(); ++i)
        drawText(cr, font, lines[i], {origin.x, origin.y + static_cast<double>(i) * size * 1.25}, alignX, style);
}

void star(cairo_t* cr, Point centre, double radius, bool lit) {
    const Color fill = lit ? palette::gold : Color::hex(0x7c7f94);
    draw::shape(cr, draw::star(centre, radius, radius * 0.48, 5), {fill, 1.4, radius * 0.18, 0.5});
    // A lit star gets a small four-pointed sparkle towards the upper left. For radius 20 it sits 6
    // left and 6 up from the centre, with an outer radius of 4.4.
    if (lit) draw::shape(cr, draw::star(centre + Point{-radius * 0.3, -radius * 0.3}, radius * 0.22, radius * 0.07, 4),
                         {palette::white, 0, 0});
}

void icon(cairo_t* cr, Icon symbol, Point c, double s, const Color& color) {
    const draw::Style solid{color, 1.3, 0};
    const double u = s / 10;  // icons are designed on a 10 by 10 grid around the centre
    // Grid y grows downwards like the canvas, so p(0, -5) is the top. The helper only converts
    // points; rectangles also need their widths, heights and radii multiplied by u.
    auto p = [&](double x, double y) { return Point{c.x + x * u, c.y + y * u}; };
    switch (symbol) {
        case Icon::none: break;
        case Icon::fist:
            draw::shape(cr, draw::roundedRect(c.x - 4 * u, c.y - 3 * u, 8 * u, 7 * u, 2 * u), solid);
            // Four fingers of width 2 fill the palm's 8 units without gaps, and they reach 1.4
            // units down over the palm so that the pieces join.
            for (int i = 0; i < 4; ++i)
                draw::shape(cr, draw::roundedRect(c.x - 4 * u + i * 2 * u, c.y - 4.6 * u, 2 * u, 3 * u, u), solid);
            draw::shape(cr, draw::roundedRect(c.x - 5.2 * u, c.y - 1 * u, 3 * u, 4 * u, u), solid);
            break;
        case Icon::boot:
            draw::shape(cr, draw::blob({p(-3, -5), p(1.2, -5), p(1.4, 0), p(4.6, 1.2), p(5.2, 4.4), p(-3.4, 4.6)}), solid);
            break;
        case Icon::up:
            draw::shape(cr, draw::polygon({p(0, -5), p(5, 0.5), p(2, 0.5), p(2, 5), p(-2, 5), p(-2, 0.5), p(-5, 0.5)}), solid);
            break;
        case Icon::hand:
            draw::shape(cr, draw::roundedRect(c.x - 3.5 * u, c.y - 1 * u, 7 * u, 6 * u, 2 * u), solid);
            // Here the step of 1.8 exceeds the finger width of 1.6, leaving gaps of 0.2. The last
            // finger ends at 3.5, flush with the palm.
            for (int i = 0; i < 4; ++i)
                draw::shape(cr, draw::roundedRect(c.x - 3.5 * u + i * 1.8 * u, c.y - 5 * u, 1.6 * u, 5 * u, 0.8 * u), solid);
            draw::shape(cr, draw::roundedRect(c.x - 5.5 * u, c.y - 0.5 * u, 2.5 * u, 1.6 * u, 0.8 * u), solid);
            break;
        case Icon::arrow:  // points left; the game mirrors it for right
            draw::shape(cr, draw::polygon({p(-5, 0), p(0.5, -5), p(0.5, -2), p(5, -2), p(5, 2), p(0.5, 2), p(0.5, 5)}), solid);
            break;
        case Icon::pause:
            draw::shape(cr, draw::roundedRect(c.x - 3.5 * u, c.y - 4 * u, 2.6 * u, 8 * u, 0.6 * u), solid);
            draw::shape(cr, draw::roundedRect(c.x + 0.9 * u, c.y - 4 * u, 2.6 * u, 8 * u, 0.6 * u), solid);
            break;
        case Icon::retry:
            cairo_save(cr);
            draw::setColor(cr, color);
            cairo_set_line_width(cr, 2 * u);
            // The arc goes from 18 to 288 degrees, leaving a quarter open at the upper right. It
            // ends near (1.1, -3.4) on the grid, at the middle of the arrowhead's base.
            cairo_arc(cr, c.x, c.y, 3.6 * u, M_PI * 0.1, M_PI * 1.6);
            cairo_stroke(cr);
            cairo_restore(cr);
            draw::shape(cr, draw::polygon({p(1.5, -5.5), p(5, -3.2), p(1.2, -1.2)}), solid);
            break;
        case Icon::next:
            draw::shape(cr, draw::polygon({p(-3.5, -5), p(5, 0), p(-3.5, 5)}), solid);
            break;
        case Icon::lock:
            cairo_save(cr);
            draw::setColor(cr, color.darker(0.2));
            cairo_set_line_width(cr, 1.6 * u);
            // With an end angle below the start, cairo_arc adds a full turn, so this runs from pi
            // to 2 pi and draws the upper half. The body comes afterwards and covers the ends of
            // the shackle.
            cairo_arc(cr, c.x, c.y - 1 * u, 2.8 * u, M_PI, 0);
            cairo_stroke(cr);
            cairo_restore(cr);
            draw::shape(cr, draw::roundedRect(c.x - 4 * u, c.y - 1.2 * u, 8 * u, 6 * u, 1.2 * u), solid);
            break;
        case Icon::gear:
            draw::shape(cr, draw::star(c, 5 * u, 3.8 * u, 8, -90), solid);
            // The hole is painted in the night colour, not cut out, so it keeps that colour on any
            // background.
            draw::shape(cr, draw::circle(c, 1.6 * u), {palette::night, 0, 0});
            break;
        case Icon::thumb:
            draw::shape(cr, draw::blob({p(-2, -1), p(0, -5), p(1.5, -4.5), p(1, -1), p(4.5, -0.5), p(4, 4), p(-2, 4)}), solid);
            draw::shape(cr, draw::roundedRect(c.x - 5 * u, c.y - 1 * u, 2.5 * u, 5 * u, 0.5 * u), solid);
            break;
        case Icon::trophy:
            draw::shape(cr, draw::blob({p(-4, -4.5), p(4, -4.5), p(3, 0.5), p(0, 2), p(-3, 0.5)}), solid);
            // The stem overlaps the cup above and the foot below, so no gap opens between the
            // three parts at any scale.
            draw::shape(cr, draw::roundedRect(c.x - 1 * u, c.y + 1.5 * u, 2 * u, 2 * u, 0), solid);
            draw::shape(cr, draw::roundedRect(c.x - 3 * u, c.y + 3.3 * u, 6 * u, 1.7 * u, 0.5 * u), solid);
            break;
        case Icon::cross:
            draw::limb(cr, {p(-3.5, -3.5), p(3.5, 3.5)}, 2.2 * u, color, 1);
            draw::limb(cr, {p(3.5, -3.5), p(-3.5, 3.5)}, 2.2 * u, color, 1);
            break;
    }
}

}  // namespace assetgen::content::ui
