/*
 * Checks a status indicator whose life and experience gauges are each cut to a fraction of their
 * width. The fixture writes solid-colour pictures first, then creates the indicator and places it
 * at (10, 200), so expected clip regions are that position plus each gauge's offset. The tests
 * compare regions, drawn pixels, starting and negative fractions, and a build from an empty
 * folder.
 */
#include "stage/StatusIndicator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/AutoreleasePool.h"

#include "engine/io/IoTestHelpers.h"
#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"

namespace {

// In points; the pictures have two pixels per point.
constexpr float kFrameWidth = 200, kFrameHeight = 50;
constexpr float kGaugeWidth = 100, kGaugeHeight = 10;

class StatusIndicatorTest : public ink::test::HeadlessStage {
protected:
    StatusIndicatorTest() {
        paint("images/gaugeBg.png", kGaugeWidth, kGaugeHeight + 12, ink::test::kBlack);
        paint("images/lifeGauge.png", kGaugeWidth, kGaugeHeight, ink::test::kRed);
        paint("images/expGauge.png", kGaugeWidth, kGaugeHeight, ink::test::kGreen);
        paint("images/lifeGaugeFrame.png", kFrameWidth, kFrameHeight, ink::test::kClear);
        // The pictures must be written before this call, as the tests expect the indicator's size
        // to be the frame picture's.
        indicator = StatusIndicator::create();
        indicator->setPosition(10, 200);
        scene->addChild(indicator);
    }

    void paint(const std::string& name, float w, float h, ink::Color4B colour) const {
        std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
        ink::test::writePng(folder / name, int(w * 2), int(h * 2), ink::test::solid(colour));
    }

    // Samples the middle of the gauge's height: a fraction of 0.25 reads the point (76, 236).
    ink::Color4B lifeAt(float fraction) const { return colorAt({10 + 41 + kGaugeWidth * fraction, 200 + 31 + 5}); }

    ink::test::ResourceFolder folder;
    StatusIndicator* indicator = nullptr;
};

}  // namespace

TEST_F(StatusIndicatorTest, ClipsEachGaugeToItsFractionOnTheScreen) {
    EXPECT_EQ(indicator->getSize(), ink::Size(kFrameWidth, kFrameHeight));
    indicator->update(0.5f, 0.25f);
    const ink::Rect life = indicator->getLifeClip()->getClippingRegion();
    // Half of 100 points leaves a width of 50. The height of 320 is far more than the gauge's 10,
    // so the cut shows in the width alone.
    EXPECT_EQ(life, ink::Rect(10 + 41, 200 + 31, kGaugeWidth / 2, 320));
    const ink::Rect exp = indicator->getExpClip()->getClippingRegion();
    EXPECT_EQ(exp, ink::Rect(10 + 46, 200 + 20, kGaugeWidth / 4, 320));

    drawFrame();
    // At half life the cut falls at x = 101, between the two samples at 76 and 126.
    EXPECT_TRUE(ink::test::near(lifeAt(0.25f), ink::test::kRed));
    EXPECT_FALSE(ink::test::near(lifeAt(0.75f), ink::test::kRed)) << "the spent part of the life gauge is cut away";
}

TEST_F(StatusIndicatorTest, StartsFullOfLifeAndEmptyOfExperienceAndNeverGoesNegative) {
    EXPECT_EQ(indicator->getLifeClip()->getClippingRegion().size.width, kGaugeWidth);
    EXPECT_EQ(indicator->getExpClip()->getClippingRegion().size.width, 0);
    // Unclamped, this fraction would give a width of -30.
    indicator->update(-0.3f, 0);
    EXPECT_EQ(indicator->getLifeClip()->getClippingRegion().size.width, 0);
}

TEST(StatusIndicatorWithoutPictures, StillBuilds) {
    ink::test::ResourceFolder empty;
    ink::test::QuietLog quiet;
    StatusIndicator* indicator = StatusIndicator::create();
    ASSERT_TRUE(indicator);
    indicator->update(0.5f, 0.5f);
    EXPECT_EQ(indicator->getSize(), ink::Size());
    // Releases the autoreleased indicator while the log is still quiet.
    ink::AutoreleasePool::shared().drain();
}
