#pragma once

#include <cairo.h>

#include <string_view>

#include "core/Output.h"
#include "core/PixelRect.h"

namespace assetgen {

// Art is drawn at two pixels per design point; a canvas is sized and drawn in points
// (y down from the top-left, as cairo has it) and stored in pixels.
inline constexpr double contentScale = 2;

class Canvas {
public:
    Canvas(double widthPoints, double heightPoints);
    // A canvas of an exact pixel size, drawn in pixels (atlases, glyph pages).
    static Canvas pixels(int width, int height);
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    ~Canvas();

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int widthPixels() const { return cairo_image_surface_get_width(surface_); }
    int heightPixels() const { return cairo_image_surface_get_height(surface_); }
    double width() const { return widthPixels() / scale_; }
    double height() const { return heightPixels() / scale_; }

    // The smallest rectangle holding every pixel that is not fully transparent (1 by 1 at the
    // origin for an empty canvas).
    PixelRect visiblePixels() const;

    void writePng(Output& out, std::string_view name) const;
    void writeJpeg(Output& out, std::string_view name, int quality = 90) const;

private:
    Canvas(int widthPixels, int heightPixels, double scale);

    cairo_surface_t* surface_;
    cairo_t* cr_;
    double scale_;
};

}  // namespace assetgen
