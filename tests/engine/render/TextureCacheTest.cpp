/*
 * Puts pictures into the shared texture cache from files and from memory, then checks both the
 * state of the textures and the colours the headless stage draws with them. Files are written to a
 * resource folder first, then registered by addImage, prepareImages or a sprite created by name.
 * Pixels reach the device when a frame draws them or, for prepared pictures, as frames go by or
 * finishPreparing is called. The cache is shared state: the stage empties it at the end of each
 * test, and any other setting changed on it has to be put back.
 */
#include "engine/render/TextureCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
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
    // Made after the stage and destroyed before it, so this object is already gone when the stage
    // empties the cache.
    test::ResourceFolder folder;
};

TEST_F(TextureCacheTest, LoadsAnImageAtTwoPixelsPerPoint) {
    test::writePng(folder / "box.png", 200, 120, test::solid(test::kRed));
    Texture2D* texture = TextureCache::shared().addImage("box.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->pixelsWide(), 200);
    EXPECT_EQ(texture->pixelsHigh(), 120);
    // Pixels are halved into points: 200 x 120 becomes 100 x 60.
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
    // The bare name and the full path must lead to the same entry, so the pointers are compared;
    // equal pictures in two textures would not do.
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
        // Cleared for each case, so that a name found in the log comes from this load and not from
        // an earlier one.
        LogBuffer::clear();
        EXPECT_EQ(TextureCache::shared().addImage(c.name), nullptr) << c.name;
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << c.name;
    }
    // A failed load leaves no entry behind under the file's path.
    EXPECT_EQ(TextureCache::shared().textureForKey(folder / "broken.png"), nullptr);
}

TEST_F(TextureCacheTest, GeneratedPicturesReplaceWhatTheirKeyHeld) {
    const auto red = test::paintRGBA(2, 2, test::solid(test::kRed));
    const auto blue = test::paintRGBA(4, 2, test::solid(test::kBlue));
    // The reference keeps the first texture alive once its key is taken over. Without it the reads
    // below could touch a freed object, or the second texture could land at the same address and
    // compare equal.
    RefPtr<Texture2D> first = TextureCache::shared().addRGBA("label:1", red.data(), 2, 2);
    Texture2D* second = TextureCache::shared().addRGBA("label:1", blue.data(), 4, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(TextureCache::shared().textureForKey("label:1"), second);
    EXPECT_EQ(first->pixelsWide(), 2);  // a sprite still showing the old one keeps it

    // A width of zero and missing pixels are both refused, and neither attempt may register the
    // key.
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

    // No file stands behind the key "green", so the pixels for the new device copy have to come
    // from memory.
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
    // The sprite stays in the scene throughout, so its existing texture must take up the new
    // pixels without the sprite being made again.
    TextureCache::shared().reloadAllTextures();
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kBlue);
}

TEST_F(TextureCacheTest, PreparedImagesAreOnTheDeviceBeforeTheirFirstDraw) {
    // One name has no file and one comes twice; neither may keep the preparation from finishing.
    const std::vector<std::string> names = {"small.png", "large.png", "missing.png", "small.png"};
    test::writePng(folder / "small.png", 8, 8, test::solid(test::kRed));
    test::writePng(folder / "large.png", 64, 64, test::solid(test::kGreen));
    TextureCache::shared().prepareImages(names);
    EXPECT_TRUE(LogBuffer::contains("missing.png"));
    EXPECT_TRUE(TextureCache::shared().isPreparing());

    TextureCache::shared().finishPreparing();
    drawFrame();
    EXPECT_FALSE(TextureCache::shared().isPreparing());
    // No sprite has been added yet, so the frame above had no use for these pictures: being on the
    // device is the work of the preparation.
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
    // Drawing frames is what moves the decoded pictures along here. The limit of ten seconds turns
    // a picture that never arrives into a failed check below instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TextureCache::shared().isPreparing() && std::chrono::steady_clock::now() < deadline) drawFrame();
    EXPECT_FALSE(TextureCache::shared().isPreparing());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(TextureCache::shared().addImage("tile" + std::to_string(i) + ".png")->isOnDevice()) << i;
}

TEST_F(TextureCacheTest, PicturesLeftBehindLetGoOfTheirPixelsUntilDrawnAgain) {
    // The pictures of a screen gone, one on the device and one still decoding, go; the one
    // named stays, and a picture made in memory has no file to come back from.
    test::writePng(folder / "kept.png", 40, 40, test::solid(test::kRed));
    test::writePng(folder / "shown.png", 40, 40, test::solid(test::kGreen));
    test::writePng(folder / "coming.png", 600, 900, test::solid(test::kBlue));
    const auto pixels = test::paintRGBA(4, 4, test::solid(test::kRed));
    Texture2D* made = TextureCache::shared().addRGBA("made", pixels.data(), 4, 4);
    TextureCache::shared().prepareImages({"kept.png", "shown.png"});
    TextureCache::shared().finishPreparing();
    drawFrame();
    // Neither a frame nor finishPreparing follows, so this picture is let go while its preparation
    // is still open.
    TextureCache::shared().prepareImages({"coming.png"});
    Texture2D* kept = TextureCache::shared().addImage("kept.png");
    Texture2D* shown = TextureCache::shared().addImage("shown.png");
    Texture2D* coming = TextureCache::shared().addImage("coming.png");
    // Both must be on the device beforehand, or finding one of them gone afterwards would prove
    // nothing.
    ASSERT_TRUE(kept->isOnDevice() && shown->isOnDevice());

    // Pixels are released but the Texture2D objects stay registered: the pointers taken above are
    // still used below.
    TextureCache::shared().releasePicturesOtherThan({"kept.png"});
    EXPECT_TRUE(kept->isOnDevice());
    EXPECT_TRUE(made->isDecoded());
    for (Texture2D* gone : {shown, coming}) EXPECT_FALSE(gone->isOnDevice() || gone->isDecoded());
    EXPECT_FALSE(TextureCache::shared().isPreparing()) << "nothing left on its way";

    // Drawing is enough to bring a released picture back from its file; no new preparation is
    // asked for.
    Sprite* sprite = Sprite::create("shown.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    EXPECT_EQ(colorAt({100, 100}), test::kGreen);
}

TEST_F(TextureCacheTest, ARunThatNeverDrawsDecodesNothingAhead) {
    test::writePng(folder / "sheet.png", 64, 64, test::solid(test::kRed));
    // The switch belongs to the shared cache, so it is turned back on right after the one call it
    // is meant for, before a check can end the test early.
    TextureCache::shared().setDecodingAhead(false);
    TextureCache::shared().prepareImages({"sheet.png"});
    TextureCache::shared().setDecodingAhead(true);
    EXPECT_FALSE(TextureCache::shared().isPreparing());
    // textureForKey looks the picture up without loading it. Going through addImage would register
    // it on the spot and hide a missing entry.
    Texture2D* sheet = TextureCache::shared().textureForKey(folder / "sheet.png");
    ASSERT_NE(sheet, nullptr) << "registered all the same";
    EXPECT_FALSE(sheet->isDecoded());
}

// 600 x 900 pixels in three colours from the top: five bands of rows on their way to the
// device. Shown at half size in the middle of the scene, the colours sit 75 points apart.
class TallPictureTest : public TextureCacheTest {
protected:
    static Color4B third(int, int y) { return y < 300 ? test::kRed : y < 600 ? test::kGreen : test::kBlue; }

    // At two pixels per point 600 x 900 pixels are 300 x 450 points, and half of that is 150 x
    // 225, so the sprite covers y 47.5 to 272.5. Returns null, with nothing added to the scene,
    // when the picture cannot be loaded.
    Sprite* show(const std::string& name) {
        Sprite* sprite = Sprite::create(name);
        if (!sprite) return nullptr;
        sprite->setScale(0.5f);
        sprite->setPosition(240, 160);
        scene->addChild(sprite);
        return sprite;
    }
    // Samples the middle of each third, at y 235, 160 and 85. The scene's y points up while the
    // picture's rows run down, so red, the first rows, is at the highest y.
    void expectWhole() {
        EXPECT_EQ(colorAt({240, 160 + 75}), test::kRed);
        EXPECT_EQ(colorAt({240, 160}), test::kGreen);
        EXPECT_EQ(colorAt({240, 160 - 75}), test::kBlue);
    }
};

TEST_F(TallPictureTest, APreparedPictureArrivesBandByBandAndDrawsWhole) {
    test::writePng(folder / "tall.png", 600, 900, third);
    TextureCache::shared().prepareImages({"tall.png"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (TextureCache::shared().isPreparing() && std::chrono::steady_clock::now() < deadline) drawFrame();
    // Checked before the sprite exists, so that its drawing cannot be what brings the rows over.
    ASSERT_TRUE(TextureCache::shared().addImage("tall.png")->isOnDevice());
    ASSERT_NE(show("tall.png"), nullptr);
    drawFrame();
    expectWhole();
}

TEST_F(TallPictureTest, APictureDrawnWhileItsRowsAreOnTheirWayWaitsForTheRest) {
    test::writePng(folder / "tall.png", 600, 900, third);
    TextureCache::shared().prepareImages({"tall.png"});
    drawFrame();  // some rows may be on the device, or none
    ASSERT_NE(show("tall.png"), nullptr);
    // A single frame has to complete the picture, however many rows were there before; showing
    // part of it would leave one of the three samples wrong.
    drawFrame();
    expectWhole();
    EXPECT_TRUE(TextureCache::shared().addImage("tall.png")->isOnDevice());
}

TEST_F(TallPictureTest, AFileDamagedInsideItsDataShowsAsTransparentAndSaysSo) {
    // Whole when registered (its chunks are all there), it turns out damaged while decoding.
    std::string bytes;
    {
        std::ifstream in(test::writePng(folder / "tall.png", 600, 900, third), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Overwrites 64 bytes in the middle and keeps the length, so the file is damaged without being
    // cut short.
    for (std::size_t at = bytes.size() / 2; at < bytes.size() / 2 + 64; ++at) bytes[at] = '\x5a';
    folder.write("tall.png", bytes);
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "drawn first");
        // Both passes start from an empty cache and an empty log; otherwise the second would reuse
        // the texture of the first and find its message.
        TextureCache::shared().removeAllTextures();
        LogBuffer::clear();
        if (prepared) TextureCache::shared().prepareImages({"tall.png"});
        Sprite* sprite = show("tall.png");
        ASSERT_NE(sprite, nullptr);
        drawFrame();
        EXPECT_TRUE(LogBuffer::contains("shows as transparent"));
        EXPECT_TRUE(LogBuffer::contains(folder / "tall.png"));
        // All three thirds show the black background, even the top one, whose rows come before the
        // damage: a picture that fails halfway is not shown in part.
        for (const float y : {160.0f + 75, 160.0f, 160.0f - 75}) EXPECT_EQ(colorAt({240, y}), test::kBlack) << y;
        // The next pass then draws its own sprite alone, not this one as well.
        sprite->removeFromParent();
    }
}

TEST_F(TextureCacheTest, ATextureOutlivesTheRendererItWasDrawnWith) {
    const auto green = test::paintRGBA(8, 8, test::solid(test::kGreen));
    // The test holds its own reference across both renderers.
    RefPtr<Texture2D> texture = TextureCache::shared().addRGBA("kept", green.data(), 8, 8);
    {
        auto other = std::make_unique<HeadlessBackend>(Size(64, 64));
        Sprite* sprite = Sprite::createWithTexture(texture);
        // The stage's mapping puts this point at pixel (4, 4). The sprite is 8 pixels wide and
        // high, so it covers pixels 0 to 8 both ways, and (2, 2) lies inside it in either frame.
        sprite->setPosition(2, 318);  // the top-left corner, inside the small frame too
        scene->addChild(sprite);
        Director::shared().drawFrame(1.0f / 60, other->device());
        EXPECT_EQ(other->pixelAt(2, 2), test::kGreen);
    }
    // The renderer is gone; the texture lets go of nothing twice and draws on the next one.
    drawFrame();
    // The copy made for the other renderer went with it, so the stage's device has to be given one
    // of its own.
    EXPECT_EQ(colorAt({2, 318}), test::kGreen);
}

}  // namespace
}  // namespace ink
