/*
 * Paints every picture the layer loads into the test's own folder, then starts a scene and puts a
 * fresh layer on it. The order matters: the pictures must be on disk before the layer is created.
 * Tests then act through touch() and read the outcome through status(), bufferedCommands() and
 * image(). Nothing here steps the layer, so a test calls hud->step() itself when button states
 * should move on.
 */
#pragma once
// The stage's touch layer on a running scene, with button pictures of known sizes painted by
// the test, and touches sent through the engine's dispatcher as the platform sends them.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "stage/HUDLayer.h"
#include "support/EngineFixture.h"

class HUDFixture : public EngineFixture {
protected:
    // In points; the pictures have two pixels per point.
    static constexpr float kArrowSize = 50;
    static constexpr float kButtonSize = 60;
    static constexpr float kIconSize = 20;

    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(folder.path() / "images");
        paint("btnArrow.png", kArrowSize, ink::test::kBlue);
        // Blue when idle and red when pushed, so one pixel tells which picture is drawn.
        for (const char* name : {"btnKick", "btnPunch", "btnHold", "btnJump"}) {
            paint(std::string(name) + ".png", kButtonSize, ink::test::kBlue);
            paint(std::string(name) + "Pushed.png", kButtonSize, ink::test::kRed);
        }
        paint("btnDeadlyAttack_glow.png", kButtonSize, ink::test::kRed);
        paint("btnDeadlyAttack_disabled.png", kButtonSize, ink::test::kBlack);
        paint("iconClick.png", kIconSize, ink::test::kGreen);
        scene = runScene();
        hud = HUDLayer::create();
        scene->addChild(hud, 10);
    }

    // The texture cache is shared between tests and looks pictures up by name. Emptying it keeps
    // one test's textures from standing in for the next test's files.
    void TearDown() override {
        EngineFixture::TearDown();
        ink::TextureCache::shared().removeAllTextures();
        ink::AutoreleasePool::shared().drain();
    }

    static void touch(ink::TouchPhase phase, int id, ink::Vec2 at) {
        ink::Director::shared().getTouchDispatcher().dispatch({{phase, id, at}});
    }

    // The button must exist: btn() gives null for a tag without one.
    ink::Vec2 centreOf(short tag) const {
        const ink::Rect box = hud->btn(tag)->getBoundingBox();
        return {box.getMidX(), box.getMidY()};
    }

    short status(short tag) const { return hud->btn(tag)->getStatus(); }

    std::vector<short> bufferedCommands() const {
        std::vector<short> commands;
        for (const HUDBufferItem* item : hud->getBuffer()) commands.push_back(item->getCommand());
        return commands;
    }

    // The cache hands out one texture per name, so tests can compare pointers to learn which
    // picture a button shows.
    static ink::Texture2D* image(const std::string& name) { return ink::TextureCache::shared().addImage(name); }

    ink::test::ResourceFolder folder;
    ink::Scene* scene = nullptr;
    HUDLayer* hud = nullptr;

private:
    void paint(const std::string& name, float points, ink::Color4B colour) const {
        const int pixels = static_cast<int>(points * ink::Texture2D::kContentScale);
        ink::test::writePng(folder / ("images/" + name), pixels, pixels, ink::test::solid(colour));
    }
};
