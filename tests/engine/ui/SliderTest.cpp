/*
 * Moves a slider from code and by touch, and checks its value, its drawn parts and its callback. A
 * touch's x position along the bar is turned into a value between minimum and maximum. Changes
 * made by touch are reported through the callback, while setValue stays silent. Track, bar and
 * thumb have different colours, so single pixels show how far the bar is filled.
 */
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "engine/render/HeadlessStage.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/UiTestSupport.h"

namespace ink {
namespace {

using test::touch;

// A 100 x 10 point track and bar, a 10 x 10 thumb; placed so the bar runs from x 140 to 240.
class SliderTest : public test::HeadlessStage {
protected:
    static constexpr float kLeft = 140, kY = 160;

    SliderTest() {
        test::writePng(resources / "track.png", 200, 20, test::solid(test::kBlue));
        test::writePng(resources / "bar.png", 200, 20, test::solid(test::kGreen));
        test::writePng(resources / "thumb.png", 20, 20, test::solid(test::kRed));
        slider = Slider::create("track.png", "bar.png", "thumb.png");
        // Anchored at its lower right corner, the slider covers x 140 to 240 and y 155 to 165.
        // Touches give the right values only if this anchor is taken into account.
        slider->setAnchorPoint({1, 0});
        slider->setPosition(kLeft + 100, kY - 5);
        slider->setCallback([this](Ref* sender) {
            senders.push_back(sender);
            // Reading the value inside the callback shows that it is already updated when the
            // report arrives.
            values.push_back(slider->getValue());
        });
        scene->addChild(slider);
        drawFrame();
    }

    test::UiResources resources;
    Slider* slider = nullptr;
    std::vector<Ref*> senders;
    std::vector<float> values;
};

TEST_F(SliderTest, ShowsItsValueWithTheThumbAndTheFilledBar) {
    slider->setValue(0.25f);
    drawFrame();
    // A quarter of 100 points puts the 10 point thumb at 20 to 30, with the filled bar to its left
    // and the bare track to its right.
    EXPECT_TRUE(test::looksLike(colorAt({kLeft + 25, kY}), test::kRed));    // thumb
    EXPECT_TRUE(test::looksLike(colorAt({kLeft + 10, kY}), test::kGreen));  // filled
    EXPECT_TRUE(test::looksLike(colorAt({kLeft + 60, kY}), test::kBlue));   // the bare track
    EXPECT_TRUE(senders.empty());  // set in code: not reported

    // Values beyond the range are clamped, here to the maximum of 1.
    slider->setValue(7);
    EXPECT_EQ(slider->getValue(), 1);
}

TEST_F(SliderTest, DraggingTheThumbChangesTheValueAndReportsEachChange) {
    touch(TouchPhase::Began, {kLeft, kY + 3});  // on the thumb at 0
    // The touch lands where the value already is, so nothing changes and nothing is reported.
    EXPECT_TRUE(senders.empty());
    touch(TouchPhase::Moved, {kLeft + 50, kY + 20});  // the finger may stray off the track
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    touch(TouchPhase::Moved, {kLeft + 400, kY});
    EXPECT_FLOAT_EQ(slider->getValue(), 1);
    // The lift carries a new position as well, and accounts for the third reported value.
    touch(TouchPhase::Ended, {kLeft + 75, kY});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.75f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 0.75f}));
    EXPECT_EQ(senders, (std::vector<Ref*>(3, slider)));
}

TEST_F(SliderTest, ATouchOnTheTrackMovesTheThumbThereWithinTheRange) {
    slider->setMinimumValue(2);
    slider->setMaximumValue(10);
    // Raising the minimum pulls the current value of 0 up to 2.
    EXPECT_EQ(slider->getValue(), 2);
    test::tap({kLeft + 25, kY});
    // A quarter of the way from 2 to 10: 2 + 0.25 x 8 = 4.
    EXPECT_FLOAT_EQ(slider->getValue(), 4);
}

TEST_F(SliderTest, IgnoresTouchesAwayFromItOrWhileDisabledOrDetached) {
    test::tap({kLeft + 50, kY + 30});
    // The thumb at 0 sticks out 5 points past the bar's left end; 20 points is beyond that too.
    test::tap({kLeft - 20, kY});
    slider->setEnabled(false);
    test::tap({kLeft + 50, kY});
    EXPECT_EQ(slider->getValue(), 0);

    slider->setEnabled(true);
    // Without a callback the slider still follows touches; there is just no report.
    slider->setCallback(nullptr);
    test::tap({kLeft + 50, kY});
    EXPECT_FLOAT_EQ(slider->getValue(), 0.5f);
    EXPECT_TRUE(senders.empty());
}

TEST_F(SliderTest, MissingPicturesLeaveAWorkingEmptySlider) {
    Slider* broken = Slider::create("none.png", "bar.png", "thumb.png");
    ASSERT_NE(broken, nullptr);
    EXPECT_TRUE(LogBuffer::contains("none.png"));
    broken->setValue(0.5f);
    EXPECT_EQ(broken->getValue(), 0.5f);
    // A null sprite is refused with a null result, unlike a picture file that cannot be found,
    // which still gives a usable slider.
    EXPECT_EQ(Slider::createWithSprites(nullptr, Sprite::create(), Sprite::create()), nullptr);
}

}  // namespace
}  // namespace ink
