#pragma once

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "core/Color.h"

// Drawing in the house style: every shape has a fill, an outline in a darker shade of that fill
// and one highlight band on the side the light comes from (the upper left).
namespace assetgen::draw {

struct Point {
    double x = 0, y = 0;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(double k) const { return {x * k, y * k}; }
};

Point lerp(Point a, Point b, double t);
// The point at `length` from `from` in the direction `degrees` (0 right, 90 down: y points down).
Point polar(Point from, double length, double degrees);

using Path = std::function<void(cairo_t*)>;

struct Style {
    Color fill;
    double outline = 1.75;  // points; 0 draws no outline
    double band = 2.5;      // width of the highlight band in points; 0 draws none
    double bandLight = 0.35;
};

// Outline colour of a style: a darker shade of its fill.
Color outlineOf(const Color& fill);

void setColor(cairo_t* cr, const Color& color);

// Path builders (they add to the current path).
Path circle(Point centre, double radius);
Path ellipse(Point centre, double radiusX, double radiusY);
Path roundedRect(double x, double y, double width, double height, double radius);
Path polygon(std::vector<Point> points);
// A closed shape through the points with rounded corners (Catmull-Rom through every point).
Path blob(std::vector<Point> points);
Path star(Point centre, double outer, double inner, int points, double degrees = -90);

void shape(cairo_t* cr, const Path& path, const Style& style);
// A thick stroke through the points with round caps and joins, outlined, with a light line along it.
void limb(cairo_t* cr, std::initializer_list<Point> points, double width, const Color& color, double outline = 1.5);
void limb(cairo_t* cr, const std::vector<Point>& points, double width, const Color& color, double outline = 1.5);

// Fills the path with a vertical gradient through evenly spaced colours from top to bottom.
void verticalGradient(cairo_t* cr, const Path& path, double top, double bottom, std::initializer_list<Color> colors);
// A soft round glow (light pools, lamps, neon): colour at the centre fading out at radius.
void glow(cairo_t* cr, Point centre, double radius, const Color& color);

}  // namespace assetgen::draw
