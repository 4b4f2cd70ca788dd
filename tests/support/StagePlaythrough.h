#pragma once
// A stage played the way a player plays it: the game launched on the headless backend straight
// into a stage (as the command line's --stage does), and fingers on the on-screen buttons'
// centres, delivered through the backend's touch script, the application's frame and the
// director's touch dispatcher. Nothing calls the hero: the test only watches it.
//
// The script reacts to what it sees ("hold right until the hero reaches the crate"), so it
// stays the same script when the street's numbers are tuned; with a fixed seed every run of it
// plays the very same frames.
//
// StagePlaythroughOn<B> plays on another backend built from a frame size, such as the real
// window; the fingers and screenshots below are the headless backend's script.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "platform/host/MemoryHost.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"
#include "support/GeneratedWorld.h"

template <class StageBackend>
class StagePlaythroughOn : public ::testing::Test {
protected:
    static constexpr unsigned kSeed = 20240611;
    static inline const ink::Size kDesign{480, 320};

    explicit StagePlaythroughOn(ink::Size frameSize = ink::HeadlessBackend::frameSizeFor(kDesign))
        : backend(frameSize) {}

    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
        ink::Director::shared().reset();
        ink::seedRandom(kSeed);
        audio = openGeneratedWorld(host);
        std::filesystem::create_directories(screenshotFolder());
    }

    void TearDown() override {
        ink::Director::shared().reset();
        closeGeneratedWorld();
        ink::useSystemRandom();
        ink::LogBuffer::setEchoToStderr(true);
    }

    // Launches into the loading scene of the stage with the first save slot (a fresh Ryan) and
    // plays until the stage steps; false when it never does.
    bool start(int level, int mode = StageScene::MODE_CLASSIC) {
        app.setFirstScene([level, mode] {
            DataManager::sharedManager()->prepareCharacterData(0);
            return LoadingScene::scene(level, mode);
        });
        if (!app.launch(backend)) return false;
        return until([this] { return (stage = runningStage()) && stage->isStepping(); }, 300);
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

    // --- fingers: one per button, on its centre; they reach the game with the next frame ---
    void press(short button) { touch(button, ink::TouchPhase::Began); }
    void release(short button) { touch(button, ink::TouchPhase::Ended); }
    void tap(short button) {
        press(button);
        frame();
        release(button);
    }
    bool isDown(short button) const { return down_.count(button) > 0 && down_.at(button); }
    // A tap away from every button (the guides' invisible button covers the screen).
    void tapScreen(const ink::Vec2& point) {
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Began, kScreenFinger, point);
        frame();
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Ended, kScreenFinger, point);
    }
    ink::Vec2 centreOf(short button) const {
        const ink::Rect box = hud()->btn(button)->getBoundingBox();
        return hud()->convertToWorldSpace({box.getMidX(), box.getMidY()});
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

    Stickman* hero() const { return stage->getHero(); }
    HUDLayer* hud() const { return stage->getHUDLayer(); }

    MemoryHost host;
    ink::RecordingAudioBackend* audio = nullptr;
    StageBackend backend;
    GameApp app;
    GameScene* stage = nullptr;

private:
    static constexpr int kScreenFinger = 100;

    void touch(short button, ink::TouchPhase phase) {
        down_[button] = phase == ink::TouchPhase::Began;
        backend.touchAt(backend.currentFrame(), phase, button, centreOf(button));
    }

    static GameScene* runningStage() {
        ink::Scene* scene = ink::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (ink::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<GameScene*>(child)) return found;
        return nullptr;
    }

    std::map<short, bool> down_;
};

using StagePlaythrough = StagePlaythroughOn<ink::HeadlessBackend>;
