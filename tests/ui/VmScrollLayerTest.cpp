// The carousel with three image buttons on the generated resources, fed touches through the
// director's dispatcher frame by frame.

#include "ui/VmScrollLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "base/MemoryHost.h"
#include "support/EngineFixture.h"
#include "support/GeneratedWorld.h"

namespace {

constexpr int kButtons = 3;
constexpr float kY = 160;
// 2/5 of the window, as the character select uses: two spacings stay under a window width.
constexpr float kSpacing = 192;

class VmScrollLayerTest : public EngineFixture {
protected:
    // The handlers are set before the row is centred on button 0, and whatever they report while
    // it settles is cleared, so a test starts with the row at x 0 and both lists empty.
    void SetUp() override {
        EngineFixture::SetUp();
        openGeneratedWorld(host);
        scene = runScene();
        carousel = VmScrollLayer::create();
        carousel->setSpacing(kSpacing);
        for (int i = 0; i < kButtons; ++i) {
            VmScrollLayerButton* button =
                VmScrollLayerButton::create("images/stageSelect/btnStage.png", "images/stageSelect/btnStageLock.png");
            ASSERT_NE(button, nullptr);
            button->setTag(i);
            button->setTargetAction([this](VmScrollLayerButton* sender) { clicks.push_back(sender->getTag()); });
            button->setOnActiveHandler([this](VmScrollLayerButton* sender) { actives.push_back(sender->getTag()); });
            carousel->addButton(button);
        }
        scene->addChild(carousel);
        carousel->setActiveItem(0);
        frames(1);
        actives.clear();
    }
    void TearDown() override {
        // The fixture goes first, while the caches and the host are still in place.
        // closeGeneratedWorld then uninstalls `host`, which has to happen before this object and
        // its members are destroyed.
        EngineFixture::TearDown();
        closeGeneratedWorld();
    }

    void touch(ink::TouchPhase phase, ink::Vec2 at) {
        // A call costs one frame, so a drag takes six and a tap two. Tests that count frames must
        // allow for the frame in which the finger lifts.
        ink::Director::shared().getTouchDispatcher().dispatch({{phase, 1, at}});
        frames(1);
    }
    // Puts a finger down at x, drags it by dx in four moves, lifts it.
    void drag(float x, float dx) {
        touch(ink::TouchPhase::Began, {x, kY});
        // With drag(300, -86) the moves land on 278.5, 257, 235.5 and 214. The finger then lifts
        // at 214 too, so the release adds no distance of its own.
        for (int i = 1; i <= 4; ++i) touch(ink::TouchPhase::Moved, {x + dx * static_cast<float>(i) / 4, kY});
        touch(ink::TouchPhase::Ended, {x + dx, kY});
    }
    void tap(ink::Vec2 at) {
        touch(ink::TouchPhase::Began, at);
        touch(ink::TouchPhase::Ended, at);
    }
    // Frames until a button reports itself active; -1 when none does within `limit`.
    int framesUntilActive(int limit = 200) {
        // The check comes after the frame, so 1 is the least this can count. `actives` must be
        // empty beforehand: a report left from earlier would end the count at once.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (!actives.empty()) return i;
        }
        return -1;
    }
    // The layer x that centres button i.
    static float centring(int i) { return -kSpacing * static_cast<float>(i); }
    VmScrollLayerButton* button(int i) const { return carousel->getButtons()[static_cast<std::size_t>(i)].get(); }
    ink::Vec2 centreOf(int i) const {
        // The box is in the carousel's own coordinates; converting through the carousel is what
        // takes in how far the row has moved.
        const ink::Rect box = button(i)->getBoundingBox();
        return carousel->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    MemoryHost host;
    ink::Scene* scene = nullptr;
    VmScrollLayer* carousel = nullptr;
    std::vector<int> clicks, actives;
};

TEST_F(VmScrollLayerTest, TheCentredButtonIsFullSizeAndItsNeighbourShrunk) {
    EXPECT_FLOAT_EQ(carousel->getPositionX(), 0);
    EXPECT_FLOAT_EQ(button(0)->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(button(1)->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(button(2)->getScale(), 0.5f);
    // Half a spacing is 96 points, so buttons 0 and 1 are equally far from the middle and share
    // the scale halfway between 1 and 0.5.
    carousel->setPosition(-kSpacing / 2, 0);
    frames(1);
    EXPECT_FLOAT_EQ(button(0)->getScale(), 0.75f) << "half a spacing away";
    EXPECT_FLOAT_EQ(button(1)->getScale(), 0.75f);
}

TEST_F(VmScrollLayerTest, AShortDragGlidesBackAndALongOneOnToTheNextButton) {
    // Half a spacing, 96 points, decides: this drag of 86 falls short and returns to button 0,
    // while the one of 106 below passes it and goes on to button 1.
    drag(300, -kSpacing / 2 + 10);
    EXPECT_GT(framesUntilActive(), 0);
    EXPECT_EQ(actives, std::vector<int>{0}) << "the same button, reported again";
    EXPECT_NEAR(carousel->getPositionX(), centring(0), 1e-3);

    actives.clear();
    drag(300, -kSpacing / 2 - 10);
    EXPECT_GT(framesUntilActive(), 0);
    EXPECT_EQ(actives, std::vector<int>{1});
    EXPECT_NEAR(carousel->getPositionX(), centring(1), 1e-3);
}

TEST_F(VmScrollLayerTest, PastTheLastButtonTheRowGlidesBackAtAThousandPointsASecond) {
    carousel->setActiveItem(2);
    actives.clear();
    // The row rests at -384 for button 2 and the finger takes it on to -768, which leaves 384
    // points to glide back.
    drag(400, -2 * kSpacing);
    // 384 points at 1000 a second: 0.384 s, arriving in the 25th frame of 1/64 s, the first
    // being the frame of the release.
    EXPECT_EQ(1 + framesUntilActive(), 25);
    EXPECT_EQ(actives, std::vector<int>{2});
    EXPECT_NEAR(carousel->getPositionX(), centring(2), 1e-3);
}

TEST_F(VmScrollLayerTest, OnlyTheCentredButtonCanBeClicked) {
    tap(centreOf(1));
    EXPECT_TRUE(clicks.empty()) << "a side button";
    EXPECT_TRUE(button(1)->getNormalSprite()->isVisible());

    tap(centreOf(0));
    EXPECT_EQ(clicks, std::vector<int>{0});
    EXPECT_FALSE(button(0)->getNormalSprite()->isVisible());
    EXPECT_TRUE(button(0)->getSelectedSprite()->isVisible());
    // The clicked button keeps showing its selected sprite after the finger is gone; reset brings
    // the normal one back.
    button(0)->reset();
    EXPECT_TRUE(button(0)->getNormalSprite()->isVisible());
    EXPECT_FALSE(button(0)->getSelectedSprite()->isVisible());
}

TEST_F(VmScrollLayerTest, AnEmptyButtonByNameTakesItsPlaceAndItsClicks) {
    std::vector<std::string> clicked;
    VmScrollLayerButton* empty =
        carousel->addButton("more", [&clicked](VmScrollLayerButton* sender) { clicked.push_back(sender->getName()); });
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(carousel->getButtons().size(), static_cast<std::size_t>(kButtons + 1));
    EXPECT_EQ(carousel->getButtons().back().get(), empty);
    EXPECT_FLOAT_EQ(empty->getPositionX(), button(kButtons - 1)->getPositionX() + kSpacing) << "placed after the last";
    EXPECT_EQ(empty->getNormalSprite(), nullptr);

    empty->setContentSize({60, 60});  // what its owner puts in it
    empty->setOnActiveHandler([this](VmScrollLayerButton*) { actives.push_back(kButtons); });
    // Clicks go to the centred button alone, so the new one, index 3, is brought to the middle and
    // given a frame before the tap.
    carousel->setActiveItem(kButtons);
    frames(1);
    tap(carousel->convertToWorldSpace(empty->getPosition()));
    EXPECT_EQ(clicked, std::vector<std::string>{"more"});
    empty->reset();  // nothing to show again, nothing to fail
}

TEST_F(VmScrollLayerTest, ATouchDuringAGlideStopsItWhereItIs) {
    drag(300, -kSpacing / 2 - 10);
    // The glide from -106 to -192 is 86 points, between five and six frames at 1000 points a
    // second. The release's frame and these three make four, so the row is still on its way when
    // the finger lands.
    frames(3);
    const float stopped = carousel->getPositionX();
    touch(ink::TouchPhase::Began, {300, kY});
    frames(10);
    EXPECT_FLOAT_EQ(carousel->getPositionX(), stopped);
    EXPECT_TRUE(actives.empty());
}

TEST_F(VmScrollLayerTest, TheKeysTurnTheRowByOneButtonAndPressTheCentredOne) {
    EXPECT_TRUE(carousel->canTakeFocus());
    EXPECT_FALSE(carousel->steerFocus(ink::FocusDirection::Left)) << "nothing before the first";
    EXPECT_FALSE(carousel->steerFocus(ink::FocusDirection::Up));

    ASSERT_TRUE(carousel->steerFocus(ink::FocusDirection::Right));
    // The focus mark goes ahead to where the button will rest, whole size.
    const ink::Rect frame = carousel->focusFrame();
    // Button 1 was a spacing away and at half scale when the key was pressed, yet the frame is
    // already at the middle of the 480 point window and has the unscaled width.
    EXPECT_FLOAT_EQ(frame.getMidX(), 240);
    EXPECT_FLOAT_EQ(frame.size.width, button(1)->getContentSize().width);
    // One spacing, 0.192 s: the 13th frame.
    EXPECT_EQ(framesUntilActive(), 13);
    EXPECT_EQ(actives, std::vector<int>{1});

    actives.clear();
    ASSERT_TRUE(carousel->steerFocus(ink::FocusDirection::Right));
    EXPECT_GT(framesUntilActive(), 0);
    EXPECT_EQ(actives, std::vector<int>{2});
    EXPECT_FALSE(carousel->steerFocus(ink::FocusDirection::Right)) << "nothing after the last";

    // A press is a touch at the frame's centre.
    tap({carousel->focusFrame().getMidX(), carousel->focusFrame().getMidY()});
    EXPECT_EQ(clicks, std::vector<int>{2});

    carousel->setTouchEnabled(false);
    EXPECT_FALSE(carousel->canTakeFocus()) << "switched off behind a popup";
}

}  // namespace
