#include "engine/scene/Application.h"

#include "engine/backends/Backend.h"
#include "engine/scene/Director.h"

namespace ink {
namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application() {
    if (instance == this) instance = nullptr;
}

Application* Application::shared() { return instance; }

int Application::run(Backend& backend) {
    Director& director = Director::shared();
    director.setFrameSize(backend.frameSize());
    if (!applicationDidFinishLaunching()) return 1;

    std::vector<PlatformEvent> events;
    std::vector<TouchEvent> touches;
    bool quit = false;
    while (!quit && !director.hasEnded()) {
        events.clear();
        touches.clear();
        if (!director.isAnimating()) backend.waitForEvents();
        backend.pollEvents(events);
        for (const PlatformEvent& e : events) {
            switch (e.kind) {
                case PlatformEvent::Kind::Touch: {
                    TouchEvent t = e.touch;
                    t.location = director.convertToGL(t.location);
                    touches.push_back(t);
                    break;
                }
                case PlatformEvent::Kind::Back: director.dispatchBackKey(); break;
                case PlatformEvent::Kind::KeyDown: applicationKey(e.key, true); break;
                case PlatformEvent::Kind::KeyUp: applicationKey(e.key, false); break;
                case PlatformEvent::Kind::Hidden:
                    if (!inBackground_) applicationDidEnterBackground();
                    inBackground_ = true;
                    break;
                case PlatformEvent::Kind::Shown:
                    if (inBackground_) applicationWillEnterForeground();
                    inBackground_ = false;
                    break;
                case PlatformEvent::Kind::FocusLost: applicationFocusChanged(false); break;
                case PlatformEvent::Kind::FocusGained: applicationFocusChanged(true); break;
                case PlatformEvent::Kind::Resized: director.setFrameSize(e.size); break;
                case PlatformEvent::Kind::Quit: quit = true; break;
            }
        }
        if (!touches.empty()) director.getTouchDispatcher().dispatch(touches);
        if (!director.isAnimating()) continue;
        const float interval = director.getAnimationInterval();
        director.drawFrame(backend.frameTime(interval), backend.device());
        backend.endFrame(interval);
    }
    return 0;
}

}  // namespace ink
