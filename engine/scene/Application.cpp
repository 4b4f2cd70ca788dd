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
    if (!launch(backend)) return 1;
    while (runFrame(backend)) {}
    return 0;
}

bool Application::launch(Backend& backend) {
    Director::shared().setFrameSize(backend.frameSize());
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

bool Application::runFrame(Backend& backend) {
    Director& director = Director::shared();
    if (director.hasEnded()) return false;
    events_.clear();
    touches_.clear();
    if (!director.isAnimating()) backend.waitForEvents();
    backend.pollEvents(events_);
    bool quit = false;
    for (const PlatformEvent& e : events_) {
        switch (e.kind) {
            case PlatformEvent::Kind::Touch: {
                TouchEvent t = e.touch;
                t.location = director.convertToGL(t.location);
                touches_.push_back(t);
                break;
            }
            case PlatformEvent::Kind::Back: director.dispatchBackKey(); break;
            case PlatformEvent::Kind::KeyDown: applicationKey(e.key, true); break;
            case PlatformEvent::Kind::KeyUp: applicationKey(e.key, false); break;
            case PlatformEvent::Kind::PadButtonDown: applicationPadButton(e.key, true); break;
            case PlatformEvent::Kind::PadButtonUp: applicationPadButton(e.key, false); break;
            case PlatformEvent::Kind::PadAxis: applicationPadAxis(e.key, e.value); break;
            case PlatformEvent::Kind::PadRemoved: applicationPadRemoved(); break;
            case PlatformEvent::Kind::Hidden: enterBackground(); break;
            case PlatformEvent::Kind::Shown: enterForeground(); break;
            case PlatformEvent::Kind::FocusLost: applicationFocusChanged(false); break;
            case PlatformEvent::Kind::FocusGained: applicationFocusChanged(true); break;
            case PlatformEvent::Kind::Resized: director.setFrameSize(e.size); break;
            case PlatformEvent::Kind::Quit: quit = true; break;
        }
    }
    if (!touches_.empty()) {
        applicationPointerUsed();
        director.getTouchDispatcher().dispatch(touches_);
    }
    if (quit || director.hasEnded()) return false;
    if (director.isAnimating()) {
        const float interval = director.getAnimationInterval();
        director.drawFrame(backend.frameTime(interval), backend.device());
        backend.endFrame(interval);
    }
    return true;
}

}  // namespace ink
