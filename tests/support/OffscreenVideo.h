#pragma once
// SDL's offscreen video driver (Mesa's EGL: OpenGL without a display) chosen before a window
// opens, with SDL_RENDER_DRIVER set to `renderer` (none: SDL's own choice); the driver and the
// renderer as they were come back after the window closes. Mesa's drivers keep some memory to
// the end and are unloaded before the leak check can name them: what is allocated meanwhile is
// not counted as leaked.

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

class OffscreenVideo {
public:
    explicit OffscreenVideo(const char* renderer) {
#ifdef __SANITIZE_ADDRESS__
        __lsan_disable();
#endif
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) driverBefore_ = driver;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
    }
    ~OffscreenVideo() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        if (driverBefore_) setenv("SDL_VIDEODRIVER", driverBefore_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
#ifdef __SANITIZE_ADDRESS__
        __lsan_enable();
#endif
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

private:
    std::optional<std::string> driverBefore_;
};
