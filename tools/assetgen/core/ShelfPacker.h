#pragma once

#include <vector>

#include "core/PixelRect.h"

namespace assetgen {

struct Packing {
    std::vector<PixelRect> places;  // one per size, in the order given
    int width = 0, height = 0;
};

// Packs rectangles of the given sizes (only w and h are read) in rows, tallest first, into a
// power-of-two width near the square root of their area, `padding` pixels apart. Throws when
// the result would be taller or wider than `maxSide`.
Packing packShelves(const std::vector<PixelRect>& sizes, int padding, int maxSide, const char* what);

}  // namespace assetgen
