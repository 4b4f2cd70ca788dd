// The focus line's shape: distances from a picture's shape, and the gold band with its rims at
// the right distance outside the edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/FocusOutline.h"

namespace {

using ink::FocusOutline;

TEST(FocusOutline, DistancesRunStraightFromTheNearestShapePixel) {
    // A 3 x 3 picture with its middle pixel set, grown by 3 pixels each side: 9 x 9.
    const std::vector<unsigned char> mask = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    const std::vector<float> distance = ink::distancesFromShape(mask, 3, 3, 3);
    ASSERT_EQ(distance.size(), 81u);
    const auto at = [&](int x, int y) { return distance[static_cast<std::size_t>(y * 9 + x)]; };
    const struct {
        int x, y;
        float expected;
    } cases[] = {
        {4, 4, 0},                     // the shape itself
        {5, 4, 1},    {4, 1, 3},       // straight across and up
        {6, 6, std::sqrt(8.0f)},       // on the diagonal
        {0, 0, 4},                     // beyond the margin: margin + 1
        {8, 4, 4},
    };
    for (const auto& c : cases) EXPECT_NEAR(at(c.x, c.y), c.expected, 1e-4f) << c.x << ", " << c.y;
}

TEST(FocusOutline, TheGoldStandsAGapOutsideTheEdgeBetweenDarkRims) {
    constexpr float pixel = 0.5f;
    const auto isGold = [](ink::Color4B c) { return c.a > 200 && c.r > 200 && c.g > 150 && c.b < 110; };
    const auto isRim = [](ink::Color4B c) { return c.a > 100 && c.r < 80 && c.g < 80; };
    EXPECT_EQ(FocusOutline::colourAt(-1, pixel).a, 0) << "inside the shape";
    EXPECT_EQ(FocusOutline::colourAt(0.25f, pixel).a, 0) << "the gap keeps the shape's own rim clear";
    EXPECT_TRUE(isRim(FocusOutline::colourAt(FocusOutline::kGap - FocusOutline::kRimWidth / 2, 0.1f)));
    EXPECT_TRUE(isGold(FocusOutline::colourAt(FocusOutline::kGap + FocusOutline::kLineWidth / 2, pixel)));
    EXPECT_TRUE(isRim(FocusOutline::colourAt(FocusOutline::kGap + FocusOutline::kLineWidth + FocusOutline::kRimWidth / 2, 0.1f)));
    EXPECT_EQ(FocusOutline::colourAt(FocusOutline::reach() + pixel, pixel).a, 0) << "nothing beyond the outer rim";
}

}  // namespace
