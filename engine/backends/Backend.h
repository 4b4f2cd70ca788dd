#pragma once
// What the main loop needs of a platform: its frame size, its events, its drawing device and
// its clock. The SDL window and the headless runner both implement it.

#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TouchDispatcher.h"

namespace ink {

struct PlatformEvent {
    enum class Kind {
        Touch,          // `touch` holds the event, location in window pixels (design points from the
                        // application's placing on, see InputFilter)
        Back,           // the device's Back key
        KeyDown,        // `key` holds the key code
        KeyUp,
        PadButtonDown,  // `key` holds the gamepad button
        PadButtonUp,
        PadAxis,        // `key` holds the axis, `value` its position (-32768..32767)
        PadRemoved,     // a gamepad was unplugged (its buttons and axes were let go just before)
        Hidden,         // minimised or hidden: the application goes to the background
        Shown,          // restored: back to the foreground
        FocusLost,
        FocusGained,
        Resized,        // `size` holds the new frame size in pixels
        Quit,
        Text,           // `text` holds what was typed or pasted (UTF-8), while text input is on
    };
    Kind kind;
    TouchEvent touch{};
    int key = 0;
    int value = 0;
    int pad = 0;  // of a pad's event: its seat (see SdlWindowBackend)
    Size size{};
    std::string text{};
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Size frameSize() const = 0;
    virtual RenderDevice* device() = 0;
    // Appends what happened since the last call.
    virtual void pollEvents(std::vector<PlatformEvent>& out) = 0;
    // Seconds since the previous frame (a fixed step when headless).
    virtual float frameTime(float interval) = 0;
    // Shows the frame just drawn and waits for the next one.
    virtual void endFrame(float interval) = 0;
    // While the main loop is stopped: block until something happens.
    virtual void waitForEvents() = 0;
    // While on, typing arrives as Text events, and Escape and Backspace as the keys they are
    // rather than the Back key (a field edits with them). Off at the start.
    virtual void setTextInput(bool /*on*/) {}
};

}  // namespace ink
