/*
 * Feeds touch events straight into the dispatcher and records what two kinds of layer receive:
 * whole sets for SetLayer, single touches for LeftHalfClaimer. One dispatch call stands for one
 * frame of input. The claimer is asked before the multi-touch layers, and a touch it claims and
 * swallows does not reach them. The onBegan hooks let a test add or remove layers in the middle of
 * a dispatch, where the list of listeners changes under the dispatcher.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace ink;

namespace {

// A touch copied by value at delivery, so the record keeps the places of that call even when the
// Touch moves on.
struct Seen {
    int id;
    Vec2 previous, location;
    bool operator==(const Seen&) const = default;
};
using Delivery = std::vector<Seen>;

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Seen.
// It makes a failed comparison show ids and coordinates instead of raw bytes.
void PrintTo(const Seen& s, std::ostream* out) {
    *out << "touch " << s.id << " from (" << s.previous.x << ", " << s.previous.y << ") to (" << s.location.x << ", "
         << s.location.y << ")";
}

Delivery seen(const TouchSet& touches) {
    Delivery out;
    for (const Touch* t : touches) out.push_back({t->getID(), t->getPreviousLocation(), t->getLocation()});
    return out;
}

// A multi-touch layer keeping every set it was given, one entry per call.
class SetLayer : public Layer {
public:
    static SetLayer* create() { return createAutoreleased<SetLayer>(); }
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        return true;
    }
    // The set is recorded before the hook runs, because the hook may remove the layer and nothing
    // should be left to do after it.
    void touchesBegan(const TouchSet& touches) override { began.push_back(seen(touches)); onBegan(); }
    void touchesMoved(const TouchSet& touches) override { moved.push_back(seen(touches)); }
    void touchesEnded(const TouchSet& touches) override { ended.push_back(seen(touches)); }

    std::vector<Delivery> began, moved, ended;
    // An empty lambda rather than an empty function, since calling an empty std::function throws.
    std::function<void()> onBegan = [] {};
};

// Claims the touches that begin in the left half of the screen.
class LeftHalfClaimer : public Layer {
public:
    static LeftHalfClaimer* create() { return createAutoreleased<LeftHalfClaimer>(); }
    // Mode, priority and swallowing are settled before touches are switched on, so the layer
    // starts listening with its final settings.
    bool init() override {
        Layer::init();
        setTouchMode(TouchMode::OneByOne);
        setTouchPriority(0);
        setSwallowsTouches(true);
        setTouchEnabled(true);
        return true;
    }
    // The result decides who owns the touch: true claims it, and its later moves and end come
    // here. The hook runs before the decision, so it also runs for touches that are then declined.
    // At x = 240 exactly the touch is declined.
    bool touchBegan(Touch* touch) override {
        onBegan();
        return touch->getLocation().x < 240;
    }
    void touchMoved(Touch* touch) override { moved.push_back(touch->getID()); }
    void touchEnded(Touch* touch) override { ended.push_back(touch->getID()); }

    std::vector<int> moved, ended;
    std::function<void()> onBegan = [] {};
};

class TouchDispatcherTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Layers hear touches only inside the running scene, so the tests add theirs to this one.
        scene = runScene();
    }
    void dispatch(const std::vector<TouchEvent>& events) { Director::shared().getTouchDispatcher().dispatch(events); }

    Scene* scene = nullptr;
};

TEST_F(TouchDispatcherTest, AMultiTouchLayerGetsEachFramesTouchesAsOneSet) {
    SetLayer* layer = SetLayer::create();
    scene->addChild(layer);

    dispatch({{TouchPhase::Began, 1, {10, 10}}, {TouchPhase::Began, 2, {300, 20}}});
    ASSERT_EQ(layer->began.size(), 1u);
    // A touch that has just begun has no earlier place, so previous equals location.
    EXPECT_EQ(layer->began[0], (Delivery{{1, {10, 10}, {10, 10}}, {2, {300, 20}, {300, 20}}}));

    // Finger 1 reports twice in the frame: the set still holds it once, previous being where
    // it was at the last frame, so a drag loses nothing.
    dispatch({{TouchPhase::Moved, 1, {12, 10}}, {TouchPhase::Moved, 2, {310, 25}}, {TouchPhase::Moved, 1, {15, 10}}});
    ASSERT_EQ(layer->moved.size(), 1u);
    EXPECT_EQ(layer->moved[0], (Delivery{{1, {10, 10}, {15, 10}}, {2, {300, 20}, {310, 25}}}));

    dispatch({{TouchPhase::Ended, 2, {310, 30}}});
    ASSERT_EQ(layer->ended.size(), 1u);
    // Previous is (310, 25), where the last dispatch left finger 2. Finger 1 has not ended and
    // remains the one live touch.
    EXPECT_EQ(layer->ended[0], (Delivery{{2, {310, 25}, {310, 30}}}));
    EXPECT_EQ(Director::shared().getTouchDispatcher().liveTouchCount(), 1u);
}

TEST_F(TouchDispatcherTest, ASingleTouchClaimerSwallowsWhatItClaims) {
    SetLayer* multi = SetLayer::create();
    LeftHalfClaimer* claimer = LeftHalfClaimer::create();
    scene->addChild(multi);
    scene->addChild(claimer);

    dispatch({{TouchPhase::Began, 1, {100, 100}}, {TouchPhase::Began, 2, {400, 100}}});
    dispatch({{TouchPhase::Moved, 1, {110, 100}}, {TouchPhase::Moved, 2, {410, 100}}});
    dispatch({{TouchPhase::Ended, 1, {120, 100}}, {TouchPhase::Ended, 2, {420, 100}}});

    // Touch 1 began at x = 100 and was claimed. Touch 2 began at x = 400 and was declined, so its
    // moves and end are not offered to the claimer again.
    EXPECT_EQ(claimer->moved, std::vector<int>{1});
    EXPECT_EQ(claimer->ended, std::vector<int>{1});
    ASSERT_EQ(multi->began.size(), 1u);
    EXPECT_EQ(multi->began[0], (Delivery{{2, {400, 100}, {400, 100}}}));
    ASSERT_EQ(multi->moved.size(), 1u);
    EXPECT_EQ(multi->moved[0], (Delivery{{2, {400, 100}, {410, 100}}}));
    ASSERT_EQ(multi->ended.size(), 1u);
    EXPECT_EQ(multi->ended[0].size(), 1u);
    // Swallowed touches are counted as live too, and leave the count when they end.
    EXPECT_EQ(Director::shared().getTouchDispatcher().liveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, ADelegateRemovedDuringDispatchHearsNoMore) {
    SetLayer* first = SetLayer::create();
    SetLayer* second = SetLayer::create();
    LeftHalfClaimer* claimer = LeftHalfClaimer::create();
    scene->addChild(first);
    scene->addChild(second);
    scene->addChild(claimer);
    frames(1, 0);  // the scene now holds the only reference to each
    // The claimer takes the multi-touch layer `first` away when asked; `second` removes itself,
    // which also destroys it, while its handler runs.
    claimer->onBegan = [&] { first->removeFromParent(); };
    second->onBegan = [&] { second->removeFromParent(); };
    // Removal from the scene would destroy `first`, yet its records are read afterwards. The
    // release at the end of the test balances this.
    first->retain();

    // x = 400 lies outside the claimer's half, so the touch would go on to both multi-touch
    // layers. By then the claimer's hook has removed `first`, which must be skipped although it
    // was listening when the dispatch began.
    dispatch({{TouchPhase::Began, 1, {400, 100}}});
    EXPECT_TRUE(first->began.empty());
    // Only the claimer is left: both removals took effect although they happened during the
    // dispatch.
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    claimer->removeFromParent();  // during nobody's dispatch now: it is gone as well
    // Touch 2 begins where the claimer would have claimed it, and touch 1 is still live, so a
    // stale listener of either kind would be called here.
    dispatch({{TouchPhase::Began, 2, {100, 100}}, {TouchPhase::Moved, 1, {410, 100}}});
    EXPECT_TRUE(first->began.empty());
    EXPECT_TRUE(first->moved.empty());
    first->release();
}

// A button press that opens a popup: the popup's own claimer arrives while the touch that
// opened it is being dispatched, ahead of the opener in priority.
TEST_F(TouchDispatcherTest, ADelegateAddedDuringDispatchListensFromTheNextTouch) {
    LeftHalfClaimer* opener = LeftHalfClaimer::create();
    scene->addChild(opener);
    LeftHalfClaimer* popup = LeftHalfClaimer::create();
    // Lower numbers are asked first, so -1 puts the popup ahead of the opener's 0.
    popup->setTouchPriority(-1);
    int openerAsked = 0, popupAsked = 0;
    opener->onBegan = [&] {
        ++openerAsked;
        // The check for a parent keeps a second press from adding the popup twice.
        if (!popup->getParent()) scene->addChild(popup);
    };
    popup->onBegan = [&] { ++popupAsked; };

    dispatch({{TouchPhase::Began, 1, {100, 100}}});
    dispatch({{TouchPhase::Ended, 1, {100, 100}}});
    EXPECT_EQ(openerAsked, 1);
    EXPECT_EQ(popupAsked, 0);
    // The opener claimed touch 1 before the popup arrived, so the end still goes to the opener.
    EXPECT_EQ(opener->ended, std::vector<int>{1});

    dispatch({{TouchPhase::Began, 2, {100, 100}}});
    EXPECT_EQ(popupAsked, 1);
    EXPECT_EQ(openerAsked, 1);  // the popup swallowed it
}

TEST_F(TouchDispatcherTest, ALayerListensOnlyWhileItIsInTheRunningScene) {
    SetLayer* layer = SetLayer::create();
    // No layer is in the scene yet, so the start of touch 1 goes unheard.
    dispatch({{TouchPhase::Began, 1, {10, 10}}});
    scene->addChild(layer);
    dispatch({{TouchPhase::Moved, 1, {20, 10}}, {TouchPhase::Began, 2, {30, 30}}});
    layer->setTouchEnabled(false);
    dispatch({{TouchPhase::Began, 3, {40, 40}}});

    // A multi-touch layer hears the moves of touch 1 even though it missed its start. A layer
    // therefore cannot count on having seen a touch begin.
    EXPECT_EQ(layer->moved.size(), 1u);
    ASSERT_EQ(layer->began.size(), 1u);
    // Touch 2 is the only start recorded: touch 1 came before the layer was added and touch 3
    // after its touches were switched off.
    EXPECT_EQ(layer->began[0][0].id, 2);
}

}  // namespace
