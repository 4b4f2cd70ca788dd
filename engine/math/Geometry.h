/*
 * Small value types for placing and drawing things, with no state beyond their fields. Rect is
 * built from Vec2 and Size and derives its edges on demand. AffineTransform moves points and
 * rectangles between coordinate spaces: after() chains two transforms into one, inverted() leads
 * back, and the rectangle overload of apply() relies on the point one.
 */
#pragma once
// Points, sizes and rectangles in design points, y growing upward; the affine transform
// that places a node in its parent.

#include <algorithm>
#include <cmath>

namespace ink {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float k) const { return {x * k, y * k}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    // std::hypot avoids overflow in the intermediate squares; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// The edges assume a width and height of zero or more; with a negative one the maximum lies below
// the minimum and containsPoint() is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    constexpr float getMaxY() const { return origin.y + size.height; }

    constexpr bool containsPoint(Vec2 p) const {
        // All four edges belong to the rectangle, so a point on the border shared by two
        // neighbours is inside both.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& r) const {
        // Two rectangles miss each other only if a gap separates them on some axis. Touching
        // counts as meeting: x ranges 0 to 10 and 10 to 20 intersect.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& r) const {
        // An empty rectangle still contributes its origin: {10, 10, 5, 5} joined with a default
        // Rect gives {0, 0, 15, 15}.
        const float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
        const float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

struct Color3B {
    unsigned char r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    unsigned char r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white{255, 255, 255};
inline constexpr Color3B black{0, 0, 0};
inline constexpr Color3B red{255, 0, 0};
inline constexpr Color3B gray{166, 166, 166};
}  // namespace colors

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // The transform that applies `first`, then this one.
    constexpr AffineTransform after(const AffineTransform& first) const {
        // The order matters. If this one scales by 2 and `first` moves by 3 along x, the combined
        // tx is 2 * 3 = 6; the other way round it stays 3.
        return {a * first.a + c * first.b,           b * first.a + d * first.b,
                a * first.c + c * first.d,           b * first.c + d * first.d,
                a * first.tx + c * first.ty + tx,    b * first.tx + d * first.ty + ty};
    }

    AffineTransform inverted() const {
        const float det = a * d - b * c;
        // A zero determinant squashes the plane to a line or a point, which cannot be undone, so
        // the identity stands in and the division by zero is avoided.
        if (det == 0) return identity();
        const float k = 1.0f / det;
        // For a scale of 2 with tx = 10, det is 4 and k is 0.25, giving a = 0.5 and tx = -5: x = 5
        // maps to 20 and back to 5.
        return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    }

    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const {
        // After a rotation any corner may be the outermost, so all four are mapped. A quarter turn
        // (a = 0, b = 1, c = -1, d = 0) takes {0, 0, 4, 2} to {-2, 0, 2, 4}.
        const Vec2 p[4] = {apply(r.origin), apply(Vec2(r.getMaxX(), r.getMinY())),
                           apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (const Vec2& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace ink
