// The application icon at the sizes of a task bar and a title bar: a bold mark, not the big
// icon's scene shrunk to a smudge. A mark reads by its contrast: a bright letter on the dark badge.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "content/Resources.h"
#include "engine/render/DecodedImage.h"

namespace {

// The share of the icon's pixels that are near white.
double brightShare(const std::string& name) {
    std::string error;
    const ink::Pixels icon = ink::decodeImageFile((generatedResources / name).string(), error);
    if (!icon) {
        ADD_FAILURE() << name << ": " << error;
        return 0;
    }
    int bright = 0;
    SDL_LockSurface(icon.get());
    for (int y = 0; y < icon->h; ++y) {
        for (int x = 0; x < icon->w; ++x) {
            const auto* row = static_cast<const unsigned char*>(icon->pixels) + y * icon->pitch;
            Uint32 pixel = 0;
            SDL_memcpy(&pixel, row + x * icon->format->BytesPerPixel, icon->format->BytesPerPixel);
            Uint8 r, g, b, a;
            SDL_GetRGBA(pixel, icon->format, &r, &g, &b, &a);
            if (a > 200 && 0.3 * r + 0.59 * g + 0.11 * b > 200) ++bright;
        }
    }
    SDL_UnlockSurface(icon.get());
    return static_cast<double>(bright) / (icon->w * icon->h);
}

TEST(GeneratedIcons, TheSmallIconsCarryAMarkThatReadsAtTheirSize) {
    // The scene shrunk to these sizes had well under 2 % of its pixels bright; the mark's
    // letter covers several times that.
    for (const char* name : {"icons/stickbrawl-16.png", "icons/stickbrawl-32.png"})
        EXPECT_GT(brightShare(name), 0.05) << name;
}

}  // namespace
