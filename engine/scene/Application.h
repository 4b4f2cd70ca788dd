#pragma once
// The game's application object: the engine calls it at launch, on the way to the background
// and back, and when the window gains or loses focus.

#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/TouchDispatcher.h"

namespace ink {

class Backend;

class Application {
public:
    Application();
    virtual ~Application();
    static Application* shared();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void applicationFocusChanged(bool /*focused*/) {}
    // Keys other than Back, for desktop controls; `down` false on release.
    virtual void applicationKey(int /*key*/, bool /*down*/) {}

    // Launches and runs the main loop on `backend` until the director ends or the backend
    // quits. Returns the process exit code.
    int run(Backend& backend);

private:
    bool inBackground_ = false;
};

}  // namespace ink
