#pragma once

namespace assetgen {

// A rectangle of whole pixels, y down from the top-left.
struct PixelRect {
    int x = 0, y = 0, w = 1, h = 1;
};

}  // namespace assetgen
