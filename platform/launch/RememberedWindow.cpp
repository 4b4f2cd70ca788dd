/*
 * Reads the window's placement from the host's stored values and writes it back under the same
 * keys. Reading works in layers: the first window's size, then what was stored, then the command
 * line, each overriding the one before. Size, position and fullscreen are settled separately, so a
 * refused size still leaves the stored position in use.
 */
#include "platform/launch/RememberedWindow.h"

#include "engine/core/Log.h"
#include "base/HostBridge.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/FrameSize.h"

namespace {

constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kFullscreen = "windowFullscreen";

// A window smaller than half the design size shows nothing one can play.
constexpr int kSmallest = 240;

}  // namespace

ink::WindowPlacement rememberedWindow(HostBridge& host, const LaunchOptions& options) {
    ink::WindowPlacement placement{kFirstWindowSize, std::nullopt, false};
    // One key is enough to enter: the missing side then reads as 0, fails the test below and is
    // logged, while a first run with neither key stays silent.
    if (host.contains(kWidth) || host.contains(kHeight)) {
        const int wide = host.getInt(kWidth, 0), high = host.getInt(kHeight, 0);
        // The least size is 240 by 120, and both sides must pass: a stored 800 x 100 is refused
        // whole and gives 960 x 640.
        if (wide >= kSmallest && high >= kSmallest / 2 && isFrameSideAccepted(wide) && isFrameSideAccepted(high))
            placement.size = {static_cast<float>(wide), static_cast<float>(high)};
        else
            ink::log("Window: the stored size %d x %d is no size for the window; it opens at %g x %g", wide, high,
                     kFirstWindowSize.width, kFirstWindowSize.height);
    }
    // Half a position is no use, so without both keys it stays unset.
    if (host.contains(kX) && host.contains(kY))
        placement.position = ink::Vec2(static_cast<float>(host.getInt(kX, 0)), static_cast<float>(host.getInt(kY, 0)));
    placement.fullscreen = host.getBool(kFullscreen, false);

    // These come last so that the command line wins; it can turn fullscreen on but not off.
    if (options.windowWidth > 0) placement.size = windowPixels(options);
    if (options.fullscreen) placement.fullscreen = true;
    return placement;
}

ink::Size windowPixels(const LaunchOptions& options) {
    return options.windowWidth > 0 ? ink::Size(float(options.windowWidth), float(options.windowHeight)) : kFirstWindowSize;
}

void rememberWindow(HostBridge& host, const ink::WindowPlacement& placement) {
    host.setInt(kWidth, static_cast<int>(placement.size.width));
    host.setInt(kHeight, static_cast<int>(placement.size.height));
    // With no position to store, the keys keep whatever an earlier run left in them.
    if (placement.position) {
        host.setInt(kX, static_cast<int>(placement.position->x));
        host.setInt(kY, static_cast<int>(placement.position->y));
    }
    host.setBool(kFullscreen, placement.fullscreen);
}
