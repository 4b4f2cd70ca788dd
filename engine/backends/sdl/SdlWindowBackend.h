#pragma once
// The desktop window: a resizable window (F11 or Alt+Enter toggles fullscreen), usually opened at twice the
// design size, the art's pixels per point; the accelerated SDL renderer (software when there is none), frames paced at
// the animation interval, the mouse and touch screens as touches, keys, and the window's life.
//
// Every gamepad plugged in takes a seat: the first one plugged in 0, each next the lowest seat
// free. What a pad does reaches the game with its seat, so the game can tell whose pad it is.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/Backend.h"
#include "engine/io/InputNames.h"

struct SDL_Renderer;
struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace ink {

class SdlRenderDevice;

// Where the window stands on the desktop and how big it is while not fullscreen, in the
// desktop's units (pixels on all but high-density screens), and whether it fills the screen.
struct WindowPlacement {
    Size size;
    // Its top-left corner; none: centred.
    std::optional<Vec2> position;
    bool fullscreen = false;
};

class SdlWindowBackend : public Backend {
public:
    // Check isOpen(): without a window or a renderer nothing can be shown (the log says why).
    // A position on no screen of the desktop (one unplugged since) gives way to the centre.
    explicit SdlWindowBackend(const WindowPlacement& placement, const std::string& title = "Stickbrawl");
    explicit SdlWindowBackend(Size windowSize, const std::string& title = "Stickbrawl")
        : SdlWindowBackend(WindowPlacement{windowSize, std::nullopt, false}, title) {}
    ~SdlWindowBackend() override;
    // Why no window could be seen on this machine (no display to show it on: SDL would draw
    // into an invisible offscreen one instead); empty when a window can be shown. A driver
    // asked for by name (SDL_VIDEODRIVER) is taken at its word.
    static std::string whyNoDisplay();
    // How a controller of SDL's type (SDL_GameControllerType) labels its face buttons.
    static PadFamily padFamilyOf(int controllerType);
    // The picture the desktop shows for the window (title bar, task switcher); a file that
    // cannot be read is logged and the desktop's default stays.
    void setIcon(const std::string& pngPath);
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    bool isOpen() const { return device_ != nullptr; }
    // Which of SDL's renderers draws ("opengl", "software", ...).
    std::string rendererName() const;
    // Whether an OpenGL of that GL_RENDERER name is drawn by the CPU through a pipeline built
    // for 3D (Mesa's llvmpipe and its kin: no GPU driver, a virtual machine, Xvfb). Over such
    // an OpenGL the window draws with SDL's own software renderer, several times faster for
    // the game's sprites.
    static bool isCpuOpenGl(const std::string& glRenderer);
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // As it is now: the size and place it had when last not fullscreen, and whether it is.
    WindowPlacement placement() const;

    // --- Backend ---
    Size frameSize() const override;
    RenderDevice* device() override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    float frameTime(float interval) override;
    void endFrame(float interval) override;
    void waitForEvents() override;
    // SDL's text input, which also raises an on-screen keyboard where the desktop has one.
    void setTextInput(bool on) override;

private:
    void translate(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void translateWindowEvent(const SDL_Event& event, std::vector<PlatformEvent>& out);
    // Notes the window's size and place while it is not fullscreen.
    void noteWindowed() const;
    Vec2 windowPosition() const;
    // How far from where it asked to open the window manager put the window's inside, seen
    // over the first frames: measuringFrame looks once and says whether to look again.
    void startMeasuringFrame(Vec2 asked);
    bool measuringFrame();
    void translateKey(const SDL_Event& event, std::vector<PlatformEvent>& out);
    static void addText(const char* text, std::vector<PlatformEvent>& out);
    void translateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void translatePad(const SDL_Event& event, std::vector<PlatformEvent>& out);
    void openPad(int deviceIndex);
    // The pad's family names the buttons from now on: the one in hand is the one last used.
    static void useFamilyOf(_SDL_GameController* controller);
    void closePad(std::int32_t instance, std::vector<PlatformEvent>& out);
    void addTouch(TouchPhase phase, int id, Vec2 pixels, std::vector<PlatformEvent>& out) const;
    // Window coordinates of the mouse to frame pixels (they differ on high-density screens).
    Vec2 mouseToPixels(int x, int y) const;
    // Ends every touch in progress, e.g. when the window loses focus mid-press.
    void cancelTouches(std::vector<PlatformEvent>& out);
    bool vsyncPaces(float interval) const;

    static constexpr int kPadAxes = 6;
    struct Pad {
        _SDL_GameController* controller;
        std::int32_t instance;
        int seat;
        std::uint32_t buttons;  // bit b: button b down
        std::array<int, kPadAxes> axes;
    };

    std::vector<Pad>::iterator padOf(std::int32_t instance);
    // Tells the game which of `pad`'s buttons changed since they were `before`.
    static void sendPadButtons(const Pad& pad, std::uint32_t before, std::vector<PlatformEvent>& out);
    int freeSeat() const;

    bool videoStarted_ = false;
    bool padsStarted_ = false;
    std::vector<Pad> pads_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool vsync_ = false;
    int refreshRate_ = 0;
    mutable WindowPlacement windowed_;
    Vec2 frameOffset_;
    static constexpr std::uint64_t kFrameMeasureMillis = 200;
    std::optional<Vec2> frameAsked_;  // while measuring
    std::uint64_t frameMeasuredUntil_ = 0;

    bool textInput_ = false;
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    struct Finger {
        std::int64_t device;
        std::int64_t id;
        Vec2 at;
        bool live;
    };
    // The finger in slot i is touch i + 1; the mouse is touch 0.
    std::vector<Finger> fingers_;

    std::uint64_t lastFrame_ = 0;
    std::uint64_t deadline_ = 0;
};

}  // namespace ink
