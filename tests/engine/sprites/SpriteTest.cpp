#include "engine/sprites/Sprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/HeadlessStage.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/TestSheet.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

class SpriteTest : public test::HeadlessStage {
protected:
    SpriteTest() {
        test::writePng(folder / "wide.png", 200, 100, test::solid(test::kRed));
        SpriteFrameCache::shared().addSpriteFramesWithFile(test::writeSheet(folder));
    }

    // The sprite's quad corners in its own space (bottom-left, bottom-right, top-left, top-right).
    static std::vector<Vertex> localQuad(Sprite* sprite) {
        // With the anchor at the corner and no position set, the sprite's own space and the drawn
        // one coincide. The sprite keeps this anchor afterwards.
        sprite->setAnchorPoint({0, 0});
        return test::drawnBy(sprite).allVertices();
    }

    // Shown four times larger at the middle of the screen, for sampling its pixels.
    Sprite* showLarge(Sprite* sprite) {
        sprite->setScale(4);
        sprite->setPosition(240, 160);
        scene->addChild(sprite);
        drawFrame();
        return sprite;
    }

    test::ResourceFolder folder;
};

struct SizeCase {
    const char* what;
    // A function rather than a sprite, so each one is made inside the loop and a failure is
    // reported under its own case.
    std::function<Sprite*()> make;
    Size contentSize;
};

TEST_F(SpriteTest, ContentSizeIsInPointsAtTwoPixelsEach) {
    Texture2D* wide = TextureCache::shared().addImage("wide.png");
    // The file is 200 x 100 pixels, hence 100 x 50 points. The texture rect is already in points
    // and is taken as given. The trimmed frame counts with its full original of 15 x 10, not the 5
    // x 5 that was cut out.
    const SizeCase cases[] = {
        {"file", [] { return Sprite::create("wide.png"); }, {100, 50}},
        {"texture", [&] { return Sprite::createWithTexture(wide); }, {100, 50}},
        {"texture rect", [&] { return Sprite::createWithTexture(wide, {10, 5, 20, 10}); }, {20, 10}},
        {"frame", [] { return Sprite::createWithSpriteFrameName("plain.png"); }, {10, 5}},
        {"trimmed frame", [] { return Sprite::createWithSpriteFrameName("trimmed.png"); }, {15, 10}},
    };
    for (const SizeCase& c : cases) {
        Sprite* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->getContentSize(), c.contentSize) << c.what;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f)) << c.what;
    }
}

TEST_F(SpriteTest, NothingToShowMeansNoSprite) {
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_TRUE(LogBuffer::contains("absent.png"));
}

TEST_F(SpriteTest, TrimmedFramesStandAtTheirOffsetInsideTheOriginal) {
    // 5 x 5 points cut from 15 x 10, its centre 2 right and 1 down of the original's.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    std::vector<Vertex> quad = localQuad(sprite);
    ASSERT_EQ(quad.size(), 4u);
    // The original's centre is (7.5, 5); the offset (2, -1) moves it to (9.5, 4), and 2.5 to
    // either side gives (7, 1.5) and (12, 6.5).
    EXPECT_EQ(quad[0].position, Vec2(7, 1.5f));
    EXPECT_EQ(quad[3].position, Vec2(12, 6.5f));

    // Mirrored, the picture keeps its place relative to the flipped original.
    sprite->setFlipX(true);
    quad = localQuad(sprite);
    // Flipping turns the offset of 2 into -2, so the centre's x becomes 5.5 and the quad runs from
    // 3 to 8. The height is untouched.
    EXPECT_EQ(quad[0].position, Vec2(3, 1.5f));
    EXPECT_EQ(quad[3].position, Vec2(8, 6.5f));
}

TEST_F(SpriteTest, TurnedFramesShowUpright) {
    showLarge(Sprite::createWithSpriteFrameName("turned.png"));  // 16 x 32 points around (240, 160)
    // The sprite covers x 232 to 248 and y 144 to 176. The samples fall in its upper left, its
    // upper right and its lower half.
    EXPECT_EQ(colorAt({236, 170}), test::kBlue);
    EXPECT_EQ(colorAt({244, 170}), test::kGreen);
    EXPECT_EQ(colorAt({240, 150}), test::kRed);
}

TEST_F(SpriteTest, FlipXMirrorsThePicture) {
    Sprite* sprite = showLarge(Sprite::createWithSpriteFrameName("turned.png"));
    sprite->setFlipX(true);
    drawFrame();
    EXPECT_EQ(colorAt({236, 170}), test::kGreen);
    EXPECT_EQ(colorAt({244, 170}), test::kBlue);
    // The lower half is red across its whole width, so mirroring leaves it as it was.
    EXPECT_EQ(colorAt({240, 150}), test::kRed);
}

TEST_F(SpriteTest, ASpriteTurnedAQuarterShowsItsPictureTurned) {
    // 8 x 4 pixels are 4 x 2 points, shown as 16 x 8 and, once turned, 8 x 16. That spans y 152 to
    // 168, so 165 and 155 fall on either side of the seam at 160.
    const auto halves = test::paintRGBA(8, 4, [](int x, int) { return x < 4 ? test::kRed : test::kBlue; });
    Sprite* sprite = Sprite::createWithTexture(TextureCache::shared().addRGBA("halves", halves.data(), 8, 4));
    sprite->setRotation(90);  // clockwise: the left half goes up
    showLarge(sprite);
    EXPECT_EQ(colorAt({240, 165}), test::kRed);
    EXPECT_EQ(colorAt({240, 155}), test::kBlue);
}

TEST_F(SpriteTest, ColourTintsAndOpacityFades) {
    Sprite* sprite = showLarge(Sprite::create("wide.png"));
    EXPECT_EQ(colorAt({240, 160}), test::kRed);
    // The sprite is 400 x 200 on screen and ends at y = 260, so this samples the background.
    EXPECT_EQ(colorAt({240, 270}), test::kBlack);  // above it

    sprite->setColor({128, 255, 255});
    drawFrame();
    // The tint multiplies each channel: red gives 255 * 128 / 255 = 128, while green and blue stay
    // 0 whatever the tint.
    EXPECT_TRUE(test::near(colorAt({240, 160}), {128, 0, 0, 255})) << ::testing::PrintToString(colorAt({240, 160}));

    // White takes the tint away, so that the opacity alone darkens the picture. Over black, 128 of
    // 255 leaves the same half red.
    sprite->setColor(colors::white);
    sprite->setOpacity(128);
    drawFrame();
    EXPECT_TRUE(test::near(colorAt({240, 160}), {128, 0, 0, 255})) << ::testing::PrintToString(colorAt({240, 160}));
}

TEST_F(SpriteTest, ShowsFramesOfAnyTextureAndIgnoresAMissingOne) {
    Sprite* sprite = Sprite::create("wide.png");
    SpriteFrame* plain = SpriteFrameCache::shared().spriteFrameByName("plain.png");
    sprite->setDisplayFrame(plain);
    EXPECT_EQ(sprite->getTexture(), plain->getTexture());
    // The content size follows the new frame and no longer that of the file.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 5));
    EXPECT_TRUE(sprite->isFrameDisplayed(plain));

    sprite->setDisplayFrame(nullptr);
    // A null frame changes nothing: the sprite keeps the one it had.
    EXPECT_EQ(sprite->getDisplayFrame(), plain);

    // A separately made frame of the same picture counts as displayed.
    RefPtr<SpriteFrame> twin = SpriteFrame::create(plain->getTexture(), plain->getRect());
    // The comparison goes by what is shown, not by frame identity. The trimmed frame below shares
    // the texture but has another rect, so it does not count.
    EXPECT_TRUE(sprite->isFrameDisplayed(twin));
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrameCache::shared().spriteFrameByName("trimmed.png")));

    sprite->setTextureRect({0, 0, 4, 4});
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    // The rect is now 4 x 4 and no longer matches the frame's 10 x 5, though the texture is the
    // same.
    EXPECT_FALSE(sprite->isFrameDisplayed(plain));
}

TEST_F(SpriteTest, BatchChildrenOfOneSheetDrawInOneCall) {
    SpriteBatchNode* batch = SpriteBatchNode::create("images/sheet.png");
    ASSERT_NE(batch, nullptr);
    for (const char* name : {"plain.png", "trimmed.png", "turned.png", "plain.png"})
        batch->addChild(Sprite::createWithSpriteFrameName(name));
    scene->addChild(batch);
    drawFrame();
    // The four frames lie in the batch's own texture, so no texture change splits the draw; the
    // quad count shows that none was lost.
    EXPECT_EQ(Director::shared().getRenderer().drawCallsLastFlush(), 1);
    EXPECT_EQ(Director::shared().getRenderer().quadsLastFlush(), 4u);

    // Without its texture a batch is not made at all, just as with a sprite.
    EXPECT_EQ(SpriteBatchNode::create("absent.png"), nullptr);
}

TEST_F(SpriteTest, EachPixelRowShowsItsOwnTexelRow) {
    // A frame whose edges, divided by the sheet's height, fall a hair short in floating point:
    // drawn at its own size, row y of the screen is row 2 + y of the sheet, none skipped or
    // doubled. (Each texel row says its number in red and green.)
    const auto paint = [](int, int y) { return Color4B{static_cast<unsigned char>(y & 255), static_cast<unsigned char>(y >> 8), 0, 255}; };
    const auto rgba = test::paintRGBA(4, 1900, paint);
    Texture2D* sheet = TextureCache::shared().addRGBA("rows", rgba.data(), 4, 1900);
    Sprite* sprite = Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, Rect(0, 2, 4, 640), false, {}, Size(4, 640)));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 0);
    scene->addChild(sprite);
    drawFrame();
    for (int y = 0; y < 640; ++y) {
        const Color4B shown = backend.pixelAt(21, y);
        ASSERT_EQ(shown.r | shown.g << 8, 2 + y) << "screen row " << y;
    }
}

TEST_F(SpriteTest, TilesDrawTheirOpaqueRowsUnblendedAndLookTheSame) {
    // Five tiles side by side over an opaque backdrop of their sheet, each a see-through blue
    // top over an opaque green body with a see-through sill below. Split, the bodies join the
    // backdrop's call and the rest follow in one more, as the whole tiles did.
    const auto paint = [](int, int y) {
        if (y >= 16) return test::kRed;  // the backdrop
        return y < 6 ? Color4B{0, 0, 255, 128} : y < 14 ? Color4B{0, 200, 0, 255} : Color4B{255, 255, 0, 64};
    };
    const auto rgba = test::paintRGBA(40, 32, paint);
    Texture2D* sheet = TextureCache::shared().addRGBA("sheet", rgba.data(), 40, 32);
    const RefPtr<SpriteFrame> backdrop = SpriteFrame::create(sheet, Rect(0, 16, 40, 16), false, {}, Size(40, 16));
    backdrop->setOpaque(true);
    const auto screen = [&] {
        std::vector<Color4B> pixels;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 220; ++x) pixels.push_back(backend.pixelAt(390 + x, 300 + y));
        return pixels;
    };
    std::vector<std::vector<Color4B>> shown;
    std::vector<std::pair<int, std::size_t>> drawn;  // calls, quads
    for (const bool split : {false, true}) {
        scene->removeAllChildren();
        SpriteFrame* frame = SpriteFrame::create(sheet, Rect(0, 0, 40, 16), false, {}, Size(40, 16));
        if (split) frame->setOpaqueRows({6, 8});
        Sprite* back = Sprite::createWithSpriteFrame(backdrop.get());
        back->setAnchorPoint({0, 0});
        back->setScale(6);
        back->setPosition(190, 130);
        scene->addChild(back);
        for (int i = 0; i < 5; ++i) {
            Sprite* tile = Sprite::createWithSpriteFrame(frame);
            tile->setPixelAligned(true);
            tile->setAnchorPoint({0, 0});
            tile->setPosition(200 + 20 * i, 160);
            scene->addChild(tile);
        }
        drawFrame();
        shown.push_back(screen());
        drawn.emplace_back(Director::shared().getRenderer().drawCallsLastFlush(), Director::shared().getRenderer().quadsLastFlush());
    }
    EXPECT_TRUE(shown[0] == shown[1]);
    EXPECT_EQ(drawn, (std::vector<std::pair<int, std::size_t>>{{2, 6}, {2, 16}}));
}

}  // namespace
}  // namespace ink
