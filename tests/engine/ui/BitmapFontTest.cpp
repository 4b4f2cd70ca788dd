/*
 * Runs font descriptions held in string literals through parseBitmapFont and checks what comes
 * out: metrics, glyphs by code point, kerning by ordered pair, or an empty result with a logged
 * reason. The name passed as second argument serves as the prefix of those messages. Messages go
 * to the shared LogBuffer, which the fixture empties before each test so that checks on its
 * contents see only that test's lines.
 */
#include "engine/ui/BitmapFont.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace ink {
namespace {

class BitmapFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::setEchoToStderr(false);
        LogBuffer::clear();
    }
    void TearDown() override { LogBuffer::setEchoToStderr(true); }
};

TEST_F(BitmapFontTest, ReadsMetricsGlyphsAndKerning) {
    // The text has CRLF line ends, columns padded with several spaces, and quoted values
    // containing a space, so the parser must cope with all three to yield these numbers.
    const auto font = parseBitmapFont(
        "info face=\"Impact Bold\" size=32 bold=1 padding=0,0,0,0 spacing=1,1\r\n"
        "common lineHeight=36 base=29 scaleW=256 scaleH=128 pages=1 packed=0\r\n"
        "page id=0 file=\"impact 16.png\"\r\n"
        "chars count=2\r\n"
        "char id=65   x=10  y=20  width=18  height=24  xoffset=-1  yoffset=5  xadvance=17  page=0  chnl=15\r\n"
        "char id=233  x=30  y=20  width=16  height=26  xoffset=0   yoffset=3  xadvance=16  page=0  chnl=15\r\n"
        "kernings count=1\r\n"
        "kerning first=65 second=233 amount=-3\r\n",
        "impact.fnt");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->lineHeight, 36);
    EXPECT_EQ(font->pageFile, "impact 16.png");
    EXPECT_EQ(font->pageWidth, 256);
    ASSERT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('A')->rect, Rect(10, 20, 18, 24));
    EXPECT_EQ(font->glyph('A')->xOffset, -1);
    EXPECT_EQ(font->glyph('A')->yOffset, 5);
    EXPECT_EQ(font->glyph('A')->xAdvance, 17);
    // Glyph ids are Unicode code points: 233 in the text is U+00E9.
    EXPECT_NE(font->glyph(U'\u00e9'), nullptr);
    EXPECT_EQ(font->glyph('B'), nullptr);
    EXPECT_EQ(font->kerning('A', U'\u00e9'), -3);
    // Kerning depends on the order of the pair. Only 65 then 233 is listed, so the reverse gives
    // 0.
    EXPECT_EQ(font->kerning(U'\u00e9', 'A'), 0);
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(BitmapFontTest, RejectsBrokenFilesNamingFileLineAndProblem) {
    const std::string common = "common lineHeight=16 scaleW=32 scaleH=32\n";
    const std::string page = "page id=0 file=\"f.png\"\n";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", "f.fnt: no \"common\" line"},
        {common, "f.fnt: no \"page\" line with a file"},
        {"common lineHeight=0 scaleW=32 scaleH=32\n" + page, "f.fnt:1: bad lineHeight \"0\""},
        {common + "page id=0\n", "f.fnt:2: \"page\" without a file"},
        {common + page + "char id=65 x=abc y=0 width=4 height=4 xadvance=4\n", "f.fnt:3: bad x \"abc\""},
        {common + page + "char id=65 x=0 y=0 width=4 xadvance=4\n", "f.fnt:3: \"char\" without \"height\""},
        {common + page + "char id=65 x=30 y=0 width=4 height=4 xadvance=4\n", "f.fnt:3: glyph 65 lies outside the page"},
        {common + page + "char id=99999999 x=0 y=0 width=4 height=4 xadvance=4\n", "f.fnt:3: bad id"},
        {common + page + "kerning first=65 second=66\n", "f.fnt:3: \"kerning\" without \"amount\""},
    };
    for (const auto& c : cases) {
        // Without this, a message left by an earlier case could satisfy the check.
        LogBuffer::clear();
        EXPECT_FALSE(parseBitmapFont(c.text, "f.fnt").has_value()) << c.text;
        EXPECT_TRUE(LogBuffer::contains(c.expected)) << c.text << " -> " << testing::PrintToString(LogBuffer::lines());
    }
}

TEST_F(BitmapFontTest, SkipsGlyphsOfFurtherPagesAndUnknownLines) {
    // Both glyphs are well formed, so page=1 alone is what drops 'B'.
    const auto font = parseBitmapFont(
        "common lineHeight=16 scaleW=32 scaleH=32 pages=2\n"
        "page id=0 file=\"a.png\"\npage id=1 file=\"b.png\"\n"
        "something new=1\n"
        "char id=65 x=0 y=0 width=4 height=4 xadvance=4 page=0\n"
        "char id=66 x=0 y=0 width=4 height=4 xadvance=4 page=1\n",
        "f.fnt");
    ASSERT_TRUE(font.has_value());
    EXPECT_EQ(font->pageFile, "a.png");
    EXPECT_NE(font->glyph('A'), nullptr);
    EXPECT_EQ(font->glyph('B'), nullptr);
}

}  // namespace
}  // namespace ink
