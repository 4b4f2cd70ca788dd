/*
 * Turns points and colours into cairo drawing calls. The path builders draw nothing themselves:
 * they return closures that hold their geometry by value and add it to whichever context they are
 * given, so shape can replay one path for the fill, the band and the outline. The painting
 * functions start from an empty path and keep their colour, line and clip changes between
 * cairo_save and cairo_restore. The current path is outside that saved state, so a caller's
 * unfinished path is lost.
 */
#include "core/Draw.h"

#include <cmath>

namespace assetgen::draw {

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// The sine is added to y, so on screen positive angles turn clockwise: length 10 at -90 degrees
// gives (x, y - 10), straight up.
Point polar(Point from, double length, double degrees) {
    const double radians = degrees * M_PI / 180;
    return {from.x + length * std::cos(radians), from.y + length * std::sin(radians)};
}

Color outlineOf(const Color& fill) { return fill.darker(0.55); }

void setColor(cairo_t* cr, const Color& color) { cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a); }

Path circle(Point centre, double radius) {
    return [=](cairo_t* cr) {
        // Without a new sub-path, cairo_arc would draw a line from the current point to the start
        // of the circle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
        cairo_close_path(cr);
    };
}

Path ellipse(Point centre, double radiusX, double radiusY) {
    return [=](cairo_t* cr) {
        // The scale is in force only while the unit circle is traced. Path points are stored
        // already transformed, so undoing it here keeps the ellipse while a later stroke gets an
        // even width. Both radii must be non-zero, or cairo rejects the matrix.
        cairo_save(cr);
        cairo_translate(cr, centre.x, centre.y);
        cairo_scale(cr, radiusX, radiusY);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_close_path(cr);
        cairo_restore(cr);
    };
}

Path roundedRect(double x, double y, double width, double height, double radius) {
    return [=](cairo_t* cr) {
        // Capping at half the shorter side keeps corners from overlapping: 40 by 10 with radius 8
        // uses 5. cairo_arc links the four arcs with straight lines, which become the sides.
        const double r = std::min(radius, std::min(width, height) / 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
        cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
        cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    };
}

Path polygon(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) {
        cairo_new_sub_path(cr);
        for (const Point& p : points) cairo_line_to(cr, p.x, p.y);
        cairo_close_path(cr);
    };
}

Path blob(std::vector<Point> points) {
    return [points = std::move(points)](cairo_t* cr) {
        // There must be at least one point, since points[0] is read at once.
        const size_t n = points.size();
        cairo_new_sub_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (size_t i = 0; i < n; ++i) {
            const Point p0 = points[(i + n - 1) % n], p1 = points[i], p2 = points[(i + 1) % n],
                        p3 = points[(i + 2) % n];
            // Each control point lies a sixth of the way along the line between the neighbours of
            // its end point, so adjoining curves share a tangent. With p0 (0,0), p1 (6,0) and p2
            // (12,6), c1 is (8,1).
            const Point c1 = p1 + (p2 - p0) * (1.0 / 6), c2 = p2 - (p3 - p1) * (1.0 / 6);
            cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
        }
        cairo_close_path(cr);
    };
}

// Corners alternate between the two radii: 5 points give 10 corners, 36 degrees apart, the first
// on the outer radius.
Path star(Point centre, double outer, double inner, int points, double degrees) {
    std::vector<Point> corners;
    for (int i = 0; i < points * 2; ++i)
        corners.push_back(polar(centre, i % 2 ? inner : outer, degrees + i * 180.0 / points));
    return polygon(std::move(corners));
}

void shape(cairo_t* cr, const Path& path, const Style& style) {
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    setColor(cr, style.fill);
    cairo_fill_preserve(cr);
    if (style.band > 0) {
        // The band is the part of the shape that a copy shifted down-right does not cover.
        cairo_save(cr);
        // Clipping keeps the band inside the shape and uses up the path, which is why it is traced
        // again for the outline.
        cairo_clip(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        // Under the even-odd rule, ground covered by the rectangle alone is painted and ground
        // also covered by the shifted copy is not. Inside the clip that leaves a strip along the
        // upper-left edge.
        cairo_rectangle(cr, -1e5, -1e5, 2e5, 2e5);
        cairo_save(cr);
        cairo_translate(cr, style.band, style.band);
        path(cr);
        cairo_restore(cr);
        setColor(cr, style.fill.lighter(style.bandLight));
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        path(cr);
    }
    // The stroke comes last so it lies over the band's rim. It is centred on the edge, so half its
    // width falls outside the shape.
    if (style.outline > 0) {
        setColor(cr, outlineOf(style.fill));
        cairo_set_line_width(cr, style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_restore(cr);
}

void limb(cairo_t* cr, std::initializer_list<Point> points, double width, const Color& color, double outline) {
    limb(cr, std::vector<Point>(points), width, color, outline);
}

void limb(cairo_t* cr, const std::vector<Point>& points, double width, const Color& color, double outline) {
    auto trace = [&](Point shift) {
        cairo_new_path(cr);
        for (const Point& p : points) cairo_line_to(cr, p.x + shift.x, p.y + shift.y);
    };
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace({});
    setColor(cr, outlineOf(color));
    cairo_set_line_width(cr, width + 2 * outline);
    cairo_stroke(cr);
    trace({});
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    trace({-width * 0.16, -width * 0.16});
    setColor(cr, color.lighter(0.3));
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void verticalGradient(cairo_t* cr, const Path& path, double top, double bottom, std::initializer_list<Color> colors) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, top, 0, bottom);
    // Three colours put stops at 0, 0.5 and 1. At least two are needed, because the index is
    // divided by the count less one.
    const double last = static_cast<double>(colors.size() - 1);
    double index = 0;
    for (const Color& c : colors) cairo_pattern_add_color_stop_rgba(gradient, index++ / last, c.r, c.g, c.b, c.a);
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(gradient);
}

void glow(cairo_t* cr, Point centre, double radius, const Color& color) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(centre.x, centre.y, 0, centre.x, centre.y, radius);
    cairo_pattern_add_color_stop_rgba(gradient, 0, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(gradient, 0.4, color.r, color.g, color.b, color.a * 0.35);
    cairo_pattern_add_color_stop_rgba(gradient, 1, color.r, color.g, color.b, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace assetgen::draw

