#pragma once
// The game's application object: the engine calls it at launch, on the way to the background
// and back, and when the window gains or loses focus.

#include <string>
#include <vector>

#include "engine/backends/Backend.h"

namespace ink {

class InputFilter;

class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationFocusChanged(bool /*focused*/) {}
    // Keys other than Back and gamepad input, for desktop controls; `down` false on release.
    virtual void applicationKey(int /*key*/, bool /*down*/) {}
    // `pad` is the pad's seat (PlatformEvent::pad).
    virtual void applicationPadButton(int /*pad*/, int /*button*/, bool /*down*/) {}
    virtual void applicationPadAxis(int /*pad*/, int /*axis*/, int /*value*/) {}
    virtual void applicationPadRemoved(int /*pad*/) {}
    // Typed or pasted text (see PlatformEvent::Kind::Text).
    virtual void applicationText(const std::string& /*text*/) {}
    // A frame brought touches from a real finger or the mouse.
    virtual void applicationPointerUsed() {}
    // The device's Back key; by default it goes to the director's Back key handlers.
    virtual void applicationBackKey();

    // Launches, then runs frames on `backend` until the director ends or the backend quits.
    // Returns the process exit code.
    int run(Backend& backend);
    // The same in steps, for hosts that drive the frames themselves.
    bool launch(Backend& backend);
    // Handles the events since the last frame and draws one; false once the game is over.
    bool runFrame(Backend& backend);

    // Each is delivered once per change, however often the platform reports it.
    void enterBackground();
    void enterForeground();

    // Null for none; the filter is not owned and must outlive its use.
    void setInputFilter(InputFilter* filter) { inputFilter_ = filter; }
    InputFilter* getInputFilter() const { return inputFilter_; }

private:
    // Touches to design points, each through the view as it stands when the touch comes (a
    // resize among the events applies from its place on).
    void placeTouches();

    InputFilter* inputFilter_ = nullptr;
    bool inBackground_ = false;
    std::vector<PlatformEvent> events_;
    std::vector<TouchEvent> touches_;
};

}  // namespace ink
