#pragma once

#include <cairo.h>

#include <string_view>

#include "core/Color.h"
#include "core/Draw.h"
#include "core/Font.h"
#include "core/Rng.h"

// Pieces of the night city shared by the title screen and the stage backgrounds.
namespace assetgen::content::city {

struct Sky {
    Color top, middle, horizon;
};

void sky(cairo_t* cr, double width, double horizonY, const Sky& colors);
void stars(cairo_t* cr, Rng& rng, double width, double bottom, int count);
void moon(cairo_t* cr, draw::Point centre, double radius);

struct Skyline {
    double left, right, baseY;
    double minHeight, maxHeight;
    double minWidth, maxWidth;
    Color body;
    Color window;          // lit windows
    double litShare;       // part of the windows that are lit
    double outline = 1.2;  // 0 for far, hazy silhouettes
};

// A row of buildings standing on baseY, with rows of windows, some lit.
void skyline(cairo_t* cr, Rng& rng, const Skyline& row);

// A neon tube sign: a rounded frame and, inside, a glowing word (or a bar without one).
void neonSign(cairo_t* cr, double x, double y, double width, double height, const Color& tube,
              const Font* font = nullptr, std::string_view word = {});

struct Street {
    double width, sidewalkTop, kerbY, bottom;
};
void street(cairo_t* cr, const Street& street);

// A lamp post standing at (x, footY) with its light pool on the ground.
void lampPost(cairo_t* cr, double x, double footY, double height);

// Darkens the corners so the eye goes to the middle.
void vignette(cairo_t* cr, double width, double height, double strength);

}  // namespace assetgen::content::city
