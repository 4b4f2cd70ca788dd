#pragma once

#include <algorithm>
#include <cstdint>

namespace assetgen {

// Straight (not premultiplied) RGBA with channels from 0 to 1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }

    constexpr Color mix(const Color& other, double t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
    }
    // Outlines are a darker shade of the fill, never plain black.
    constexpr Color darker(double amount = 0.45) const { return mix({0.05, 0.04, 0.12, a}, amount); }
    constexpr Color lighter(double amount = 0.35) const { return mix({1, 1, 1, a}, amount); }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

}  // namespace assetgen
