/*
 * Resets the shared director around each test and steps it by hand, so the test decides how much
 * time passes.
 */
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using ink::Director;

void EngineFixture::SetUp() {
    ink::LogBuffer::setEchoToStderr(false);
    ink::LogBuffer::clear();
    Director::shared().reset();
    Director::shared().setFrameSize({0, 0});
    Director::shared().setDesignResolutionSize(480, 320);
}

void EngineFixture::TearDown() {
    // Resetting comes before the echo returns, so whatever it logs stays off stderr.
    Director::shared().reset();
    ink::LogBuffer::setEchoToStderr(true);
}

ink::Scene* EngineFixture::runScene() {
    ink::Scene* scene = ink::Scene::create();
    Director::shared().runWithScene(scene);
    frames(1, 0);
    return scene;
}

void EngineFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Director::shared().drawFrame(dt, nullptr);
}
