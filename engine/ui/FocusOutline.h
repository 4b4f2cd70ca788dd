#pragma once
// The focus mark's line: gold with a thin dark rim on each side, standing a little outside a
// shape, so that it follows a button's own outline and keeps off whatever stands beside it. A
// picture's shape is its alpha edge when it is one solid shape; anything else (a text, a word
// drawn in a picture, a slider, a carousel) gets a rounded frame around its area. The rings are
// worked out once per picture and kept.

#include <map>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace ink {

class Renderer;
class Sprite;

class FocusOutline {
public:
    // In world points: from the shape's edge to the gold, the gold's width, each rim's width.
    static constexpr float kGap = 1.5f;
    static constexpr float kLineWidth = 2;
    static constexpr float kRimWidth = 0.75f;
    // The rounded frame's corners.
    static constexpr float kCornerRadius = 6;

    // The line around `picture` as it is drawn now, at `opacity` (0..255). False when its shape
    // cannot be had (a picture turned in its sheet, pixels that cannot be read, a picture shown
    // far smaller than it is made, letters standing apart), so that the caller frames it instead.
    bool drawAround(Renderer& renderer, const Sprite& picture, unsigned char opacity);
    // A rounded frame around `frame` (world points).
    void drawAround(Renderer& renderer, const Rect& frame, unsigned char opacity);

    // The line's colour at `distance` world points outside a shape's edge, anti-aliased over
    // `pixel` world points; transparent well inside and well outside.
    static Color4B colourAt(float distance, float pixel);
    // How far outside the edge the line reaches, in world points.
    static constexpr float reach() { return kGap + kLineWidth + kRimWidth; }

private:
    struct Ring {
        RefPtr<Texture2D> source;   // kept, so that its address (in the key) names it alone
        RefPtr<Texture2D> texture;  // null: the picture's shape could not be had
        float margin = 0;           // around the picture, in its own points
    };

    const Ring& ringAround(const Sprite& picture, float worldScale);
    Texture2D* cornersFor(float radius);

    std::map<std::string, Ring> pictureRings_;
    std::map<int, RefPtr<Texture2D>> corners_;  // by the radius in pixels
};

// The distance of every pixel of a `wide` x `high` picture grown by `margin` pixels on each
// side from the nearest pixel of `mask` (wide x high, rows from the top, shape where it is not
// 0), in pixels, counted up to `margin` (farther ones read as margin + 1).
std::vector<float> distancesFromShape(const std::vector<unsigned char>& mask, int wide, int high, int margin);

}  // namespace ink
