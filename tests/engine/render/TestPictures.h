#pragma once
// Pictures made by the tests themselves: painted pixel by pixel, kept in memory or saved as
// PNG files. Colours print readably in failure messages.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

namespace ink {

inline void PrintTo(const Color4B& c, std::ostream* out) {
    *out << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace test {

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

// Colour of pixel (x, y), y down.
using Paint = std::function<Color4B(int x, int y)>;

inline Paint solid(Color4B c) {
    return [c](int, int) { return c; };
}

inline std::vector<unsigned char> paintRGBA(int wide, int high, const Paint& paint) {
    std::vector<unsigned char> rgba;
    rgba.reserve(static_cast<std::size_t>(wide * high * 4));
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const Color4B c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return rgba;
}

// Saves the painted picture as a PNG at `path` and returns the path.
inline std::string writePng(const std::string& path, int wide, int high, const Paint& paint) {
    std::vector<unsigned char> rgba = paintRGBA(wide, high, paint);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), wide, high, 32, wide * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

}  // namespace test
}  // namespace ink
