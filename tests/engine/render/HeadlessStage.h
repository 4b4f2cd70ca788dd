#pragma once
// A running scene of 480 x 320 points drawn by the headless backend into 960 x 640 pixels.
// Leaves the director, the caches and the log as it found them.

#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace ink::test {

class HeadlessStage : public ::testing::Test {
protected:
    static constexpr Size kDesign{480, 320};

    HeadlessStage() : backend(HeadlessBackend::frameSizeFor(kDesign)) {
        LogBuffer::setEchoToStderr(false);
        LogBuffer::clear();
        Director& director = Director::shared();
        director.reset();
        director.setDesignResolutionSize(kDesign.width, kDesign.height);
        director.setFrameSize(backend.frameSize());
        scene = Scene::create();
        director.runWithScene(scene);
    }

    ~HeadlessStage() override {
        Director::shared().reset();
        SpriteFrameCache::shared().removeSpriteFrames();
        TextureCache::shared().removeAllTextures();
        AutoreleasePool::shared().drain();
        LogBuffer::setEchoToStderr(true);
    }

    void drawFrame() {
        Director::shared().drawFrame(1.0f / 60, backend.device());
        backend.endFrame(1.0f / 60);
    }

    Color4B colorAt(Vec2 designPoint) const { return backend.pixelAtDesignPoint(designPoint); }

    HeadlessBackend backend;
    Scene* scene = nullptr;  // the director holds it
};

}  // namespace ink::test
