#include "combat/Range.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(RangeTest, RangesIntersectWhenAnEndOfOneLiesInTheOther) {
    const struct {
        Range a, b;
        bool intersect;
    } cases[] = {
        {{10, 5}, {14, 3}, true},   // 10..14 and 14..16 share 14
        {{10, 5}, {15, 3}, false},  // 10..14 and 15..17 are neighbours
        {{10, 5}, {11, 2}, true},   // inside
        {{11, 2}, {10, 5}, true},   // around
        {{10, 5}, {5, 5}, false},   // 5..9 ends just below
        {{10, 5}, {5, 6}, true},
        {{10, 0}, {9, 1}, true},    // an empty range touches the integer below it
        {{10, 0}, {10, 1}, true},   // ... and its own location
        {{10, 0}, {11, 1}, false},
        {{10, 0}, {10, 0}, false},
        {{INT_MAX - 1, 10}, {INT_MAX, 10}, true},  // no overflow at the top of int
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rangesIntersect(c.a, c.b), c.intersect)
            << c.a.location << "+" << c.a.length << " / " << c.b.location << "+" << c.b.length;
    }
}

}  // namespace
