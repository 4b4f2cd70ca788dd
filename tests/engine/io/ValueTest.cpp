/*
 * Checks how a Value converts between numbers, text and booleans, and how lookups into nested
 * values behave. The number and bool getters return the caller's fallback when there is nothing to
 * convert. A lookup that finds nothing gives null, so lookups can be chained without a check at
 * each step.
 */
#include "engine/io/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ink {
namespace {

TEST(ValueTest, NumbersConvertFromEveryKind) {
    struct Case {
        Value value;
        int asInt;
        double asDouble;
    };
    // Fractions are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. Text has to be a number as
    // a whole, apart from spaces around it, so 12abc does not give 12. The rows with 42 expect the
    // fallback that the loop passes in.
    const Case cases[] = {
        {Value(12), 12, 12},
        {Value(true), 1, 1},
        {Value(2.9), 2, 2.9},
        {Value(-2.9), -2, -2.9},
        {Value("12"), 12, 12},
        {Value(" -7 "), -7, -7},
        {Value("+3"), 3, 3},
        {Value("12.5"), 12, 12.5},
        {Value("1e3"), 1000, 1000},
        {Value("abc"), 42, 42},
        {Value("12abc"), 42, 42},
        {Value("+-3"), 42, 42},
        {Value(""), 42, 42},
        {Value(), 42, 42},
        {Value(ValueVector{Value(1)}), 42, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.asString());
        EXPECT_EQ(c.value.asInt(42), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(42), c.asDouble);
    }
}

// 2^40 is above the int limit of 2147483647 and gives that limit. Not-a-number has no nearest
// integer, so it takes the fallback. asFloat differs: 1e300 becomes infinity, not the largest
// float.
TEST(ValueTest, OutOfRangeNumbersSaturateInsteadOfOverflowing) {
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value(-1e300).asInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Value(std::int64_t{1} << 40).asInt(), std::numeric_limits<int>::max());
    EXPECT_EQ(Value("9223372036854775807").asInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(std::nan("")).asInt(5), 5);
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
}

TEST(ValueTest, TextReadsAsBoolAsDataFilesWriteIt) {
    // The fallback is the opposite of the expected answer, so it cannot pass for a conversion.
    for (const char* no : {"", "0", "false", "NO"}) EXPECT_FALSE(Value(no).asBool(true)) << no;
    for (const char* yes : {"YES", "true", "1", "x"}) EXPECT_TRUE(Value(yes).asBool(false)) << yes;
    EXPECT_TRUE(Value().asBool(true));
    EXPECT_FALSE(Value(0).asBool(true));
    EXPECT_TRUE(Value(0.5).asBool());
}

TEST(ValueTest, StringsOfNumbersReadBackExactly) {
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(-5).asString(), "-5");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_EQ(Value(ValueMap{}).asString(), "");
    const double awkward = 1.0 / 3.0;
    // Equal only if asString writes enough digits to single out this one double.
    EXPECT_EQ(Value(Value(awkward).asString()).asDouble(), awkward);
}

TEST(ValueTest, LookupsReturnNullForAnythingMissing) {
    const Value root(ValueMap{{"frames", ValueMap{{"a.png", ValueVector{Value(1), Value("two")}}}}});
    EXPECT_EQ(root["frames"]["a.png"][1].asString(), "two");
    EXPECT_EQ(root["frames"]["a.png"].size(), 2u);
    EXPECT_TRUE(root["frames"]["a.png"][2].isNull());
    // The first miss gives null, and looking into null gives null again. An index into a
    // dictionary, as on the next line, is a miss as well.
    EXPECT_TRUE(root["missing"]["deeper"][0].isNull());
    EXPECT_TRUE(root[0].isNull());
    EXPECT_EQ(root.find("missing"), nullptr);
    ASSERT_NE(root.find("frames"), nullptr);
    EXPECT_EQ(root.find("frames")->getType(), Value::Type::Dictionary);
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
}

}  // namespace
}  // namespace ink
