#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/io/IoTestHelpers.h"
#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"
#include "engine/sprites/Sprite.h"

namespace ink {
namespace {

class TextureCacheTest : public test::HeadlessStage {
protected:
    test::ResourceFolder folder;
};

TEST_F(TextureCacheTest, LoadsAnImageAtTwoPixelsPerPoint) {
    test::writePng(folder / "box.png", 200, 120, test::solid(test::kRed));
    Texture2D* texture = TextureCache::shared().addImage("box.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 200);
    EXPECT_EQ(texture->pixelsHigh(), 120);
    EXPECT_EQ(texture->getContentSize(), Size(100, 60));
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kRed);
}

TEST_F(TextureCacheTest, LoadsEachFileOnceWhateverItIsCalled) {
    test::writePng(folder / "box.png", 4, 4, test::solid(test::kRed));
    Texture2D* byName = TextureCache::shared().addImage("box.png");
    EXPECT_EQ(TextureCache::shared().addImage(folder / "box.png"), byName);
    EXPECT_EQ(TextureCache::shared().textureForKey(folder / "box.png"), byName);
}

TEST_F(TextureCacheTest, AMissingOrBrokenImageIsNullAndNamedInTheLog) {
    folder.write("broken.png", "this is not a picture");
    struct Case {
        const char* name;
        const char* logged;
    };
    for (const Case& c : {Case{"missing.png", "missing.png"}, Case{"broken.png", "broken.png"}}) {
        LogBuffer::clear();
        EXPECT_EQ(TextureCache::shared().addImage(c.name), nullptr) << c.name;
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << c.name;
    }
    EXPECT_EQ(TextureCache::shared().textureForKey(folder / "broken.png"), nullptr);
}

TEST_F(TextureCacheTest, GeneratedPicturesReplaceWhatTheirKeyHeld) {
    const auto red = test::paintRGBA(2, 2, test::solid(test::kRed));
    const auto blue = test::paintRGBA(4, 2, test::solid(test::kBlue));
    RefPtr<Texture2D> first = TextureCache::shared().addRGBA("label:1", red.data(), 2, 2);
    Texture2D* second = TextureCache::shared().addRGBA("label:1", blue.data(), 4, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(TextureCache::shared().textureForKey("label:1"), second);
    EXPECT_EQ(first->pixelsWide(), 2);  // a sprite still showing the old one keeps it

    EXPECT_EQ(TextureCache::shared().addRGBA("label:2", red.data(), 0, 2), nullptr);
    EXPECT_EQ(TextureCache::shared().addRGBA("label:2", nullptr, 2, 2), nullptr);
    EXPECT_EQ(TextureCache::shared().textureForKey("label:2"), nullptr);
}

TEST_F(TextureCacheTest, ReloadRebuildsDeviceCopiesFromKeptPixels) {
    const auto green = test::paintRGBA(40, 40, test::solid(test::kGreen));
    Sprite* sprite = Sprite::createWithTexture(TextureCache::shared().addRGBA("green", green.data(), 40, 40));
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    ASSERT_EQ(colorAt({100, 100}), test::kGreen);

    TextureCache::shared().reloadAllTextures();
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kGreen);
}

TEST_F(TextureCacheTest, ALostDeviceReadsThePictureFileAgain) {
    // Nothing of the first picture is kept once the device has it: the file changed since
    // is what comes back.
    test::writePng(folder / "box.png", 40, 40, test::solid(test::kRed));
    Sprite* sprite = Sprite::create("box.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    ASSERT_EQ(colorAt({100, 100}), test::kRed);

    test::writePng(folder / "box.png", 40, 40, test::solid(test::kBlue));
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kRed) << "on the device until it is lost";
    TextureCache::shared().reloadAllTextures();
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kBlue);
}

TEST_F(TextureCacheTest, PreparedImagesAreOnTheDeviceBeforeTheirFirstDraw) {
    const std::vector<std::string> names = {"small.png", "large.png", "missing.png", "small.png"};
    test::writePng(folder / "small.png", 8, 8, test::solid(test::kRed));
    test::writePng(folder / "large.png", 64, 64, test::solid(test::kGreen));
    TextureCache::shared().prepareImages(names);
    EXPECT_TRUE(LogBuffer::contains("missing.png"));
    EXPECT_TRUE(TextureCache::shared().isPreparing());

    TextureCache::shared().finishPreparing();
    drawFrame();
    EXPECT_FALSE(TextureCache::shared().isPreparing());
    for (const char* name : {"small.png", "large.png"})
        EXPECT_TRUE(TextureCache::shared().addImage(name)->isOnDevice()) << name;

    Sprite* sprite = Sprite::create("large.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kGreen);
}

TEST_F(TextureCacheTest, PreparedImagesGoToTheDeviceAsTheyAreDecoded) {
    // However long the workers take, the frames go on, and each image arrives by itself.
    for (int i = 0; i < 3; ++i) test::writePng(folder / ("tile" + std::to_string(i) + ".png"), 32, 32, test::solid(test::kBlue));
    TextureCache::shared().prepareImages({"tile0.png", "tile1.png", "tile2.png"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TextureCache::shared().isPreparing() && std::chrono::steady_clock::now() < deadline) drawFrame();
    EXPECT_FALSE(TextureCache::shared().isPreparing());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TextureCache::shared().addImage("tile" + std::to_string(i) + ".png")->isOnDevice()) << i;
}

TEST_F(TextureCacheTest, ATextureOutlivesTheRendererItWasDrawnWith) {
    const auto green = test::paintRGBA(8, 8, test::solid(test::kGreen));
    RefPtr<Texture2D> texture = TextureCache::shared().addRGBA("kept", green.data(), 8, 8);
    {
        auto other = std::make_unique<HeadlessBackend>(Size(64, 64));
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(2, 318);  // the top-left corner, inside the small frame too
        scene->addChild(sprite);
        Director::shared().drawFrame(1.0f / 60, other->device());
        EXPECT_EQ(other->pixelAt(2, 2), test::kGreen);
    }
    // The renderer is gone; the texture lets go of nothing twice and draws on the next one.
    drawFrame();
    EXPECT_EQ(colorAt({2, 318}), test::kGreen);
}

}  // namespace
}  // namespace ink
