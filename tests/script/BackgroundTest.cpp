/*
 * Builds stage backgrounds from short XML texts and from a street fixture, then checks the node
 * tree, piece placement, camera limits, scrolling, opacity and the log. The suite writes one
 * sprite sheet to a temporary folder; a test parses its XML into document_ and hands the
 * background element to createWithElement, along with stage_ and makeObject_. The finished groups
 * become children of stage_, so the helpers read results from there or through background_. Sprite
 * frames live in a shared cache that TearDown empties, and the log checks read the equally shared
 * LogBuffer.
 */
#include "script/Background.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/TestPictures.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "support/EngineFixture.h"

using ink::LogBuffer;
using ink::Node;
using ink::Vec2;

namespace {

// These sizes are in points, half the pixel sizes in the sheet: 1024 pixels of road make 512
// points.
constexpr float kRoadWidth = 512;
constexpr float kRoadHeight = 40;
constexpr float kLampWidth = 20;

// Writes one frame record of the sheet's property list, in pixels. The source size equals the
// frame size and the offset is zero, so no trimmed border shifts a sprite and the expected
// positions follow from the sizes alone.
std::string frameEntry(const std::string& name, int x, int y, int wide, int high) {
    const std::string size = std::to_string(wide) + "," + std::to_string(high);
    return "<key>" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(x) + "," +
           std::to_string(y) + "},{" + size + "}}</string><key>offset</key><string>{0,0}</string>" +
           "<key>rotated</key><false/><key>sourceSize</key><string>{" + size + "}</string></dict>";
}

// "images/street": a road tile (512 x 40 points), a skyline (300 x 120) and a lamp (20 x 100),
// at two pixels per point.
void writeStreetSheet(const ink::test::TempFolder& folder) {
    // The frames do not overlap: the road fills rows 0 to 79, the skyline starts below it at row
    // 80, and the lamp stands right of the skyline at x 600.
    folder.write("images/street.plist",
                 R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)" +
                     frameEntry("road.png", 0, 0, 1024, 80) + frameEntry("skyline.png", 0, 80, 600, 240) +
                     frameEntry("lamp.png", 600, 80, 40, 200) +
                     R"(</dict><key>metadata</key><dict><key>format</key><integer>2</integer>)"
                     R"(<key>textureFileName</key><string>street.png</string></dict></dict></plist>)");
    // 320 rows just hold the road's 80 and the skyline's 240. A frame added below them needs a
    // taller picture.
    ink::test::writePng(folder / "images/street.png", 1024, 320, ink::test::solid({90, 90, 100, 255}));
}

// gtest makes a new fixture object for each test, so the layer, the list of classes and the
// background start fresh without a reset. The static folder is what the tests share.
class BackgroundTest : public EngineFixture {
protected:
    // The sheet is written once: encoding it is the slow part of these tests.
    static void SetUpTestSuite() {
        // The folder has to exist before the sheet is written into it, and it stays until the last
        // test of the suite is done.
        folder_ = new ink::test::ResourceFolder;
        writeStreetSheet(*folder_);
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }

    void TearDown() override {
        // The cache outlives a test. Frames left in it would let a later test find road.png or
        // lamp.png although its own background had loaded no sheet.
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        EngineFixture::TearDown();
    }

    // Builds from the "background" element of `document`'s root, under the name "stage.xml".
    Background* build(const tinyxml2::XMLDocument& document) {
        // The document needs a root with a "background" child, because both are dereferenced here
        // without a check.
        const tinyxml2::XMLElement* element = document.RootElement()->FirstChildElement("background");
        // background_ keeps the result alive. The pointer returned to the test is borrowed and
        // must not be used after a second build replaces it.
        background_ = Background::createWithElement(*stage_, *element, "stage.xml", makeObject_);
        return background_.get();
    }

    // Parses into the member document_, so the elements are still there after the call. A second
    // call replaces the document of the first.
    Background* buildFromText(const std::string& text) {
        document_.Parse(text.c_str());
        EXPECT_FALSE(document_.Error()) << text;
        return build(document_);
    }

    Background* buildStreetFixture() {
        EXPECT_EQ(document_.LoadFile(STICKBRAWL_TEST_DATA_DIR "/background/street.xml"), tinyxml2::XML_SUCCESS);
        return build(document_);
    }

    // Looks up a group by z-order and lists its pieces in child order, which the tests index into.
    // A missing group gives an empty list, so a size check fails cleanly instead of reading
    // through null.
    const std::vector<Node*>& piecesOf(int z) const {
        // Static because the function returns a reference, which must stay valid after the call.
        static const std::vector<Node*> none;
        Node* group = background_->findGroupByZOrder(z);
        return group ? group->getChildren() : none;
    }

    // Adds up the direct children of the groups on the layer. It goes through stage_ rather than
    // background_, so groups left by an earlier build on the same layer would be counted as well.
    std::size_t pieceCount() const {
        std::size_t count = 0;
        for (const Node* group : stage_->getChildren()) count += group->getChildrenCount();
        return count;
    }

    static inline ink::test::ResourceFolder* folder_ = nullptr;
    ink::RefPtr<ink::Layer> stage_ = ink::Layer::create();
    // Class names in the order the background asked for them, including names that got no object.
    std::vector<std::string> classesAsked_;
    // A neon sign stands in for the stage's decorations; every other class is unknown.
    Background::ObjectMaker makeObject_ = [this](const std::string& className) -> ink::Sprite* {
        // Recorded before the answer is chosen, so a request for an unknown class shows up too.
        classesAsked_.push_back(className);
        // Null is the answer for an unknown class; the "Ufo" case expects it to be logged and the
        // piece left out. The sign borrows the lamp's frame, so the sheet has to be loaded before
        // an object is asked for.
        return className == "NeonSign" ? ink::Sprite::createWithSpriteFrameName("lamp.png") : nullptr;
    };
    ink::RefPtr<Background> background_;
    tinyxml2::XMLDocument document_;
};

TEST_F(BackgroundTest, BuildsOneGroupPerZOrderOnTheStageLayer) {
    Background* background = buildStreetFixture();

    ASSERT_EQ(stage_->getChildrenCount(), 3u);
    // One row per group of street.xml: z-order, number of pieces with repeats counted one by one,
    // and scroll multiplier. A change to the fixture has to be followed here.
    const struct { int z; std::size_t pieces; float multiplier; } groups[] = {
        {-12, 2, 0.5f}, {-10, 3, 1.0f}, {-9, 4, 1.5f}};
    for (const auto& expected : groups) {
        SCOPED_TRACE(expected.z);
        Node* group = background->findGroupByZOrder(expected.z);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getParent(), stage_.get());
        EXPECT_EQ(group->getZOrder(), expected.z);
        EXPECT_EQ(group->getChildrenCount(), expected.pieces);
        EXPECT_FLOAT_EQ(background->findMetaDataByZOrder(expected.z)->getMultiplier(), expected.multiplier);
    }
    // A lookup for a z-order the file does not use returns null and makes no group, unlike
    // setScrollGroupOpacity further down.
    EXPECT_EQ(background->findGroupByZOrder(0), nullptr);
    EXPECT_EQ(background->getBatchFile(), "images/street");
    // The whole list is compared, so the maker must have been called exactly once. Plain sprites
    // are built without it.
    EXPECT_EQ(classesAsked_, std::vector<std::string>{"NeonSign"});
    // gtest evaluates the streamed message just when the check fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(LogBuffer::lines().empty()) << LogBuffer::lines().front();
}

TEST_F(BackgroundTest, RepeatsLieEndToEndWithoutGaps) {
    buildStreetFixture();

    const std::vector<Node*>& tiles = piecesOf(Background::kStreetZOrder);
    ASSERT_EQ(tiles.size(), 3u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        // Three tiles of 512 points start at 0, 512 and 1024.
        EXPECT_FLOAT_EQ(tiles[i]->getPositionX(), i * kRoadWidth);
        EXPECT_FLOAT_EQ(tiles[i]->getPositionY(), 0);
        EXPECT_FLOAT_EQ(tiles[i]->getScaleX(), 1) << "drawn at the art's own size";
        EXPECT_TRUE(static_cast<ink::Sprite*>(tiles[i])->isPixelAligned());
        if (i > 0) {
            // Compares the drawn edges, scale and anchor included, so it would catch a gap or an
            // overlap that the positions alone do not show.
            EXPECT_FLOAT_EQ(tiles[i]->getBoundingBox().getMinX(), tiles[i - 1]->getBoundingBox().getMaxX());
        }
    }
    // Copies take the anchor and opacity of the piece before them.
    const std::vector<Node*>& skyline = piecesOf(-12);
    // The skyline frame is 600 pixels wide, so its copy sits 300 points along and keeps the height
    // of 60.
    ASSERT_EQ(skyline.size(), 2u);
    EXPECT_EQ(skyline[1]->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(skyline[1]->getOpacity(), 127);
    EXPECT_EQ(skyline[1]->getPosition(), Vec2(300, 60));
}

TEST_F(BackgroundTest, PlacesItemsByTypeThenPositionThenPadding) {
    buildStreetFixture();

    const std::vector<Node*>& lamps = piecesOf(-9);
    ASSERT_EQ(lamps.size(), 4u);
    // A repeat advances by the piece's width plus the padding: 20 + 180 = 200 points from one lamp
    // to the next.
    const float step = kLampWidth + 180;
    // The first three are the repeated row at x 100, 300 and 500. The fourth has a position of its
    // own, off the row's height.
    const Vec2 expected[] = {{100, 40}, {100 + step, 40}, {100 + 2 * step, 40}, {700, 150}};
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(lamps[i]->getPositionX(), expected[i].x);
        EXPECT_FLOAT_EQ(lamps[i]->getPositionY(), expected[i].y);
    }
    // The third lamp is a copy and still has the bottom-centre anchor, while the fourth piece has
    // the corner anchor. One item's anchor does not leak into the next.
    EXPECT_EQ(lamps[2]->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(lamps[3]->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(BackgroundTest, PlacementCarriesOverGroupsAndCentresOnTheWindow) {
    // The order of the items matters: "nextTo" goes by the piece placed last, so the first lamp
    // has to come right after the road, and "center" comes after it.
    buildFromText(R"(<level><background batchFile="images/street">
        <group zOrder="-10" multiplier="1"><item type="sprite" frameName="road.png" position="10,5"/></group>
        <group zOrder="-8" multiplier="1">
          <item type="sprite" frameName="lamp.png" positionType="nextTo"/>
          <item type="sprite" frameName="lamp.png" positionType="center"/>
        </group></background></level>)");

    const std::vector<Node*>& road = piecesOf(Background::kStreetZOrder);
    const std::vector<Node*>& lamps = piecesOf(-8);
    ASSERT_EQ(road.size(), 1u);
    ASSERT_EQ(lamps.size(), 2u);
    // A missing anchor point is the bottom-left corner, not the sprite's centre.
    EXPECT_EQ(road[0]->getAnchorPoint(), Vec2(0, 0));
    // The lamp starts at the road's right edge, 10 + 512 = 522, and takes its height of 5,
    // although the road belongs to the group before.
    EXPECT_FLOAT_EQ(lamps[0]->getPositionX(), 10 + kRoadWidth);
    EXPECT_FLOAT_EQ(lamps[0]->getPositionY(), 5);
    // Half of a 480 by 320 window. It is the lamp's position that lands there; with the default
    // anchor that is its bottom-left corner, not its middle.
    EXPECT_EQ(lamps[1]->getPosition(), Vec2(240, 160));
}

TEST_F(BackgroundTest, ReportsTheStreetAsTheStageAndCameraLimits) {
    Background* background = buildStreetFixture();

    // The last tile's right edge before its seam scale.
    const float streetEnd = 2 * kRoadWidth + kRoadWidth;
    EXPECT_FLOAT_EQ(background->getMinSizeX(), 0);
    // Three tiles of 512 points end at 1536, which is the limit as long as no other has been set.
    EXPECT_FLOAT_EQ(background->getMaxSizeX(), streetEnd);
    // The skyline rises higher, but only the street sizes the stage.
    EXPECT_FLOAT_EQ(background->getMaxSizeY(), kRoadHeight);

    // Limits set by hand take the place of those measured from the street. The height is not
    // affected.
    background->setMinX(200);
    background->setMaxX(900);
    EXPECT_FLOAT_EQ(background->getMinSizeX(), 200);
    EXPECT_FLOAT_EQ(background->getMaxSizeX(), 900);
    EXPECT_FLOAT_EQ(background->getMaxSizeY(), kRoadHeight);

    // Zero takes the limit back and the street's end of 1536 counts again, so 0 cannot serve as a
    // right limit itself.
    background->setMaxX(0);
    EXPECT_FLOAT_EQ(background->getMaxSizeX(), streetEnd);
}

TEST_F(BackgroundTest, EachGroupMovesOnScreenByItsMultiplier) {
    Background* background = buildStreetFixture();

    const struct { int z; float multiplier; } groups[] = {{-12, 0.5f}, {-10, 1.0f}, {-9, 1.5f}};
    float cameraMoved = 0;
    // Steps in both directions and a fraction, so that an error which adds up over several scrolls
    // would show. The total runs through -120, -155.5 and -95.5 to -395.5.
    for (const float dx : {-120.0f, -35.5f, 60.0f, -300.0f}) {
        // As the camera step does it: the stage layer moves, then the background follows.
        stage_->setPosition(stage_->getPositionX() + dx, 0);
        // The groups are children of the layer and have already moved by dx, so scroll adds just
        // the difference, (multiplier - 1) * dx. For z -12 and dx -120 the layer moves -120, the
        // group moves +60 within it, and the screen shows -60.
        background->scroll(dx);
        cameraMoved += dx;
        for (const auto& group : groups) {
            SCOPED_TRACE(testing::Message() << "z " << group.z << " after " << cameraMoved);
            Node* node = background->findGroupByZOrder(group.z);
            // Measured in world space, where the layer's move and the group's own are added
            // together. The group's local x alone would not equal the multiplier times the
            // distance.
            EXPECT_FLOAT_EQ(node->convertToWorldSpace(Vec2()).x, group.multiplier * cameraMoved);
            EXPECT_FLOAT_EQ(node->getPositionY(), 0);
        }
    }
}

TEST_F(BackgroundTest, GroupOpacityReachesPiecesNowAndLater) {
    Background* background = buildStreetFixture();

    // The fraction is dropped, not rounded: 100.9 becomes 100.
    background->setScrollGroupOpacity(100.9f, -9);
    EXPECT_EQ(background->findMetaDataByZOrder(-9)->getOpacity(), 100);
    for (const Node* lamp : piecesOf(-9)) EXPECT_EQ(lamp->getOpacity(), 100);

    ink::Sprite* late = ink::Sprite::createWithSpriteFrameName("lamp.png");
    // The group remembers its opacity and gives it to a piece added afterwards, in place of the
    // one the sprite came with.
    background->addSprite(*late, -9);
    EXPECT_EQ(late->getOpacity(), 100);

    // Values above 255 are held at 255.
    background->setScrollGroupOpacity(300, -9);
    EXPECT_EQ(late->getOpacity(), 255);

    // A group asked for by z-order is made when missing.
    background->setScrollGroupOpacity(50, 3);
    ASSERT_NE(background->findGroupByZOrder(3), nullptr);
    EXPECT_EQ(background->findGroupByZOrder(3)->getParent(), stage_.get());
}

// Every bad piece is logged with the file and line, left out, and the rest is kept.
TEST_F(BackgroundTest, BadInputIsLoggedAndSkipped) {
    // A good group that goes with every case. Its single tile must survive, which shows that a bad
    // piece does not spoil its neighbours.
    const std::string street = R"(<group zOrder="-10" multiplier="1">)"
                               R"(<item type="sprite" frameName="road.png"/></group>)";
    // The logged text is matched as a part of a line. Where pieces is 1 the bad item was dropped
    // and the street's tile is left; where it is 2 one more piece was kept, such as a lamp whose
    // zero repeat counts as one. An empty groups string selects the case that puts an object
    // first.
    const struct {
        const char* name;
        std::string groups;
        const char* logged;
        std::size_t pieces;  // all groups together, the street's tile included
    } cases[] = {
        {"sprite without a frame name", R"(<group zOrder="1" multiplier="1"><item type="sprite"/>)"
                                        R"(<item type="sprite" frameName="lamp.png"/></group>)",
         "stage.xml:2: background: sprite item has no \"frameName\"", 2},
        {"unknown frame", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="moon.png" repeat="4"/></group>)",
         "no sprite frame \"moon.png\"", 1},
        {"unknown class", R"(<group zOrder="1" multiplier="1"><item type="prop" className="Ufo"/></group>)",
         "no object of class \"Ufo\"", 1},
        {"object without a class", R"(<group zOrder="1" multiplier="1"><item type="prop"/></group>)",
         "neither a sprite nor has a \"className\"", 1},
        {"empty group", R"(<group zOrder="1" multiplier="1"/>)", "group 1 has no items", 1},
        {"zero repeat", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" repeat="0"/></group>)",
         "\"repeat\" 0 is not positive", 2},
        {"negative repeat", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" repeat="-3"/></group>)",
         "\"repeat\" -3 is not positive", 2},
        {"repeat that is not a number", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" repeat="lots"/></group>)",
         "\"repeat\" \"lots\" is not an integer", 2},
        {"huge repeat", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" repeat="2000000000"/></group>)",
         "is more than 1000", 1 + Background::kMaxRepeat},
        {"repeat of an object before any sprite", "",
         "nothing to repeat", 2},
        {"bad anchor point", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" anchorPoint="0.5"/></group>)",
         "\"anchorPoint\" \"0.5\" is not a point", 2},
        {"bad position", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" position="1,x"/></group>)",
         "\"position\" \"1,x\" is not a point", 2},
        {"opacity beyond 1", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" opacity="3"/></group>)",
         "outside 0 to 1", 2},
        {"opacity that is not finite", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" opacity="nan"/></group>)",
         "\"opacity\" \"nan\" is not a decimal", 2},
        {"unknown position type", R"(<group zOrder="1" multiplier="1"><item type="sprite" frameName="lamp.png" positionType="above"/></group>)",
         "unknown \"positionType\" \"above\"", 2},
        {"group without a z-order", R"(<group multiplier="1"><item type="sprite" frameName="lamp.png"/></group>)",
         "group has no \"zOrder\"; 0 is used", 2},
        {"group without a multiplier", R"(<group zOrder="1"><item type="sprite" frameName="lamp.png"/></group>)",
         "group 1 has no \"multiplier\"", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message from an earlier case could satisfy a later one.
        LogBuffer::clear();
        // A new layer per case, or the groups of earlier cases would still be counted by
        // pieceCount.
        stage_ = ink::Layer::create();
        // The object case needs its item ahead of every sprite.
        const std::string groups = c.groups.empty()
            ? R"(<group zOrder="1" multiplier="1"><item type="prop" className="NeonSign" repeat="3"/></group>)" + street
            : street + c.groups;
        buildFromText("<level><background batchFile=\"images/street\">\n" + groups + "</background></level>");
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << (LogBuffer::lines().empty() ? "" : LogBuffer::lines().back());
        EXPECT_TRUE(LogBuffer::contains("stage.xml:2: background: "));
        // For the huge repeat this is 1 + 1000: the count is cut to the limit rather than the item
        // refused. The object ahead of the sprites appears once despite its repeat of 3, and makes
        // 2 with the tile.
        EXPECT_EQ(pieceCount(), c.pieces);
        EXPECT_EQ(piecesOf(Background::kStreetZOrder).size(), 1u);
    }
}

TEST_F(BackgroundTest, MissingStreetOrSheetIsLoggedAndLeavesAnEmptyStage) {
    // The background names no sheet, yet the neon sign needs the lamp's frame, so the test loads
    // the sheet itself.
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile("images/street.plist");
    Background* background = buildFromText(R"(<level><background>
        <group zOrder="-3" multiplier="0.2"><item type="prop" className="NeonSign"/></group>
        </background></level>)");

    EXPECT_TRUE(LogBuffer::contains("stage.xml:1: background: no \"batchFile\""));
    EXPECT_TRUE(LogBuffer::contains("no street group (zOrder -10)"));
    EXPECT_EQ(piecesOf(-3).size(), 1u);
    // With no street to measure, both limits are 0, although a group with a piece in it exists.
    EXPECT_FLOAT_EQ(background->getMaxSizeX(), 0);
    EXPECT_FLOAT_EQ(background->getMaxSizeY(), 0);
    background->scroll(-50);
    // (0.2 - 1) * -50 = 40. The layer was not moved here, so the group shows just its own share of
    // the scroll.
    EXPECT_FLOAT_EQ(background->findGroupByZOrder(-3)->getPositionX(), 40);
}

}  // namespace
