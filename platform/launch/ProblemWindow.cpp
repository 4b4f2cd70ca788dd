/*
 * Puts a title, a message and a closing hint into one scene and runs its own small frame loop
 * until an event dismisses it. The scene is laid out from the director's window size, so the frame
 * and design sizes are set before it is built. The backend is wrapped in QuitOnSignals, so a stop
 * signal reaches the loop as a Quit event, just as closing the window does.
 */
#include "platform/launch/ProblemWindow.h"

#include <memory>
#include <vector>

#include "app/GameApp.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"
#include "platform/launch/CommandLine.h"
#include "platform/launch/DesktopRun.h"
#include "platform/launch/QuitOnSignals.h"

using namespace ink;

namespace {

constexpr float kTitleSize = 20;
constexpr float kMessageSize = 12;
constexpr float kMargin = 40;

Scene* problemScene(const std::string& title, const std::string& message) {
    const Size window = Director::shared().getWinSize();
    Scene* scene = Scene::create();
    LayerColor* background = LayerColor::create({24, 20, 30, 255}, window.width, window.height);
    // The margin comes off both sides: a design width of 480 leaves 400 for the text.
    const float width = window.width - 2 * kMargin;
    LabelTTF* heading = LabelTTF::create(title, "fallback", kTitleSize, {width, 0}, TextAlignment::Center);
    LabelTTF* text = LabelTTF::create(message, "fallback", kMessageSize, {width, 0}, TextAlignment::Center);
    LabelTTF* hint = LabelTTF::create("Press a key or click to close", "fallback", kMessageSize, {width, 0},
                                      TextAlignment::Center);
    // With any piece missing the scene goes back as it stands, empty or null, because the lines
    // below use every one of them.
    if (!scene || !background || !heading || !text || !hint) return scene;
    heading->setColor({255, 200, 80});
    heading->setPosition(window.width / 2, window.height * 0.72f);
    text->setPosition(window.width / 2, window.height * 0.5f);
    hint->setColor({170, 170, 180});
    hint->setPosition(window.width / 2, window.height * 0.2f);
    scene->addChild(background);
    for (Node* label : std::initializer_list<Node*>{heading, text, hint}) background->addChild(label);
    return scene;
}

bool dismisses(const PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    switch (event.kind) {
        case Kind::Quit:
        case Kind::Back:
        case Kind::KeyDown:
        case Kind::PadButtonDown: return true;
        // A click or tap counts when it is released; its press and moves leave the message up.
        case Kind::Touch: return event.touch.phase == TouchPhase::Ended;
        default: return false;
    }
}

}  // namespace

bool showProblemInWindow(const LaunchOptions& options, const std::string& title, const std::string& message) {
    const std::unique_ptr<Backend> opened = makeDesktopBackend(options);
    if (!opened) return false;
    QuitOnSignals window(*opened);
    Director& director = Director::shared();
    director.setFrameSize(window.frameSize());
    // The height is fixed at 320 design points and the width follows the frame's shape.
    director.setDesignResolutionSize(GameApp::designWidthForFrame(window.frameSize()), 320);
    director.runWithScene(problemScene(title, message));
    const float interval = 1.0f / 60;
    std::vector<PlatformEvent> events;
    for (bool open = true; open;) {
        events.clear();
        window.pollEvents(events);
        for (const PlatformEvent& event : events) {
            if (event.kind == PlatformEvent::Kind::Resized) director.setFrameSize(event.size);
            // Once false, `open` stays false for the rest of the batch, but later events are still
            // walked, so a resize among them is applied before the last frame is drawn.
            open = open && !dismisses(event);
        }
        director.drawFrame(window.frameTime(interval), window.device());
        window.endFrame(interval);
    }
    // The scene's textures go before the window they were made for.
    director.reset();
    TextureCache::shared().removeAllTextures();
    return true;
}
