#pragma once
// A stage played through the real SDL window backend, as on a player's desktop: the window on
// SDL's dummy video driver, and input made as SDL's own events (mouse, fingers, the window's
// focus and minimising, pushed into SDL's queue) or by gamepads on SDL's virtual joystick
// driver. Everything else is the stage playthrough: the game launched straight into a stage on
// the generated resources, watched, never called.

#include <SDL.h>

#include "engine/backends/sdl/SdlWindowBackend.h"
#include "support/StagePlaythrough.h"
#include "support/VirtualPad.h"

// The real window on a steady clock, so the seed still replays the very same fight; a frame
// shows as soon as it is drawn, with no wait for the next sixtieth of a second.
class SteadyWindow : public ink::SdlWindowBackend {
public:
    explicit SteadyWindow(ink::Size pixels) : SdlWindowBackend(pixels) {}
    float frameTime(float interval) override { return interval; }
    void endFrame(float) override {
        if (SDL_Renderer* renderer = drawing()) SDL_RenderPresent(renderer);
    }

protected:
    // The renderer of the game's one window.
    static SDL_Renderer* drawing() {
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetRenderer(window);
        return nullptr;
    }
};

class WindowPlaythrough : public SdlTestDrivers, public StagePlaythroughOn<SteadyWindow> {
protected:
    // The second stage: no guide stops it.
    static constexpr int kStage = 2;

    explicit WindowPlaythrough(ink::Size windowPixels = ink::HeadlessBackend::frameSizeFor(kDesign))
        : StagePlaythroughOn(windowPixels) {}

    void SetUp() override {
        StagePlaythroughOn::SetUp();
        ASSERT_TRUE(backend.isOpen()) << "no window on SDL's dummy video driver";
        ASSERT_NE(gameWindow(), nullptr);
    }

    bool startStage() {
        if (!start(kStage)) return false;
        // Past the hero's drop onto the street.
        return until([this] { return hero()->getStatus() == STATUS_STANDING && hero()->getCurrentSpeed().y == 0; },
                     120);
    }

    // --- where things are ---
    // The game's one window (SDL numbers windows from 1 as the video starts).
    static SDL_Window* gameWindow() {
        for (Uint32 id = 1; id < 16; ++id)
            if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
        return nullptr;
    }
    static ink::Size windowSize() {
        int wide = 0, high = 0;
        SDL_GetWindowSize(gameWindow(), &wide, &high);
        return {static_cast<float>(wide), static_cast<float>(high)};
    }
    // The picture fills the window: a design point's place in window coordinates.
    static ink::Vec2 inWindow(ink::Vec2 designPoint) {
        const ink::Size design = ink::Director::shared().getWinSize();
        const ink::Size window = windowSize();
        return {designPoint.x / design.width * window.width, (1 - designPoint.y / design.height) * window.height};
    }

    // --- SDL's events; they reach the game with the next frame ---
    static void mouse(Uint32 type, ink::Vec2 designPoint, Uint8 button = SDL_BUTTON_LEFT) {
        const ink::Vec2 at = inWindow(designPoint);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = windowId();
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        push(e);
    }
    // A finger of the touch screen: SDL gives its place as a share of the window.
    static void finger(Uint32 type, SDL_FingerID id, ink::Vec2 designPoint) {
        const ink::Vec2 at = inWindow(designPoint);
        const ink::Size window = windowSize();
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = kTouchScreen;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / window.width;
        e.tfinger.y = at.y / window.height;
        e.tfinger.pressure = type == SDL_FINGERUP ? 0 : 1;
        push(e);
    }
    static void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        push(e);
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = what;
        push(e);
    }

    // --- what shows ---
    // The pixel of the window's last picture at a design point. (The dummy driver's window
    // keeps the software renderer's picture in its surface.)
    static SDL_Color pixel(ink::Vec2 designPoint) {
        SDL_Surface* surface = SDL_GetWindowSurface(gameWindow());
        EXPECT_NE(surface, nullptr) << SDL_GetError();
        if (!surface) return {};
        EXPECT_EQ(surface->format->BytesPerPixel, 4);
        const ink::Vec2 at = inWindow(designPoint);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        Uint32 value = 0;
        SDL_LockSurface(surface);
        if (x >= 0 && y >= 0 && x < surface->w && y < surface->h)
            value = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch +
                                                     x * surface->format->BytesPerPixel);
        SDL_UnlockSurface(surface);
        SDL_Color color{};
        SDL_GetRGBA(value, surface->format, &color.r, &color.g, &color.b, &color.a);
        return color;
    }
    short status(short button) const { return hud()->btn(button)->getStatus(); }
    bool buttonDown(short button) const {
        const short now = status(button);
        return now == BUTTON_PRESSED || now == BUTTON_HELD;
    }
    bool standing() const { return hero()->getStatus() == STATUS_STANDING; }
    bool walking() const { return hero()->getStatus() == STATUS_WALKING; }
    float heroX() const { return hero()->getObjPosition().x; }

private:
    static constexpr SDL_TouchID kTouchScreen = 7;

    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static Uint32 windowId() { return SDL_GetWindowID(gameWindow()); }
};
