#pragma once
// A clean engine for each test: no scenes, not paused, time scale 1, the 480 x 320 design
// area with no window, and a quiet log (still recorded in the log buffer).

#include <gtest/gtest.h>

namespace ink {
class Scene;
}

class EngineFixture : public ::testing::Test {
protected:
    // A power of two, so sums of frames hit durations exactly.
    static constexpr float kFrame = 1.0f / 64;

    void SetUp() override;
    void TearDown() override;

    // A new scene made the running one (after one frame of no time).
    ink::Scene* runScene();
    void frames(int count, float dt = kFrame);
};
