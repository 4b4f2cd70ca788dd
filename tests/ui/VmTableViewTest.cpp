/*
 * Drives a scrolling list of button cells with one scripted finger, or with focus calls, and
 * checks its offset, speed and clicks. The fixture puts the view in a running scene and gives the
 * cells tags that `listener` collects on a click. Touches go through the director's dispatcher
 * without running a frame, so a test first reads what the finger alone did and then calls frames()
 * to let the list coast. An offset of 0 shows the first row at the top; it grows as the list moves
 * up, as far as the cells' height less the view's.
 */
#include "ui/VmTableView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"
#include "ui/ClipNode.h"
#include "ui/VmTableCellButton.h"
#include "ui/VmTableViewInnerLayer.h"

namespace {

using ink::TouchPhase;
using ink::Vec2;

// A screen that owns cells and hears their clicks.
class Listener : public ink::Ref {
public:
    // The tag is read through Node, so a sender must be one; here the senders are the cells,
    // tagged with their row index.
    void clicked(ink::Ref* sender) { clicks.push_back(static_cast<ink::Node*>(sender)->getTag()); }
    std::vector<int> clicks;
};

// A view of 200 x 100 points at (50, 60) with rows of 40: two and a half rows show.
class VmTableViewTest : public EngineFixture {
protected:
    static constexpr float kRow = 40;
    static inline const ink::Size kView{200, 100};

    void TearDown() override {
        EngineFixture::TearDown();
        // Drained while `listener` still exists, since cells that are let go here have it as their
        // target.
        ink::AutoreleasePool::shared().drain();
    }

    VmTableView* makeView(int cells) {
        ink::Scene* scene = runScene();
        view = VmTableView::create(kView, {190, kRow});
        view->setPosition(50, 60);
        for (int i = 0; i < cells; ++i) {
            VmTableCellButton* cell = VmTableCellButton::create();
            cell->setTag(i);
            cell->setTarget(&listener, &Listener::clicked);
            view->addCell(cell);
        }
        scene->addChild(view);
        frames(1);
        return view;
    }
    VmTableViewInnerLayer* list() const { return view->getInnerLayer(); }
    float offset() const { return list()->getPositionY(); }

    // One finger: down at `from`, through each of `moves` (one frame each), up at the last.
    void drag(Vec2 from, const std::vector<Vec2>& moves) {
        touch(TouchPhase::Began, from);
        for (const Vec2& to : moves) touch(TouchPhase::Moved, to);
        // With no moves the finger lifts where it landed, which makes a tap.
        touch(TouchPhase::Ended, moves.empty() ? from : moves.back());
    }
    void touch(TouchPhase phase, Vec2 at) { ink::Director::shared().getTouchDispatcher().dispatch({{phase, 1, at}}); }
    // Moves of `step` points up, `count` of them, from the view's lower middle.
    static std::vector<Vec2> upward(float step, int count, Vec2 from = {150, 70}) {
        std::vector<Vec2> moves;
        // The points are absolute, not steps: upward(6, 3, {150, 65}) gives y 71, 77 and 83. The
        // starting point is left out, as drag puts the finger down there itself.
        for (int i = 1; i <= count; ++i) moves.push_back(from + Vec2(0, step * static_cast<float>(i)));
        return moves;
    }

    Listener listener;
    VmTableView* view = nullptr;
};

TEST_F(VmTableViewTest, CellsStackFromTheTopAndTheClipFollowsTheView) {
    makeView(4);
    // Row i has its lower edge at 100 - 40 * (i + 1) in the list: 60 for the first and -60 for the
    // fourth, which is out of view until the list moves up.
    EXPECT_EQ(list()->getCells()[0]->getPosition(), Vec2(0, 100 - 40));
    EXPECT_EQ(list()->getCells()[3]->getPosition(), Vec2(0, 100 - 160));
    EXPECT_EQ(view->getClipNode()->getClippingRegion(), ink::Rect(50, 60, 200, 100));
    view->setPosition(80, 20);
    EXPECT_EQ(view->getClipNode()->getClippingRegion(), ink::Rect(80, 20, 200, 100));
}

TEST_F(VmTableViewTest, AListThatFitsTheViewDoesNotMove) {
    makeView(2);
    // Two rows make 80 points, less than the view's 100; the limit stays at 0 rather than going to
    // -20.
    EXPECT_EQ(list()->scrollLimit(), 0);
    drag({150, 70}, upward(20, 3));
    EXPECT_EQ(offset(), 0);
    frames(20);
    EXPECT_EQ(offset(), 0);
    EXPECT_FALSE(list()->isCoasting());
}

TEST_F(VmTableViewTest, AFlickCoastsATenthSlowerEachFrameAndStopsHardAtTheEnd) {
    makeView(6);  // 240 points of cells: the limit is 140
    drag({150, 65}, upward(6, 3, {150, 65}));
    EXPECT_EQ(offset(), 18);
    ASSERT_TRUE(list()->isCoasting());
    float speed = 6;
    for (int i = 0; i < 3; ++i) {
        const float before = offset();
        frames(1);
        // Slowing comes before moving: 6 becomes 5.4 and the list goes from 18 to 23.4, then 4.86
        // takes it to 28.26.
        speed = static_cast<float>(speed - speed * 0.1);
        EXPECT_FLOAT_EQ(list()->getVelocity(), speed);
        EXPECT_FLOAT_EQ(offset(), before + speed);
    }
    // From speed 6 the steps 5.4, 4.86 and so on add up to no more than 54, so the list cannot get
    // beyond 72.
    frames(200);
    EXPECT_FALSE(list()->isCoasting());
    EXPECT_LT(offset(), 140) << "a short flick dies out before the end";

    // The finger lifts at y 151, still inside the view, with a speed of 30. Its 90 points and the
    // coasting after them are far more than what is left to 140.
    drag({150, 61}, upward(30, 3, {150, 61}));  // hard enough to reach the end
    frames(200);
    EXPECT_EQ(offset(), 140);
    EXPECT_EQ(list()->getVelocity(), 0);
    EXPECT_FALSE(list()->isCoasting());

    // The last point, 61, is just inside the view's lower edge at 60, for a release outside starts
    // no coasting. The finger brings the offset from 140 down to 51, and the speed of 29 would
    // carry it far past 0.
    drag({150, 150}, {{150, 120}, {150, 90}, {150, 60 + 1}});  // and back down past the top
    frames(200);
    EXPECT_EQ(offset(), 0);
    EXPECT_EQ(list()->getVelocity(), 0);
}

TEST_F(VmTableViewTest, AFingerStopsTheCoasting) {
    makeView(12);
    // Twelve rows give a limit of 380 and the list is near 94 when the finger lands, so it is the
    // touch that stops it and not the end.
    drag({150, 61}, upward(20, 3, {150, 61}));
    frames(2);
    ASSERT_TRUE(list()->isCoasting());
    touch(TouchPhase::Began, {150, 100});
    const float held = offset();
    frames(5);
    EXPECT_EQ(offset(), held);
    EXPECT_FALSE(list()->isCoasting());
    touch(TouchPhase::Ended, {150, 100});
}

TEST_F(VmTableViewTest, AFingerFromOutsideScrollsFromItsFirstMoveInside) {
    makeView(6);
    touch(TouchPhase::Began, {150, 20});  // below the view
    touch(TouchPhase::Moved, {150, 50});  // still outside
    EXPECT_EQ(offset(), 0);
    // The 20 points count from the last move outside, at y 50, and not from the touch at 20, so
    // the list does not jump by 50.
    touch(TouchPhase::Moved, {150, 70});  // inside: 20 up
    EXPECT_EQ(offset(), 20);
    touch(TouchPhase::Moved, {150, 75});
    EXPECT_EQ(offset(), 25);
    touch(TouchPhase::Ended, {150, 75});
}

TEST_F(VmTableViewTest, AReleaseInsideClicksTheCellUnderItAndOutsideNothing) {
    makeView(6);
    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Ended, {100, 100});  // the second row stands from 80 to 120
    EXPECT_EQ(listener.clicks, std::vector<int>{1});

    touch(TouchPhase::Began, {100, 100});
    touch(TouchPhase::Moved, {100, 95});
    touch(TouchPhase::Moved, {100, 40});   // leaves the view fast
    touch(TouchPhase::Ended, {100, 40});
    EXPECT_EQ(listener.clicks, std::vector<int>{1}) << "a release outside clicks nothing";
    EXPECT_FALSE(list()->isCoasting()) << "and starts no coasting";

    listener.clicks.clear();
    drag({100, 70}, upward(6, 4, {100, 70}));  // a drag is a scroll, not a choice
    EXPECT_TRUE(listener.clicks.empty());
}

TEST_F(VmTableViewTest, ADragReleasedOutsideTheViewLeavesTheNextTapAChoice) {
    makeView(6);
    // Out over the top slowly, down in a flick, out to the right, in from the left and out.
    const std::vector<std::vector<Vec2>> ways = {{{100, 100}, {100, 130}, {100, 170}},
                                                 {{100, 100}, {100, 60}, {100, 10}},
                                                 {{150, 120}, {220, 120}, {300, 120}},
                                                 {{20, 100}, {100, 100}, {100, 130}, {20, 130}}};
    for (std::size_t way = 0; way < ways.size(); ++way) {
        listener.clicks.clear();
        const std::vector<Vec2>& path = ways[way];
        // The first point is the touch and the rest are moves, so a path needs at least two. The
        // finger lifts at the last one, which lies outside the view in all four.
        drag(path.front(), {path.begin() + 1, path.end()});
        frames(60);  // any coasting has ended
        // The ways may leave the list at different offsets; back at 0 the top row stands from y
        // 120 to 160 for the tap below.
        list()->setPosition(0, 0);
        // A tap on the top row at the view's edge: the finger lands a hair outside, lifts inside.
        touch(TouchPhase::Began, {100, 161});
        touch(TouchPhase::Ended, {100, 158});
        EXPECT_EQ(listener.clicks, std::vector<int>{0}) << "way " << way;
    }
}

TEST_F(VmTableViewTest, FocusScrollsTheFocusedCellWhollyIntoView) {
    makeView(6);
    auto* last = static_cast<VmTableCellButton*>(list()->getCells()[5].get());
    auto* third = static_cast<VmTableCellButton*>(list()->getCells()[2].get());
    EXPECT_TRUE(last->canTakeFocus()) << "cells out of sight stay reachable";
    // The third row's lower edge is at -20 in the list, so an offset of 20 shows it whole; the
    // last row, at -140, needs 140.
    third->focusGained();
    EXPECT_EQ(offset(), 20) << "the third row's bottom comes up to the view's bottom";
    EXPECT_EQ(third->focusFrame(), ink::Rect(50, 60, 190, 40));
    last->focusGained();
    EXPECT_EQ(offset(), 140);
    auto* first = static_cast<VmTableCellButton*>(list()->getCells()[0].get());
    first->focusGained();
    EXPECT_EQ(offset(), 0) << "the first row's top goes down to the view's top";
    EXPECT_EQ(first->focusFrame(), ink::Rect(50, 120, 190, 40));
    third->focusGained();
    EXPECT_EQ(offset(), 20);
    // At offset 20 the second row stands from 40 to 80 in the view, wholly inside its 0 to 100.
    static_cast<VmTableCellButton*>(list()->getCells()[1].get())->focusGained();
    EXPECT_EQ(offset(), 20) << "a cell already in view moves nothing";

    view->setTouchEnabled(false);
    EXPECT_FALSE(first->canTakeFocus()) << "a list behind a popup";
    // Touch is switched on again first, so that being hidden is the one reason left for refusing
    // the focus.
    view->setTouchEnabled(true);
    view->setVisible(false);
    EXPECT_FALSE(first->canTakeFocus());
}

}  // namespace
