#include "engine/backends/sdl/SdlWindowBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/backends/sdl/SdlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace ink {
namespace {

// An OpenGL renderer of SDL's over an OpenGL drawn by the CPU (see isCpuOpenGl). A renderer
// named by the user (SDL_RENDER_DRIVER) is taken at its word.
bool drawsOpenGlOnTheCpu(SDL_Renderer* renderer) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo info;
    if ((asked && *asked) || SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    return name && SdlWindowBackend::isCpuOpenGl(name);
}

// A longer frame (a window drag, a debugger stop) counts as this long, so nothing leaps.
constexpr float kLongestFrame = 0.25f;
constexpr int kMouseTouch = 0;
// The bits of a pad's button mask.
constexpr int kPadButtons = 32;
static_assert(SDL_CONTROLLER_BUTTON_MAX <= kPadButtons);

// Whether the window's top-left corner, with room for its title bar, is on one of the screens.
bool onSomeScreen(Vec2 corner, int width) {
    const SDL_Rect titleBar{static_cast<int>(corner.x), static_cast<int>(corner.y), std::min(width, 120), 40};
    for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
        SDL_Rect bounds;
        SDL_Rect shared;
        if (SDL_GetDisplayBounds(display, &bounds) == 0 && SDL_IntersectRect(&titleBar, &bounds, &shared) &&
            shared.w * shared.h * 2 >= titleBar.w * titleBar.h)
            return true;
    }
    return false;
}

// The layout's name of a key that types a character; the game names the others itself.
std::string layoutKeyName(int scanCode) {
    const SDL_Keycode code = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scanCode));
    if (code <= ' ' || code == SDLK_DELETE || (code & SDLK_SCANCODE_MASK)) return "";
    return SDL_GetKeyName(code);
}

std::optional<int> layoutKeyPlace(int keyCode) {
    const SDL_Scancode place = SDL_GetScancodeFromKey(keyCode);
    if (place == SDL_SCANCODE_UNKNOWN) return std::nullopt;
    return static_cast<int>(place);
}

}  // namespace

PadFamily SdlWindowBackend::padFamilyOf(int controllerType) {
    switch (controllerType) {
        case SDL_CONTROLLER_TYPE_PS3:
        case SDL_CONTROLLER_TYPE_PS4:
        case SDL_CONTROLLER_TYPE_PS5: return PadFamily::Shapes;
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
        case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR: return PadFamily::SwappedLetters;
        default: return PadFamily::Letters;
    }
}

void SdlWindowBackend::useFamilyOf(SDL_GameController* controller) {
    InputNames::setPadFamily(padFamilyOf(SDL_GameControllerGetType(controller)));
}

std::string SdlWindowBackend::whyNoDisplay() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if ((driver != "offscreen" && driver != "dummy") || (asked && driver == asked)) return "";
    return "there is no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)";
}

bool SdlWindowBackend::isCpuOpenGl(const std::string& glRenderer) {
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (glRenderer.find(software) != std::string::npos) return true;
    return false;
}

std::string SdlWindowBackend::rendererName() const {
    SDL_RendererInfo info;
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

SdlWindowBackend::SdlWindowBackend(const WindowPlacement& placement, const std::string& title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("SdlWindowBackend: no video: %s", SDL_GetError());
        return;
    }
    videoStarted_ = true;
    InputNames::setKeyboard({layoutKeyName, layoutKeyPlace});
    // Buttons by their place, as keys are: A is the bottom face button on every pad, and its
    // label comes from the pad's family.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // Pads already plugged in arrive as "added" events like those plugged in later.
    padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsStarted_) log("SdlWindowBackend: no gamepad support: %s", SDL_GetError());
    const int wide = static_cast<int>(placement.size.width), high = static_cast<int>(placement.size.height);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (placement.position && onSomeScreen(*placement.position, wide)) {
        x = static_cast<int>(placement.position->x);
        y = static_cast<int>(placement.position->y);
    } else if (placement.position) {
        log("SdlWindowBackend: %g, %g is on no screen now; the window opens in the middle", placement.position->x,
            placement.position->y);
    }
    // High-density screens get their every pixel: the art is drawn for twice the design size
    // and sampled smoothly beyond it.
    window_ = SDL_CreateWindow(title.c_str(), x, y, wide, high, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log("SdlWindowBackend: no window of %d x %d: %s", wide, high, SDL_GetError());
        return;
    }
    const Vec2 asked = windowPosition();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log("SdlWindowBackend: no accelerated renderer (%s); drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else if (drawsOpenGlOnTheCpu(renderer_)) {
        // There SDL's own software renderer draws the game's sprites several times faster, and
        // its frames go to the window as they are, without OpenGL.
        SDL_DestroyRenderer(renderer_);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // A desktop that cannot show a window's frames but through OpenGL keeps OpenGL.
        if (!renderer_) {
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        }
    }
    if (!renderer_) {
        log("SdlWindowBackend: no renderer: %s", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0) refreshRate_ = mode.refresh_rate;
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
    startMeasuringFrame(asked);
    noteWindowed();
    if (placement.fullscreen) {
        // Fullscreen hides where the window manager put the window: that is seen first.
        while (measuringFrame()) SDL_Delay(10);
        setFullscreen(true);
    }
    // Making a GL renderer can hide and re-show the new window; that is no trip to the
    // background and must not count as a launch.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // SDL starts with text input on; the game asks for it when a field is edited.
    SDL_StopTextInput();
}

SdlWindowBackend::~SdlWindowBackend() {
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoStarted_) {
        InputNames::setKeyboard({});
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void SdlWindowBackend::setIcon(const std::string& pngPath) {
    if (!window_) return;
    SDL_Surface* icon = IMG_Load(pngPath.c_str());
    if (!icon) {
        log("SdlWindowBackend: no window icon from %s: %s", pngPath.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlWindowBackend::setFullscreen(bool fullscreen) {
    if (!window_) return;
    noteWindowed();
    const bool wasFullscreen = isFullscreen();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log("SdlWindowBackend: cannot switch fullscreen: %s", SDL_GetError());
        return;
    }
    // Back to the window as it was, whatever the desktop makes of leaving fullscreen (some
    // leave the window as large as the screen).
    if (wasFullscreen && !fullscreen && windowed_.position) {
        SDL_SetWindowSize(window_, static_cast<int>(windowed_.size.width), static_cast<int>(windowed_.size.height));
        const Vec2 inside = *windowed_.position + frameOffset_;
        SDL_SetWindowPosition(window_, static_cast<int>(inside.x), static_cast<int>(inside.y));
    }
}

bool SdlWindowBackend::isFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Vec2 SdlWindowBackend::windowPosition() const {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

void SdlWindowBackend::startMeasuringFrame(Vec2 asked) {
    // An X11 window manager puts the frame where the window asked to be, and the window's
    // inside (where SDL says the window is) lower by the title bar: the place stored is the one
    // asked for, or every run would open the window a title bar further down. The window
    // manager moves it some milliseconds after it opens (or never, when there is none): the
    // game's first frames do not wait for it.
    if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") return;
    frameAsked_ = asked;
    frameMeasuredUntil_ = SDL_GetTicks64() + kFrameMeasureMillis;
}

bool SdlWindowBackend::measuringFrame() {
    if (!frameAsked_) return false;
    SDL_PumpEvents();
    const Vec2 now = windowPosition();
    if (now != *frameAsked_ && !isFullscreen()) frameOffset_ = now - *frameAsked_;
    else if (SDL_GetTicks64() < frameMeasuredUntil_ && !isFullscreen()) return true;
    frameAsked_.reset();
    return false;
}

void SdlWindowBackend::noteWindowed() const {
    // A maximised window's size is the screen's: the size to come back to is the one before.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)))
        return;
    int wide = 0, high = 0;
    SDL_GetWindowSize(window_, &wide, &high);
    windowed_.size = {static_cast<float>(wide), static_cast<float>(high)};
    windowed_.position = windowPosition() - frameOffset_;
}

WindowPlacement SdlWindowBackend::placement() const {
    noteWindowed();
    WindowPlacement now = windowed_;
    now.fullscreen = isFullscreen();
    return now;
}

// --- Backend ---

Size SdlWindowBackend::frameSize() const {
    // Measured in the renderer's pixels, which need not match the window's own units. Without a
    // renderer the size is 0 by 0.
    int wide = 0, high = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &wide, &high);
    return {static_cast<float>(wide), static_cast<float>(high)};
}

RenderDevice* SdlWindowBackend::device() { return device_.get(); }

void SdlWindowBackend::pollEvents(std::vector<PlatformEvent>& out) {
    measuringFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event)) translate(event, out);
}

void SdlWindowBackend::translatePad(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: openPad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: closePad(event.cdevice.which, out); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto pad = padOf(event.cbutton.which);
            if (pad == pads_.end() || event.cbutton.button >= kPadButtons) break;
            if (event.type == SDL_CONTROLLERBUTTONDOWN) useFamilyOf(pad->controller);
            const std::uint32_t before = pad->buttons, bit = 1u << event.cbutton.button;
            pad->buttons = event.type == SDL_CONTROLLERBUTTONDOWN ? pad->buttons | bit : pad->buttons & ~bit;
            sendPadButtons(*pad, before, out);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const auto pad = padOf(event.caxis.which);
            if (pad == pads_.end() || event.caxis.axis >= kPadAxes || pad->axes[event.caxis.axis] == event.caxis.value)
                break;
            pad->axes[event.caxis.axis] = event.caxis.value;
            PlatformEvent e{PlatformEvent::Kind::PadAxis};
            e.key = event.caxis.axis;
            e.value = event.caxis.value;
            e.pad = pad->seat;
            out.push_back(e);
            break;
        }
    }
}

void SdlWindowBackend::openPad(int deviceIndex) {
    // SDL may announce a pad twice (once while starting up, once as it arrives).
    const std::int32_t instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (padOf(instance) != pads_.end()) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) {
        pads_.push_back({controller, instance, freeSeat(), 0, {}});
        useFamilyOf(controller);
    } else
        log("SdlWindowBackend: cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
}

int SdlWindowBackend::freeSeat() const {
    for (int seat = 0;; ++seat)
        if (std::none_of(pads_.begin(), pads_.end(), [seat](const Pad& p) { return p.seat == seat; })) return seat;
}

void SdlWindowBackend::closePad(std::int32_t instance, std::vector<PlatformEvent>& out) {
    const auto pad = padOf(instance);
    if (pad == pads_.end()) return;
    // SDL lets go of the pad's buttons before it goes; should any be left, the pad lets go now.
    Pad gone = *pad;
    SDL_GameControllerClose(pad->controller);
    pads_.erase(pad);
    const std::uint32_t held = gone.buttons;
    gone.buttons = 0;
    sendPadButtons(gone, held, out);
    for (int axis = 0; axis < kPadAxes; ++axis) {
        if (gone.axes[axis] == 0) continue;
        PlatformEvent e{PlatformEvent::Kind::PadAxis};
        e.key = axis;
        e.pad = gone.seat;
        out.push_back(e);
    }
    PlatformEvent removed{PlatformEvent::Kind::PadRemoved};
    removed.pad = gone.seat;
    out.push_back(removed);
}

std::vector<SdlWindowBackend::Pad>::iterator SdlWindowBackend::padOf(std::int32_t instance) {
    return std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
}

void SdlWindowBackend::sendPadButtons(const Pad& pad, std::uint32_t before, std::vector<PlatformEvent>& out) {
    for (int button = 0; button < kPadButtons; ++button) {
        const std::uint32_t bit = 1u << button;
        if ((before & bit) == (pad.buttons & bit)) continue;
        PlatformEvent e{pad.buttons & bit ? PlatformEvent::Kind::PadButtonDown : PlatformEvent::Kind::PadButtonUp};
        e.key = button;
        e.pad = pad.seat;
        out.push_back(e);
    }
}

void SdlWindowBackend::translate(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_QUIT: out.push_back({PlatformEvent::Kind::Quit}); break;
        case SDL_WINDOWEVENT: translateWindowEvent(event, out); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: translateKey(event, out); break;
        case SDL_TEXTINPUT:
            if (textInput_) addText(event.text.text, out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touch screens arrive as fingers; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) break;
            mouseDown_ = down;
            mouseAt_ = mouseToPixels(event.button.x, event.button.y);
            addTouch(down ? TouchPhase::Began : TouchPhase::Ended, kMouseTouch, mouseAt_, out);
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouseAt_ = mouseToPixels(event.motion.x, event.motion.y);
            addTouch(TouchPhase::Moved, kMouseTouch, mouseAt_, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: translateFinger(event, out); break;
        case SDL_RENDER_DEVICE_RESET: TextureCache::shared().reloadAllTextures(); break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: translatePad(event, out); break;
        default: break;
    }
}

void SdlWindowBackend::translateWindowEvent(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: out.push_back({PlatformEvent::Kind::Hidden}); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: out.push_back({PlatformEvent::Kind::Shown}); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            cancelTouches(out);
            out.push_back({PlatformEvent::Kind::FocusLost});
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back({PlatformEvent::Kind::FocusGained}); break;
        case SDL_WINDOWEVENT_MOVED: noteWindowed(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            noteWindowed();
            PlatformEvent resized{PlatformEvent::Kind::Resized};
            resized.size = frameSize();
            out.push_back(resized);
            break;
        }
        default: break;
    }
}

void SdlWindowBackend::setTextInput(bool on) {
    if (on == textInput_) return;
    textInput_ = on;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void SdlWindowBackend::addText(const char* text, std::vector<PlatformEvent>& out) {
    PlatformEvent typed{PlatformEvent::Kind::Text};
    typed.text = text;
    if (!typed.text.empty()) out.push_back(typed);
}

void SdlWindowBackend::translateKey(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    const bool down = event.type == SDL_KEYDOWN;
    if (textInput_ && down && event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & KMOD_CTRL)) {
        if (char* pasted = SDL_GetClipboardText()) {
            addText(pasted, out);
            SDL_free(pasted);
        }
        return;
    }
    // Held down, Backspace goes on deleting.
    const bool editing = textInput_ && event.key.keysym.sym == SDLK_BACKSPACE;
    if (event.key.repeat && !editing) return;
    const bool alt = event.key.keysym.mod & KMOD_ALT;
    switch (event.key.keysym.sym) {
        case SDLK_RETURN:
            if (!alt) break;
            [[fallthrough]];
        case SDLK_F11:
            if (down) setFullscreen(!isFullscreen());
            return;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
            if (textInput_) break;  // the field's keys while it is edited
            [[fallthrough]];
        case SDLK_AC_BACK:
            if (down) out.push_back({PlatformEvent::Kind::Back});
            return;
        default: break;
    }
    // By place: the key left of X punches on every layout.
    PlatformEvent key{down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp};
    key.key = event.key.keysym.scancode;
    out.push_back(key);
}

void SdlWindowBackend::translateFinger(const SDL_Event& event, std::vector<PlatformEvent>& out) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const Size frame = frameSize();
    const Vec2 at(finger.x * frame.width, finger.y * frame.height);
    // Finger numbers count within one device: two touch screens both have a finger 0.
    auto slot = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) {
        return f.live && f.device == finger.touchId && f.id == finger.fingerId;
    });
    if (event.type == SDL_FINGERDOWN) {
        if (slot != fingers_.end()) return;  // already down: the device repeated itself
        slot = std::find_if(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.live; });
        if (slot == fingers_.end()) slot = fingers_.insert(fingers_.end(), Finger{});
        *slot = {finger.touchId, finger.fingerId, at, true};
        addTouch(TouchPhase::Began, static_cast<int>(slot - fingers_.begin()) + 1, at, out);
        return;
    }
    if (slot == fingers_.end()) return;  // went down before we were listening
    slot->at = at;
    const bool up = event.type == SDL_FINGERUP;
    if (up) slot->live = false;
    addTouch(up ? TouchPhase::Ended : TouchPhase::Moved, static_cast<int>(slot - fingers_.begin()) + 1, at, out);
}

void SdlWindowBackend::addTouch(TouchPhase phase, int id, Vec2 pixels, std::vector<PlatformEvent>& out) const {
    PlatformEvent touch{PlatformEvent::Kind::Touch};
    touch.touch = {phase, id, pixels};
    out.push_back(touch);
}

Vec2 SdlWindowBackend::mouseToPixels(int x, int y) const {
    int windowWide = 0, windowHigh = 0;
    SDL_GetWindowSize(window_, &windowWide, &windowHigh);
    const Size frame = frameSize();
    // Window units to frame pixels: in a window 800 wide with a frame of 1600, x = 100 becomes
    // 200. A window with no size scales by 1 instead of dividing by zero.
    const float sx = windowWide > 0 ? frame.width / static_cast<float>(windowWide) : 1;
    const float sy = windowHigh > 0 ? frame.height / static_cast<float>(windowHigh) : 1;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void SdlWindowBackend::cancelTouches(std::vector<PlatformEvent>& out) {
    // There is no event position to use here, so each touch is cancelled where it was last seen.
    if (mouseDown_) addTouch(TouchPhase::Cancelled, kMouseTouch, mouseAt_, out);
    mouseDown_ = false;
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].live) addTouch(TouchPhase::Cancelled, static_cast<int>(i) + 1, fingers_[i].at, out);
    // With the slots gone, later moves or lifts of these fingers match nothing and are ignored
    // until they touch down anew.
    fingers_.clear();
}

// --- the clock ---

float SdlWindowBackend::frameTime(float interval) {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // Zero means there is no earlier frame to measure from, as after waitForEvents, so the nominal
    // interval is used. Otherwise ticks divided by ticks per second give seconds: 160,000 at
    // 10,000,000 per second is 0.016.
    const float elapsed = lastFrame_ == 0 ? interval
                                          : static_cast<float>(now - lastFrame_) /
                                                static_cast<float>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    return std::min(elapsed, kLongestFrame);
}

bool SdlWindowBackend::vsyncPaces(float interval) const {
    // Vsync sets the pace only if the display runs within 2 Hz of the wanted rate. For an interval
    // of 1/60, a 59 Hz display will do, but at 144 Hz endFrame has to sleep. An unknown refresh
    // rate is reported as 0 and also means sleeping.
    return vsync_ && refreshRate_ > 0 && std::abs(static_cast<float>(refreshRate_) - 1 / interval) < 2;
}

void SdlWindowBackend::endFrame(float interval) {
    if (!renderer_) return;
    SDL_RenderPresent(renderer_);
    if (vsyncPaces(interval)) return;
    // Sleep to a steady beat; after falling behind, start a new beat rather than rushing.
    const std::uint64_t frequency = SDL_GetPerformanceFrequency();
    // The interval in counter ticks, the unit of deadline_.
    const auto step = static_cast<std::uint64_t>(static_cast<double>(interval) * static_cast<double>(frequency));
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // With a step of 10 and a deadline of 100, arriving at 105 moves the deadline to 110 and
    // sleeps 5. Arriving at 125 is more than a step late, so the beat restarts there and the next
    // deadline is 135.
    if (deadline_ == 0 || now > deadline_ + step) deadline_ = now;
    deadline_ += step;
    // Rounded down to whole milliseconds, so the wake-up may come slightly early; the error does
    // not build up, because the deadline advances by full steps.
    if (now < deadline_) SDL_Delay(static_cast<Uint32>((deadline_ - now) * 1000 / frequency));
}

void SdlWindowBackend::waitForEvents() {
    // Given null, SDL waits but leaves the event in the queue, where the next pollEvents finds it.
    SDL_WaitEvent(nullptr);
    // The pause is not a frame: the next one starts the clock afresh.
    lastFrame_ = 0;
    deadline_ = 0;
}

}  // namespace ink
