// What replays stand on in the engine: an input filter between the platform and the game that
// sees touches in design points and can put its own input in place of the live one, a fixed
// step whatever the clock says, a director that can be held still from outside the game, and a
// random source whose place in its sequence can be taken and given back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/InputFilter.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace ink;

namespace {

// A platform that hands over what the test queues, with a clock that says what the test says.
class QueuedBackend : public Backend {
public:
    Size frameSize() const override { return {960, 640}; }
    RenderDevice* device() override { return nullptr; }
    void pollEvents(std::vector<PlatformEvent>& out) override {
        out.insert(out.end(), queued.begin(), queued.end());
        queued.clear();
    }
    float frameTime(float) override { return clock; }
    void endFrame(float) override {}
    void waitForEvents() override {}

    std::vector<PlatformEvent> queued;
    float clock = 0.25f;
};

PlatformEvent touchAt(Vec2 pixels, int id = 1) {
    PlatformEvent e{PlatformEvent::Kind::Touch};
    e.touch = {TouchPhase::Began, id, pixels};
    return e;
}

PlatformEvent resizedTo(Size pixels) {
    PlatformEvent e{PlatformEvent::Kind::Resized};
    e.size = pixels;
    return e;
}

// Notes where each touch reached the game, and each frame's time.
class NotingLayer : public Layer {
public:
    static NotingLayer* create() { return createAutoreleased<NotingLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }
    void touchesBegan(const TouchSet& touches) override {
        for (Touch* t : touches) landed.push_back(t->getLocation());
    }
    void update(float dt) override { steps.push_back(dt); }

    std::vector<Vec2> landed;
    std::vector<float> steps;
};

class OneLayerApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::shared().setDesignResolutionSize(480, 320);
        Scene* scene = Scene::create();
        layer = NotingLayer::create();
        scene->addChild(layer);
        Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    NotingLayer* layer = nullptr;
};

// Keeps what it sees; replaces it when told to.
class TestFilter : public InputFilter {
public:
    void filterInput(std::vector<PlatformEvent>& events) override {
        seen.insert(seen.end(), events.begin(), events.end());
        if (!replacement) return;
        events = *replacement;
        replacement.reset();
    }
    bool wantsFixedStep() const override { return fixedStep; }

    std::vector<PlatformEvent> seen;
    std::optional<std::vector<PlatformEvent>> replacement;
    bool fixedStep = true;
};

class InputFilterTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        app.setInputFilter(&filter);
        ASSERT_TRUE(app.launch(backend));
        ASSERT_TRUE(app.runFrame(backend));  // the scene runs
    }

    QueuedBackend backend;
    OneLayerApp app;
    TestFilter filter;
};

}  // namespace

TEST_F(InputFilterTest, SeesTouchesInDesignPointsThroughAResizeAmongThem) {
    // 960 by 640 pixels over 480 by 320 points, then the window halves.
    backend.queued = {touchAt({100, 100}), resizedTo({480, 320}), touchAt({100, 100}, 2)};
    ASSERT_TRUE(app.runFrame(backend));
    ASSERT_EQ(filter.seen.size(), 3u);
    EXPECT_EQ(filter.seen[0].touch.location, Vec2(50, 270));
    EXPECT_EQ(filter.seen[2].touch.location, Vec2(100, 220));
    EXPECT_EQ(app.layer->landed, (std::vector<Vec2>{{50, 270}, {100, 220}})) << "the game gets what the filter saw";
}

TEST_F(InputFilterTest, WhatTheFilterPutsInPlaceOfTheLiveInputIsWhatTheGameGets) {
    PlatformEvent recorded{PlatformEvent::Kind::Touch};
    recorded.touch = {TouchPhase::Began, 7, {123.25f, 45.5f}};
    filter.replacement = std::vector<PlatformEvent>{recorded};
    backend.queued = {touchAt({900, 600})};
    ASSERT_TRUE(app.runFrame(backend));
    EXPECT_EQ(app.layer->landed, (std::vector<Vec2>{{123.25f, 45.5f}})) << "in design points, untouched";
}

TEST_F(InputFilterTest, AFixedStepIsTheAnimationIntervalWhateverTheClockSays) {
    const float interval = Director::shared().getAnimationInterval();
    app.layer->steps.clear();
    ASSERT_TRUE(app.runFrame(backend));
    filter.fixedStep = false;
    ASSERT_TRUE(app.runFrame(backend));
    EXPECT_EQ(app.layer->steps, (std::vector<float>{interval, 0.25f}));
}

TEST_F(InputFilterTest, AFrozenDirectorDrawsButNeitherStepsNorCountsNorChangesScene) {
    Director& director = Director::shared();
    app.layer->steps.clear();
    const unsigned frames = director.getTotalFrames();
    Scene* next = Scene::create();
    director.replaceScene(next);
    director.setFrozen(true);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(app.runFrame(backend));
    EXPECT_TRUE(app.layer->steps.empty());
    EXPECT_EQ(director.getTotalFrames(), frames);
    EXPECT_NE(director.getRunningScene(), next) << "the scene change waits";
    EXPECT_FALSE(director.isPaused()) << "the game's own pause is not touched";

    director.setFrozen(false);
    ASSERT_TRUE(app.runFrame(backend));
    EXPECT_EQ(director.getRunningScene(), next);
    EXPECT_EQ(director.getTotalFrames(), frames + 1);
}

TEST(RandomStateTest, ARestoredStateGoesOnWithTheSameSequence) {
    useSystemRandom();
    EXPECT_FALSE(randomState()) << "the system source has no state to give";
    seedRandom(99);
    randomU32();
    const RandomState state = *randomState();
    std::vector<std::uint32_t> first, again;
    for (int i = 0; i < 8; ++i) first.push_back(randomU32());
    useSystemRandom();
    randomU32();
    restoreRandom(state);
    for (int i = 0; i < 8; ++i) again.push_back(randomU32());
    EXPECT_EQ(again, first);

    // All zeros would be stuck at zero for ever.
    restoreRandom({});
    std::vector<std::uint32_t> zeroState;
    for (int i = 0; i < 4; ++i) zeroState.push_back(randomU32());
    seedRandom(0);
    for (std::uint32_t expected : zeroState) EXPECT_EQ(randomU32(), expected);
    useSystemRandom();
}
