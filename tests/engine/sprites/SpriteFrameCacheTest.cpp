/*
 * Loads sprite sheet lists into the shared frame cache and checks what can be looked up, removed,
 * refused and drawn afterwards. A test writes a 64 x 32 pixel sheet and its list into a temporary
 * resource folder, hands the list's resource name to the cache and reads the frames back by name.
 * Lists give pixels while the frames report points, at two pixels to the point. Textures are
 * compared through the shared texture cache, and refusals are looked for in the log, so the order
 * of loading, asking and clearing the log matters.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/render/HeadlessStage.h"
#include "engine/render/TextureCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/TestSheet.h"

namespace ink {
namespace {

class SpriteFrameCacheTest : public test::HeadlessStage {
protected:
    // This is the shared instance and not a fresh cache, so what a test loads is seen by
    // everything else that asks for frames by name, such as Sprite::createWithSpriteFrameName.
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    test::ResourceFolder folder;
};

TEST_F(SpriteFrameCacheTest, LoadsFramesInPointsWithTheTextureBesideTheList) {
    cache.addSpriteFramesWithFile(test::writeSheet(folder));

    SpriteFrame* plain = cache.spriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    // The list names only "sheet.png"; the path is taken from the list's own folder, images.
    EXPECT_EQ(plain->getTexture(), TextureCache::shared().textureForKey(folder / "images/sheet.png"));
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 10, 5));
    EXPECT_EQ(plain->getOriginalSize(), Size(10, 5));
    EXPECT_FALSE(plain->isRotated());

    SpriteFrame* trimmed = cache.spriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // From pixels {{20,0},{10,10}}, halved; the offset {4,-2} and the original 30 x 20 are halved
    // in the same way.
    EXPECT_EQ(trimmed->getRect(), Rect(10, 0, 5, 5));
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(15, 10));

    SpriteFrame* turned = cache.spriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    // The rect keeps the upright size 8 x 16, although the turned picture takes up 16 x 8 pixels
    // in the sheet.
    EXPECT_EQ(turned->getRectInPixels(), Rect(32, 0, 8, 16));
}

TEST_F(SpriteFrameCacheTest, AMissingNameIsNullAndLoggedButAskingIsQuiet) {
    cache.addSpriteFramesWithFile(test::writeSheet(folder));
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("character0_9.png"));
    // This must come before the lookup below, which does log the name.
    EXPECT_FALSE(LogBuffer::contains("character0_9.png"));
    EXPECT_EQ(cache.spriteFrameByName("character0_9.png"), nullptr);
    EXPECT_TRUE(LogBuffer::contains("character0_9.png"));
}

TEST_F(SpriteFrameCacheTest, RemovesFramesPerListAndWholly) {
    const std::string first = test::writeSheet(folder, "a", "sheet.plist", R"(
  <key>only-a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>)");
    // Names the texture of the first list by a path through "..", and repeats its three standard
    // frames, so the two lists overlap in both names and picture.
    folder.write("b/other.plist", test::frameListText("../a/sheet.png", R"(
  <key>only-b.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict>)"));
    cache.addSpriteFramesWithFile(first);
    cache.addSpriteFramesWithFile("b/other.plist");
    SpriteFrame* plainOfB = cache.spriteFrameByName("plain.png");
    // Both ways of writing the path must lead to one texture, not to two copies of it.
    EXPECT_EQ(plainOfB->getTexture(), cache.spriteFrameByName("only-a.png")->getTexture());

    // Both lists name "plain.png"; the later one's frame stays when the first list goes.
    cache.removeSpriteFramesFromFile(first);
    EXPECT_FALSE(cache.hasSpriteFrame("only-a.png"));
    // Compares the pointer and not just the name, so a frame made anew would fail here.
    EXPECT_EQ(cache.spriteFrameByName("plain.png"), plainOfB);
    EXPECT_TRUE(cache.hasSpriteFrame("only-b.png"));

    cache.removeSpriteFramesFromFile("b/other.plist");
    EXPECT_FALSE(cache.hasSpriteFrame("plain.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("only-b.png"));

    // A removed list loads again.
    cache.addSpriteFramesWithFile(first);
    // "turned.png" went with the lists above, so finding it shows that removal also lets go of the
    // list's mark as loaded.
    EXPECT_TRUE(cache.hasSpriteFrame("turned.png"));
    cache.removeSpriteFrameByName("turned.png");
    EXPECT_FALSE(cache.hasSpriteFrame("turned.png"));
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));

    cache.removeSpriteFrames();
    EXPECT_FALSE(cache.hasSpriteFrame("plain.png"));
    // "turned.png" was removed by name before this, and the list had been loaded already; clearing
    // the whole cache must make it load in full again.
    cache.addSpriteFramesWithFile(first);
    EXPECT_TRUE(cache.hasSpriteFrame("turned.png"));
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandStayUntilRemovedByName) {
    cache.addSpriteFramesWithFile(test::writeSheet(folder));
    // The same frame under a second name that no list contains, so removing the list drops
    // "plain.png" and leaves the alias.
    cache.addSpriteFrame(cache.spriteFrameByName("plain.png"), "alias.png");
    cache.removeSpriteFramesFromFile("images/sheet.plist");
    EXPECT_TRUE(cache.hasSpriteFrame("alias.png"));
    EXPECT_FALSE(cache.hasSpriteFrame("plain.png"));
}

TEST_F(SpriteFrameCacheTest, BadEntriesAreLeftOutWithTheListAndFrameNamed) {
    // The sheet is 64 pixels wide. "outside.png" ends at 60 + 10 = 70. "turned-out.png" would fit
    // unturned, at 50 + 8 = 58, but lies turned and so ends at 50 + 16 = 66. "shapeless.png" has
    // no frame rect at all.
    cache.addSpriteFramesWithFile(test::writeSheet(folder, "images", "sheet.plist", R"(
  <key>outside.png</key><dict><key>frame</key><string>{{60,0},{10,10}}</string></dict>
  <key>turned-out.png</key><dict><key>frame</key><string>{{50,0},{8,16}}</string><key>rotated</key><true/></dict>
  <key>shapeless.png</key><dict><key>offset</key><string>{0,0}</string></dict>
  <key>oversized.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>
   <key>offset</key><string>{9,9}</string><key>sourceSize</key><string>{10,10}</string></dict>)"));

    for (const char* name : {"outside.png", "turned-out.png", "shapeless.png"}) {
        EXPECT_FALSE(cache.hasSpriteFrame(name)) << name;
        EXPECT_TRUE(LogBuffer::contains(name)) << name;
    }
    EXPECT_TRUE(LogBuffer::contains("sheet.plist"));
    // Larger than its claimed original: shown as it is, not thrown off by the offset.
    SpriteFrame* oversized = cache.spriteFrameByName("oversized.png");
    ASSERT_NE(oversized, nullptr);
    // The frame is 20 pixels wide and the claimed original only 10, so the frame's own 20 x 10
    // pixels become the original, 10 x 5 points, with no offset.
    EXPECT_EQ(oversized->getOriginalSize(), Size(10, 5));
    EXPECT_EQ(oversized->getOffset(), Vec2());
    EXPECT_TRUE(cache.hasSpriteFrame("plain.png"));
}

TEST_F(SpriteFrameCacheTest, AFrameOnAFurtherPageShowsThatPageAndOnlyItsPagesAreNamed) {
    // "boss_*" frames lie on a page of their own; asking for them names that page only, and
    // nothing is decoded by asking.
    const std::string list = test::writeSheet(folder, "images", "sheet.plist", R"(
  <key>boss_stand.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string>
   <key>textureFileName</key><string>sheet-boss.png</string></dict>
  <key>boss_walk.png</key><dict><key>frame</key><string>{{8,8},{8,8}}</string>
   <key>textureFileName</key><string>sheet-boss.png</string></dict>
  <key>ghost_stand.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>
   <key>textureFileName</key><string>sheet-missing.png</string></dict>)");
    test::writePng(folder / "images/sheet-boss.png", 16, 16, test::solid(test::kBlue));
    const std::string page = folder / "images/sheet-boss.png", first = folder / "images/sheet.png";
    // Two frames match but share a page, which is named once.
    EXPECT_EQ(SpriteFrameCache::texturesOfFrames(list, {"boss_"}), std::vector<std::string>{page});
    // The pages do not come in the order asked for: the boss page is first though "plain" was
    // asked first.
    EXPECT_EQ(SpriteFrameCache::texturesOfFrames(list, {"plain", "boss_"}), (std::vector<std::string>{page, first}));
    // The page "sheet-missing.png" counts too, though no such picture was written, since asking
    // opens none.
    EXPECT_EQ(SpriteFrameCache::texturesOfFrames(list, {""}).size(), 3u);
    EXPECT_TRUE(SpriteFrameCache::texturesOfFrames("absent.plist", {""}).empty());
    // Has to be checked before the list is loaded, because loading puts the page into the texture
    // cache.
    EXPECT_EQ(TextureCache::shared().textureForKey(page), nullptr);

    cache.addSpriteFramesWithFile(list);
    Texture2D* boss = TextureCache::shared().textureForKey(page);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(cache.spriteFrameByName("boss_stand.png")->getTexture(), boss);
    EXPECT_EQ(cache.spriteFrameByName("boss_walk.png")->getTexture(), boss);
    EXPECT_EQ(cache.spriteFrameByName("plain.png")->getTexture(), TextureCache::shared().textureForKey(first));
    // A missing page costs only the frames that lie on it; the others of the list are loaded.
    EXPECT_FALSE(cache.hasSpriteFrame("ghost_stand.png"));
    EXPECT_TRUE(LogBuffer::contains("ghost_stand.png"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("boss_stand.png");
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    drawFrame();
    // The first page is red at the same place, so a sprite drawn from the wrong page would show
    // red here.
    EXPECT_EQ(colorAt({100, 100}), test::kBlue);
}

TEST_F(SpriteFrameCacheTest, OpaqueRowsAreReadAndThoseOutsideThePictureLeftOut) {
    cache.addSpriteFramesWithFile(test::writeSheet(folder, "images", "sheet.plist", R"(
  <key>tile.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>
   <key>opaqueRows</key><string>{4,6}</string></dict>
  <key>tall.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>
   <key>opaqueRows</key><string>{4,7}</string></dict>)"));
    // Rows are counted in pixels, not points: the frame is 10 pixels high, and 4 + 6 = 10 just
    // fits.
    EXPECT_EQ(cache.spriteFrameByName("tile.png")->getOpaqueRows().first, 4);
    EXPECT_EQ(cache.spriteFrameByName("tile.png")->getOpaqueRows().count, 6);
    // 4 + 7 = 11 passes the 10 pixel height, so the rows are dropped while the frame itself stays.
    EXPECT_EQ(cache.spriteFrameByName("tall.png")->getOpaqueRows().count, 0) << "drawn blended";
    EXPECT_TRUE(LogBuffer::contains("tall.png"));
    EXPECT_FALSE(LogBuffer::contains("tile.png"));
}

TEST_F(SpriteFrameCacheTest, AListThatCannotBeUsedLoadsNothingAndSaysWhy) {
    folder.write("notalist.plist", "<plist><dict><key>frames</key>");
    folder.write("noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
    // The ten characters replaced are "<integer>2", the format number, which is the only integer
    // in the text. The rest stays a valid list, so the format alone must cause the refusal.
    folder.write("format3.plist", test::frameListText("sheet.png").replace(
                                      test::frameListText("sheet.png").find("<integer>2"), 10, "<integer>3"));
    folder.write("notexture.plist", test::frameListText("missing.png"));
    for (const char* list : {"absent.plist", "notalist.plist", "noframes.plist", "format3.plist", "notexture.plist"}) {
        // Emptied for each list, so that the name found below was logged by this load.
        LogBuffer::clear();
        cache.addSpriteFramesWithFile(list);
        // The format 3 list and the one without a texture do contain "plain.png", so its absence
        // shows that nothing of them was kept.
        EXPECT_FALSE(cache.hasSpriteFrame("plain.png")) << list;
        EXPECT_TRUE(LogBuffer::contains(list)) << list;
    }
}

}  // namespace
}  // namespace ink
