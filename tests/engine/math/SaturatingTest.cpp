/*
 * Checks that integer addition stops at the type's limits, for int and 64 bits: INT_MAX - 28 plus
 * 100 gives INT_MAX, while INT_MIN plus INT_MAX is exactly -1.
 */
#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

TEST(SaturatingAdd, StopsAtEitherEndInsteadOfWrapping) {
    const struct {
        int a, b, sum;
    } cases[] = {
        {2, 3, 5},           {INT_MAX, 1, INT_MAX},          {INT_MAX - 28, 100, INT_MAX}, {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN}, {INT_MAX, -1, INT_MAX - 1},  {-5, 3, -2},                  {INT_MIN, INT_MAX, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(ink::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(ink::saturatingAdd<std::int64_t>(INT64_MAX, 7), INT64_MAX);
}
