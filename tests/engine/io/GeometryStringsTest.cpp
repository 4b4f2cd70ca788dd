/*
 * Checks the text forms of points, sizes and rectangles in both directions: reading good text,
 * reading bad text as zero, and writing values that read back equal.
 */
#include "engine/io/GeometryStrings.h"

#include <gtest/gtest.h>

#include "IoTestHelpers.h"

namespace ink {
namespace {

TEST(GeometryStringsTest, ReadsPointsSizesAndRectangles) {
    EXPECT_EQ(vec2FromString("{3,-4.5}"), Vec2(3, -4.5f));
    EXPECT_EQ(vec2FromString("  { 3 , 4 }  "), Vec2(3, 4));
    EXPECT_EQ(sizeFromString("{64,128}"), Size(64, 128));
    EXPECT_EQ(rectFromString("{{1,2},{30,40}}"), Rect(1, 2, 30, 40));
    EXPECT_EQ(rectFromString("{ { 1 , 2 } , { 30 , 40 } }"), Rect(1, 2, 30, 40));
}

TEST(GeometryStringsTest, BadTextReadsAsZero) {
    const test::QuietLog quiet;
    // The texts go wrong in different ways: too few or too many numbers, no braces, an unclosed
    // brace, something after the end, or a number such as 1e99 that is beyond float's range.
    for (const char* bad : {"", "{}", "{1}", "{1,2,3}", "{a,b}", "1,2", "{1,2", "{1,2}x", "{1e99,2}", "{,}"}) {
        LogBuffer::clear();
        EXPECT_EQ(vec2FromString(bad), Vec2()) << bad;
        EXPECT_EQ(sizeFromString(bad), Size()) << bad;
        EXPECT_TRUE(LogBuffer::contains(std::string("'") + bad + "'")) << bad;
    }
    for (const char* bad : {"{1,2}", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}", "{{1,2},{3,4},{5,6}}"})
        EXPECT_EQ(rectFromString(bad), Rect()) << bad;
}

TEST(GeometryStringsTest, WrittenTextReadsBackExactly) {
    // 1.0f / 3 reads back equal only if enough digits are written; cut to 0.33 it would be another
    // float.
    const Rect rect(0.1f, -2, 1.0f / 3, 1e6f);
    EXPECT_EQ(stringFromRect(Rect(1, 2, 30, 40)), "{{1,2},{30,40}}");
    EXPECT_EQ(rectFromString(stringFromRect(rect)), rect);
    EXPECT_EQ(vec2FromString(stringFromVec2(rect.origin)), rect.origin);
    EXPECT_EQ(sizeFromString(stringFromSize(rect.size)), rect.size);
}

}  // namespace
}  // namespace ink
