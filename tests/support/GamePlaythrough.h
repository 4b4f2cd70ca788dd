#pragma once
// The real game launched on the headless backend over the generated resources, played the way
// a player plays it: fingers and the Back key delivered through the backend's script, the
// application's frame and the director's dispatchers. Nothing calls the screens: the test only
// watches them. With a fixed seed every run of a script plays the very same frames.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ControlInputs.h"
#include "app/GameApp.h"
#include "base/MemoryHost.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/LabelBMFont.h"
#include "platform/launch/MenuFinger.h"
#include "support/GeneratedWorld.h"

// The middle of what `node` shows, in design points.
inline ink::Vec2 worldCentre(const ink::Node& node) {
    const ink::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

// Every bitmap-font text under `node`, depth first.
inline std::vector<std::string> textsUnder(const ink::Node* node) {
    std::vector<std::string> texts;
    for (const ink::Node* child : node->getChildren()) {
        if (const auto* label = dynamic_cast<const ink::LabelBMFont*>(child)) texts.push_back(label->getString());
        for (const std::string& text : textsUnder(child)) texts.push_back(text);
    }
    return texts;
}

// GamePlaythroughOn<B> runs the game on another backend built from a frame size, such as the
// real window; the fingers, Back key and screenshots below are the headless backend's script.
template <class GameBackend>
class GamePlaythroughOn : public ::testing::Test {
protected:
    static constexpr unsigned kSeed = 20240611;
    static inline const ink::Size kDesign{480, 320};

    explicit GamePlaythroughOn(ink::Size frameSize) : backend(frameSize) {}

    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
        ink::Director::shared().reset();
        ink::seedRandom(kSeed);
        audio = openGeneratedWorld(*hostToInstall());
        std::filesystem::create_directories(screenshotFolder());
    }

    void TearDown() override {
        ink::Director::shared().reset();
        closeGeneratedWorld();
        ink::useSystemRandom();
        ink::LogBuffer::setEchoToStderr(true);
    }

    // The host the game talks to; a fixture may put another in place of the in-memory one.
    virtual HostBridge* hostToInstall() { return &host; }

    // Launches into the scene `makeScene` builds (a screen or a stage).
    bool launch(std::function<ink::Scene*()> makeScene) {
        app.setFirstScene(std::move(makeScene));
        return app.launch(backend);
    }

    // --- time ---
    void frame() { ASSERT_TRUE(app.runFrame(backend)) << "the game quit"; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Plays until `done` holds after a frame, at most `limit` frames; false when it never did.
    bool until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (!app.runFrame(backend)) return false;
            if (done()) return true;
        }
        return false;
    }

    // --- the player; everything reaches the game with the next frame ---
    // A tap at a design point (a finger that stays for one frame).
    void tapScreen(const ink::Vec2& point) {
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Began, kScreenFinger, point);
        frame();
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Ended, kScreenFinger, point);
    }
    // A tap on the middle of what `node` shows.
    void tapOn(const ink::Node& node) { tapScreen(worldCentre(node)); }
    void pressBack() { backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Back); }
    // A key (a `control_key` code) pressed for a frame and let go, and a frame for what it asks.
    void pressKey(int code) {
        backend.keyAt(backend.currentFrame(), code, true);
        frame();
        backend.keyAt(backend.currentFrame(), code, false);
        frame();
    }
    // The same for a pad button (a `control_pad` code).
    void pressPadButton(int button) {
        app.applicationPadButton(0, button, true);
        frame();
        app.applicationPadButton(0, button, false);
        frame();
    }

    // The arrows a player who looks at the screen presses to bring the focus mark onto
    // `target`: towards it along the longer way each time. False when it never gets there.
    bool walkFocusTo(const ink::Node& target, int presses = 12) {
        ink::FocusNavigator& focus = app.menuControls().navigator();
        if (!focus.getFocused()) pressKey(control_key::Down);  // the first key shows the mark
        for (int i = 0; i < presses && focus.getFocused() && focus.getFocused() != &target; ++i) {
            const ink::Rect from = ink::worldFrameOf(*focus.getFocused()), to = ink::worldFrameOf(target);
            const float dx = to.getMidX() - from.getMidX(), dy = to.getMidY() - from.getMidY();
            if (std::fabs(dx) > std::fabs(dy)) pressKey(dx > 0 ? control_key::Right : control_key::Left);
            else pressKey(dy > 0 ? control_key::Up : control_key::Down);
        }
        return focus.getFocused() == &target;
    }

    // --- what shows ---
    static std::filesystem::path screenshotFolder() {
        return std::filesystem::path(STICKBRAWL_RESOURCES_DIR).parent_path() / "screenshots";
    }
    // The frame just drawn, as "<name>.png" in the screenshot folder.
    void screenshot(const std::string& name) {
        EXPECT_TRUE(backend.saveScreenshot((screenshotFolder() / (name + ".png")).string())) << name;
    }
    ink::Color4B pixel(const ink::Vec2& designPoint) const { return backend.pixelAtDesignPoint(designPoint); }

    // The layer of that class on the running scene, if any.
    template <class Layer>
    static Layer* running() {
        return runningLayer<Layer>();
    }

    MemoryHost host;
    ink::RecordingAudioBackend* audio = nullptr;
    GameBackend backend;
    GameApp app;

    static constexpr int kScreenFinger = 100;
};

class GamePlaythrough : public GamePlaythroughOn<ink::HeadlessBackend> {
protected:
    // The window is twice `design`, so the game picks that design size at launch.
    explicit GamePlaythrough(ink::Size design = kDesign) : GamePlaythroughOn(ink::HeadlessBackend::frameSizeFor(design)) {
        // Only the frames a test looks at (a pixel read, a screenshot) are drawn; the game steps
        // the same.
        backend.setDrawing(false);
    }
};
