/*
 * Runs the program's main loop: it launches once, then repeats frames until the director has ended
 * or a quit event arrives. Each frame polls platform events into events_, turns touch positions
 * into the director's coordinates, lets the input filter see them, hands them to the application's
 * handlers, and draws last, so that a frame can show the effect of its own input. events_ and
 * touches_ are refilled every frame.
 */
#include "engine/scene/Application.h"

#include "engine/backends/Backend.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputFilter.h"

namespace ink {
namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application() {
    // A later Application may have taken the pointer over; destroying an earlier one then leaves
    // it alone.
    if (instance == this) instance = nullptr;
}

Application* Application::shared() { return instance; }

int Application::run(Backend& backend) {
    if (!launch(backend)) return 1;
    while (runFrame(backend)) {}
    return 0;
}

bool Application::launch(Backend& backend) {
    // Set before the launch handler runs, so what it builds can rely on the frame size.
    Director::shared().setFrameSize(backend.frameSize());
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    // Repeated Hidden events reach the handler once, until a Shown comes between.
    if (inBackground_) return;
    inBackground_ = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    applicationWillEnterForeground();
}

// Goes in arrival order: a touch after a resize in the same batch is converted with the new size,
// one before it with the old.
void Application::placeTouches() {
    Director& director = Director::shared();
    for (PlatformEvent& e : events_) {
        if (e.kind == PlatformEvent::Kind::Resized) director.setFrameSize(e.size);
        if (e.kind == PlatformEvent::Kind::Touch) e.touch.location = director.convertToGL(e.touch.location);
    }
}

void Application::applicationBackKey() { Director::shared().dispatchBackKey(); }

bool Application::runFrame(Backend& backend) {
    Director& director = Director::shared();
    if (director.hasEnded()) return false;
    events_.clear();
    touches_.clear();
    if (!director.isAnimating()) backend.waitForEvents();
    backend.pollEvents(events_);
    placeTouches();
    if (inputFilter_) inputFilter_->filterInput(events_);
    bool quit = false;
    for (const PlatformEvent& e : events_) {
        switch (e.kind) {
            case PlatformEvent::Kind::Touch: touches_.push_back(e.touch); break;
            case PlatformEvent::Kind::Back: applicationBackKey(); break;
            case PlatformEvent::Kind::KeyDown: applicationKey(e.key, true); break;
            case PlatformEvent::Kind::KeyUp: applicationKey(e.key, false); break;
            case PlatformEvent::Kind::PadButtonDown: applicationPadButton(e.pad, e.key, true); break;
            case PlatformEvent::Kind::PadButtonUp: applicationPadButton(e.pad, e.key, false); break;
            case PlatformEvent::Kind::PadAxis: applicationPadAxis(e.pad, e.key, e.value); break;
            case PlatformEvent::Kind::PadRemoved: applicationPadRemoved(e.pad); break;
            case PlatformEvent::Kind::Hidden: enterBackground(); break;
            case PlatformEvent::Kind::Shown: enterForeground(); break;
            case PlatformEvent::Kind::FocusLost: applicationFocusChanged(false); break;
            case PlatformEvent::Kind::FocusGained: applicationFocusChanged(true); break;
            case PlatformEvent::Kind::Resized: break;  // applied with the touches
            case PlatformEvent::Kind::Quit: quit = true; break;
            case PlatformEvent::Kind::Text: applicationText(e.text); break;
        }
    }
    // Touches go out in one batch after the other events: for Touch, Back, Touch the back key is
    // handled first, then both touches.
    if (!touches_.empty()) {
        applicationPointerUsed();
        director.getTouchDispatcher().dispatch(touches_);
    }
    // Asked again because a handler above may have ended the director; a quit lets the rest of its
    // batch be handled, but draws nothing.
    if (quit || director.hasEnded()) return false;
    if (director.isAnimating()) {
        const float interval = director.getAnimationInterval();
        // The backend's clock is read either way, so it keeps its own count of the frames.
        float dt = backend.frameTime(interval);
        if (inputFilter_ && inputFilter_->wantsFixedStep()) dt = interval;
        director.drawFrame(dt, backend.device());
        backend.endFrame(interval);
    }
    return true;
}

}  // namespace ink
