/*
 * Runs the text and number helpers through tables of inputs, mostly at their edges: empty or null
 * text, trailing characters and values out of range. The cases share no state, so a new one can be
 * added anywhere in its table.
 */
#include "base/StringUtils.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using Pieces = std::vector<std::string>;

// One empty piece at the end is dropped, not all of them: "1,," keeps the piece between its
// commas.
TEST(StringUtilsTest, SplitKeepsInnerEmptyPiecesButNoTrailingOne) {
    const struct {
        const char* text;
        Pieces pieces;
    } cases[] = {
        {"1,,2", {"1", "", "2"}}, {"1,2,", {"1", "2"}}, {"", {}},       {",", {""}},
        {",1", {"", "1"}},        {"120,0", {"120", "0"}}, {"solo", {"solo"}}, {"1,,", {"1", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::split(c.text, ','), c.pieces) << '"' << c.text << '"';
}

// Reading stops at the first character that is no digit, so a carriage return left at a line's end
// does no harm; values beyond int are clamped.
TEST(StringUtilsTest, NumbersReadLikeAtoiWithoutOverflow) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},           {"  -7", -7},         {"+3", 3},          {"12abc", 12},
        {"abc", 0},           {"", 0},              {nullptr, 0},       {"120\r", 120},
        {"99999999999", INT_MAX}, {"-99999999999999999999", INT_MIN}, {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::toInt(c.text), c.value) << (c.text ? c.text : "null");
}

TEST(StringUtilsTest, DecimalsOutsideTheFloatRangeReadAsZero) {
    EXPECT_FLOAT_EQ(StringUtils::toFloat("1.5"), 1.5f);
    EXPECT_FLOAT_EQ(StringUtils::toFloat(" 0.3x"), 0.3f);
    EXPECT_EQ(StringUtils::toFloat("1e999"), 0.0f);
    EXPECT_EQ(StringUtils::toFloat("nan"), 0.0f);
    EXPECT_EQ(StringUtils::toFloat(nullptr), 0.0f);
    // Cuts towards zero, where rounding down would give -3.
    EXPECT_EQ(StringUtils::truncate(-2.9), -2);
    // A plain cast of a double this large to int is undefined in C++, so the helper has to clamp.
    EXPECT_EQ(StringUtils::truncate(1e30), INT_MAX);
    EXPECT_EQ(StringUtils::truncate(-1e30), INT_MIN);
}

// Case matters: "false" and "NO" are false, yet "False" and "no" count as true. Null is false as
// well.
TEST(StringUtilsTest, BooleanTextIsFalseOnlyForTheFourFalseSpellings) {
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile.
    for (const char* text : {static_cast<const char*>(nullptr), "", "0", "false", "NO"})
        EXPECT_FALSE(StringUtils::isTrue(text)) << (text ? text : "null");
    for (const char* text : {"YES", "yes", "no", "1", "true", "False", " "})
        EXPECT_TRUE(StringUtils::isTrue(text)) << text;
    EXPECT_TRUE(StringUtils::isYes("YES"));
    for (const char* text : {static_cast<const char*>(nullptr), "", "yes", "YES ", "1"})
        EXPECT_FALSE(StringUtils::isYes(text)) << (text ? text : "null");
}

}  // namespace
