/*
 * Lays out and draws LabelBMFont labels with a tiny font whose metrics are known, so glyph
 * positions can be checked exactly. Layout tests read the vertices a label hands to a recording
 * device; the tint test reads pixels of a drawn frame instead. The font file and its page picture
 * are written to the resource folder before each test body runs. Metrics are in pixels and halve
 * on the way to points.
 */
#include "engine/ui/LabelBMFont.h"

#include <gtest/gtest.h>

#include "engine/render/HeadlessStage.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

using test::quadRects;

// Glyphs in pixels (two per point): 'A' 8x12 painted green, 'B' 6x12 painted blue, a space
// with no picture, and a kerning pair A-B of -2 pixels.
constexpr const char* kFont =
    "info face=\"Test\" size=16\n"
    "common lineHeight=16 base=13 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"test.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=12 xoffset=1 yoffset=2 xadvance=10 page=0\n"
    "char id=66 x=8 y=0 width=6 height=12 xoffset=0 yoffset=2 xadvance=8 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// As a member of the derived class, the resource folder is destroyed before the HeadlessStage
// base, so its cache purge and pool drain run while the stage still exists.
class LabelBMFontTest : public test::HeadlessStage {
protected:
    LabelBMFontTest() {
        resources.write("fonts/test.fnt", kFont);
        // The painted areas match the glyph rectangles in kFont: columns 0 to 7 for 'A', 8 to 13
        // for 'B', rows 0 to 11 for both.
        test::writePng(resources / "fonts/test.png", 32, 16, [](int x, int y) {
            if (y >= 12) return test::kClear;
            return x < 8 ? test::kGreen : x < 14 ? test::kBlue : test::kClear;
        });
    }

    test::UiResources resources;
};

TEST_F(LabelBMFontTest, LaysOutLinesWithKerningAndMeasuresThem) {
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/test.fnt");
    // In pixels, A advances 10, kerning takes 2 and B advances 8, giving 16, or 8 points. The
    // height is one lineHeight of 16 pixels, also 8 points.
    ASSERT_TRUE(label->hasFont());
    // A at 0.5 (offset), pen 5, kerning -1: B at 4, pen 8.
    EXPECT_EQ(label->getContentSize(), Size(8, 8));
    // With the anchor in the lower left corner, drawn vertices equal positions inside the label's
    // content.
    label->setAnchorPoint({0, 0});
    const auto rects = quadRects(test::drawnBy(label).allVertices());
    ASSERT_EQ(rects.size(), 2u);
    // The y of 1 comes from the line's bottom: 16 - 2 (yoffset) - 12 (height) = 2 pixels.
    EXPECT_EQ(rects[0], Rect(0.5f, 1, 4, 6));
    EXPECT_EQ(rects[1], Rect(4, 1, 3, 6));

    // The trailing newline opens an empty third line, so the height is 3 x 8 = 24. The first line
    // then starts at 16 and its glyph at 17, the second at 8 and 9.
    label->setString("A\nAB\n");
    EXPECT_EQ(label->getContentSize(), Size(8, 24));
    const auto lines = quadRects(test::drawnBy(label).allVertices());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], Rect(0.5f, 17, 4, 6));  // first line, top of the three
    EXPECT_EQ(lines[1], Rect(0.5f, 9, 4, 6));
}

TEST_F(LabelBMFontTest, AlignsEachLineWithinTheWidest) {
    // Line "A" is 5 points wide and "AB" is 8, which leaves 3 to share out. Centred, the glyph
    // starts at 1.5 + 0.5 = 2; right aligned, at 3 + 0.5 = 3.5. The widest line stays at 0.5 in
    // each case.
    const struct {
        TextAlignment alignment;
        float firstLineLeft;
    } cases[] = {{TextAlignment::Left, 0.5f}, {TextAlignment::Center, 2.0f}, {TextAlignment::Right, 3.5f}};
    for (const auto& c : cases) {
        LabelBMFont* label = LabelBMFont::create("A\nAB", "fonts/test.fnt", c.alignment);
        label->setAnchorPoint({0, 0});
        const auto rects = quadRects(test::drawnBy(label).allVertices());
        ASSERT_EQ(rects.size(), 3u);
        EXPECT_EQ(rects[0].origin.x, c.firstLineLeft) << static_cast<int>(c.alignment);
        EXPECT_EQ(rects[1].origin.x, 0.5f);
    }
}

TEST_F(LabelBMFontTest, SkipsCharactersTheFontLacksAndCountsSpaces) {
    // The escaped bytes are one character in UTF-8, U+00E9. Like '?', it is not in the font and
    // adds neither a glyph nor width.
    LabelBMFont* label = LabelBMFont::create("A?\xC3\xA9 A", "fonts/test.fnt");
    EXPECT_EQ(label->getGlyphCount(), 3u);  // A, space, A
    EXPECT_EQ(label->getContentSize().width, 5 + 3 + 5);
}

TEST_F(LabelBMFontTest, DrawsEachGlyphFromItsPlaceInThePageTintedAndFaded) {
    LabelBMFont* label = LabelBMFont::create("AB", "fonts/test.fnt");
    label->setScale(10);
    label->setPosition(240, 160);
    scene->addChild(label);
    drawFrame();
    // Scaling by 10 makes each glyph tens of points wide, so the sample points at x 2 and 6 lie
    // well inside A and B.
    const Rect box = label->getBoundingBox();  // glyphs: A x 0.5..4.5, B x 4..7 of 8; y 1..7
    const float top = box.getMinY() + 4 * 10;
    EXPECT_TRUE(test::looksLike(colorAt({box.getMinX() + 2 * 10, top}), test::kGreen));
    EXPECT_TRUE(test::looksLike(colorAt({box.getMinX() + 6 * 10, top}), test::kBlue));

    label->setColor({255, 0, 0});
    drawFrame();
    // The tint multiplies channel by channel: pure blue or green times pure red leaves nothing.
    EXPECT_TRUE(test::looksLike(colorAt({box.getMinX() + 6 * 10, top}), test::kBlack));  // blue glyph x red tint
    EXPECT_TRUE(test::looksLike(colorAt({box.getMinX() + 2 * 10, top}), test::kBlack));

    label->setColor({255, 255, 255});
    label->setOpacity(0);
    drawFrame();
    EXPECT_TRUE(test::looksLike(colorAt({box.getMinX() + 2 * 10, top}), test::kBlack));
}

TEST_F(LabelBMFontTest, AMissingOrBrokenFontLogsTheFileAndDrawsNothing) {
    // This description parses, so the failure comes only when its page picture is loaded. The
    // other case names a font file that was never written.
    resources.write("fonts/broken.fnt", "common lineHeight=16 scaleW=32 scaleH=16\npage id=0 file=\"gone.png\"\n");
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {{"fonts/none.fnt", "fonts/none.fnt: bitmap font not found"},
                 {"fonts/broken.fnt", "broken.fnt: its page \"gone.png\" cannot be loaded"}};
    for (const auto& c : cases) {
        LogBuffer::clear();
        LabelBMFont* label = LabelBMFont::create("AB", c.file);
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->hasFont());
        EXPECT_TRUE(LogBuffer::contains(c.logged)) << testing::PrintToString(LogBuffer::lines());
        // Changing the text of a label without a font must leave it empty rather than lay anything
        // out.
        label->setString("BA");
        EXPECT_EQ(label->getContentSize(), Size());
        EXPECT_TRUE(test::drawnBy(label).batches.empty());
    }
}

TEST_F(LabelBMFontTest, ParsesAFontFileOnce) {
    LabelBMFont::create("A", "fonts/test.fnt");
    // If the second create read the file again, this text would make it fail and log. Success
    // shows that the parsed font came from the cache.
    resources.write("fonts/test.fnt", "garbage");
    LabelBMFont* again = LabelBMFont::create("A", "fonts/test.fnt");
    EXPECT_TRUE(again->hasFont());
    EXPECT_TRUE(LogBuffer::lines().empty());
}

}  // namespace
}  // namespace ink
