/*
 * Chooses a texture width, then fills rows from the left, starting a new row below the tallest
 * picture of the last when the next does not fit.
 */
#include "core/ShelfPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace assetgen {

Packing packShelves(const std::vector<PixelRect>& sizes, int padding, int maxSide, const char* what) {
    double area = 0;
    int widest = 1;
    for (const PixelRect& r : sizes) {
        area += static_cast<double>(r.w + padding) * (r.h + padding);
        widest = std::max(widest, r.w + 2 * padding);
    }
    Packing packing;
    packing.width = 64;
    // Ten 50 by 50 pictures with padding 2 cover 27040; with a tenth added the root is about 172,
    // so 64 doubles to 256.
    while (packing.width < maxSide && (packing.width < widest || packing.width < std::sqrt(area * 1.1)))
        packing.width *= 2;

    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indexes leaves sizes alone, so each place can be stored at its picture's own
    // position.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sizes[a].h > sizes[b].h; });
    packing.places.resize(sizes.size());
    int x = padding, y = padding, shelfHeight = 0;
    for (size_t i : order) {
        const PixelRect& size = sizes[i];
        if (x + size.w + padding > packing.width) {
            x = padding;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        packing.places[i] = {x, y, size.w, size.h};
        x += size.w + padding;
        shelfHeight = std::max(shelfHeight, size.h);
    }
    // Rounds the height up to a multiple of 4: 101 becomes 104.
    packing.height = (y + shelfHeight + padding + 3) / 4 * 4;
    if (packing.height > maxSide || widest > maxSide)
        throw std::runtime_error(std::string(what) + ": the pictures need " + std::to_string(packing.width) + "x" +
                                 std::to_string(packing.height) + " pixels, more than one texture may hold");
    return packing;
}

}  // namespace assetgen
