#pragma once
// The desktop window's size, place and fullscreen state, kept in the preferences between runs
// ("windowWidth", "windowHeight", "windowX", "windowY", "windowFullscreen") and stored as the
// game closes.

#include "engine/backends/sdl/SdlWindowBackend.h"

class HostBridge;

// Twice the 480 by 320 design area, the art's own pixels per point: the first window's size.
inline constexpr ink::Size kFirstWindowSize{960, 640};
struct LaunchOptions;

// --window, else the first window's size.
ink::Size windowPixels(const LaunchOptions& options);

// Where the window opens: as it was last time, unless the command line says otherwise
// (--window for the size, --fullscreen). Twice the design size, centred, the first time; a
// stored size out of range is logged and gives way to that.
ink::WindowPlacement rememberedWindow(HostBridge& host, const LaunchOptions& options);
void rememberWindow(HostBridge& host, const ink::WindowPlacement& placement);
