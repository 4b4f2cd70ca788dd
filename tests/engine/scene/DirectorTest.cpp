/*
 * Checks how the director switches scenes, pauses, and converts window points to design points.
 * Tests ask for a change, step some frames and then look at the result, since a scene switch only
 * takes effect in the next frame. Enter and exit hooks are written to a shared journal, so their
 * order can be compared as a whole. Actions serve as clocks: a node moving 64 points in 1 s covers
 * one point a frame, so its position tells how many frames it was stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

using namespace ink;

namespace {

using Journal = std::vector<std::string>;

// Notes its enter and exit hooks by name.
template <class Base>
class Hooked : public Base {
public:
    static Hooked* create(std::string name, Journal& journal) {
        Hooked* node = createAutoreleased<Hooked>();
        node->name_ = std::move(name);
        node->journal_ = &journal;
        return node;
    }
    // Notes the name before calling the base hook, which goes on to the children. A parent
    // therefore comes before its child in the journal, on exit as well as on enter.
    void onEnter() override {
        journal_->push_back(name_ + " enter");
        Base::onEnter();
    }
    void onExit() override {
        journal_->push_back(name_ + " exit");
        Base::onExit();
    }

private:
    std::string name_;
    Journal* journal_ = nullptr;
};

class DirectorTest : public EngineFixture {
protected:
    // Each scene gets a child so the journal also shows that the hooks reach down the tree.
    Scene* scene(const std::string& name) {
        Scene* s = Hooked<Scene>::create(name, journal);
        s->addChild(Hooked<Node>::create(name + ".child", journal));
        return s;
    }
    Director& director = Director::shared();
    Journal journal;
};

TEST_F(DirectorTest, HooksComeInOrderForRunReplacePushAndPop) {
    Scene* a = scene("a");
    director.runWithScene(a);
    frames(1);
    EXPECT_EQ(journal, (Journal{"a enter", "a.child enter"}));

    journal.clear();
    director.replaceScene(scene("b"));
    EXPECT_EQ(director.getRunningScene(), a);  // the switch waits for the next frame
    frames(1);
    // The old scene has left completely before the new one enters.
    EXPECT_EQ(journal, (Journal{"a exit", "a.child exit", "b enter", "b.child enter"}));

    journal.clear();
    director.pushScene(scene("c"));
    frames(1);
    EXPECT_EQ(journal, (Journal{"b exit", "b.child exit", "c enter", "c.child enter"}));
    // The pushed scene sits on top of b, which stays on the stack; the pop below brings back that
    // same b, with its hooks run again.
    EXPECT_EQ(director.getSceneCount(), 2u);

    journal.clear();
    director.popScene();
    frames(1);
    EXPECT_EQ(journal, (Journal{"c exit", "c.child exit", "b enter", "b.child enter"}));
    EXPECT_EQ(director.getSceneCount(), 1u);
}

TEST_F(DirectorTest, AReplaceThenAPushInOneFrameKeepsBothScenes) {
    director.runWithScene(scene("a"));
    frames(1);
    Scene* b = scene("b");
    Scene* c = scene("c");
    // Both requests are made before any frame runs. The replace puts b in the place of a, then the
    // push sets c on top, leaving b and c. If the second request overwrote the first, the pop
    // would bring back a.
    director.replaceScene(b);
    director.pushScene(c);
    frames(1);
    EXPECT_EQ(director.getRunningScene(), c);
    EXPECT_EQ(director.getSceneCount(), 2u);

    director.popScene();
    frames(1);
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(DirectorTest, ASceneCoveredByAPushWaitsAndOneReplacedStopsForGood) {
    Scene* a = scene("a");
    director.runWithScene(a);
    frames(1);
    a->runAction(MoveBy::create(1, {64, 0}));
    frames(16);
    director.pushScene(scene("b"));
    frames(32);
    // 16 frames moved it 16 points. Had it been stepped under the pushed scene, the 32 frames
    // there would have taken it to 48.
    EXPECT_NEAR(a->getPositionX(), 16, 1e-3);  // frozen under the pushed scene

    director.popScene();
    frames(16);  // the frame that switches back steps too
    EXPECT_NEAR(a->getPositionX(), 32, 1e-3);

    // Once replaced, the scene is no longer held by the director; the retain keeps it alive for
    // the check.
    a->retain();
    director.replaceScene(scene("c"));
    frames(1);
    // The move was only half done at 32 of 64 points, so having no actions left means it was
    // stopped, not that it finished.
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
    a->release();
}

TEST_F(DirectorTest, PauseFreezesStepsAndActionsButTouchesStillArrive) {
    class Listener : public Layer {
    public:
        static Listener* create() { return createAutoreleased<Listener>(); }
        void touchesBegan(const TouchSet& touches) override { began += touches.size(); }
        std::size_t began = 0;
    };
    Scene* s = runScene();
    Listener* layer = Listener::create();
    layer->setTouchEnabled(true);
    s->addChild(layer);
    int steps = 0;
    // An interval of 0 runs the callback once a frame, so the counter equals the number of frames
    // stepped.
    layer->schedule([&](float) { ++steps; }, 0, "step");
    layer->runAction(MoveBy::create(1, {64, 0}));

    director.pause();
    EXPECT_TRUE(director.isPaused());
    frames(32);
    // Sent straight to the dispatcher, while still paused.
    director.getTouchDispatcher().dispatch({{TouchPhase::Began, 1, {10, 10}}});
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(layer->getPositionX(), 0);
    EXPECT_EQ(layer->began, 1u);

    director.resume();
    EXPECT_FALSE(director.isPaused());
    frames(32);
    // Exactly the frames since the resume: those spent paused are not made up for. The move
    // likewise covers half of its 64 points.
    EXPECT_EQ(steps, 32);
    EXPECT_NEAR(layer->getPositionX(), 32, 1e-3);
}

TEST_F(DirectorTest, ANodeAddedDuringOnEnterRunsLikeTheOthers) {
    // Adds one child before its own enter hook runs and one after, and its first child adds a
    // sibling of itself while entering.
    class Builder : public Node {
    public:
        static Builder* create() { return createAutoreleased<Builder>(); }
        void onEnter() override {
            // Added before the base hook, this child enters along with the rest. The one added
            // after it joins a node that is already running, so addChild itself has to make it
            // enter.
            addChild(Node::create(), 1);
            Node::onEnter();
            addChild(Node::create(), -1);
        }
    };
    class Sibling : public Node {
    public:
        static Sibling* create() { return createAutoreleased<Sibling>(); }
        void onEnter() override {
            Node::onEnter();
            // Changes the parent's list of children while the parent is still going through it,
            // which that walk has to withstand. The flag limits this to one extra node.
            if (!addedSibling_) getParent()->addChild(Node::create(), 0);
            addedSibling_ = true;
        }

    private:
        bool addedSibling_ = false;
    };
    Scene* s = Scene::create();
    Builder* builder = Builder::create();
    s->addChild(builder);
    builder->addChild(Sibling::create(), 0);
    director.runWithScene(s);
    frames(1);

    // The sibling added by the test, one child from before the base hook, one from after it, and
    // the one added while entering.
    ASSERT_EQ(builder->getChildrenCount(), 4u);
    for (Node* child : builder->getChildren()) {
        EXPECT_TRUE(child->isRunning());
        // Being marked as running is not enough: only a node whose actions are really stepped gets
        // to 1 in the 16 frames that make up 0.25 s.
        child->runAction(MoveBy::create(0.25f, {1, 0}));
    }
    frames(16);
    for (Node* child : builder->getChildren()) EXPECT_NEAR(child->getPositionX(), 1, 1e-3);
}

TEST_F(DirectorTest, ActionsOfANodeOutsideTheRunningTreeWaitUntilItEnters) {
    Scene* s = runScene();
    Node* node = Node::create();
    // The node has no parent to hold it yet, so the test keeps it alive through the frames below.
    node->retain();
    node->runAction(MoveBy::create(0.25f, {8, 0}));
    // Twice the length of the action. It must neither move nor use up its time, since the full 8
    // points are still expected after entering.
    frames(32);
    EXPECT_EQ(node->getPositionX(), 0);
    s->addChild(node);
    frames(16);
    EXPECT_NEAR(node->getPositionX(), 8, 1e-3);
    node->release();
}

// Window pixels have y down; the design area stretches over the whole window on both axes.
TEST_F(DirectorTest, ViewPointsStretchOntoTheDesignAreaOnBothAxes) {
    director.setFrameSize({960, 480});  // twice as wide, one and a half times as tall
    struct Case {
        Vec2 view, design;
    };
    // x is halved, and y is divided by 1.5 and taken from 320: (480, 120) gives 240 and 320 - 80 =
    // 240, while (96, 360) gives 48 and 320 - 240 = 80. The first two cases are opposite corners.
    for (const Case c : {Case{{0, 0}, {0, 320}}, Case{{960, 480}, {480, 0}}, Case{{480, 120}, {240, 240}},
                         Case{{96, 360}, {48, 80}}}) {
        const Vec2 p = director.convertToGL(c.view);
        EXPECT_NEAR(p.x, c.design.x, 1e-3) << c.view.x << "," << c.view.y;
        EXPECT_NEAR(p.y, c.design.y, 1e-3) << c.view.x << "," << c.view.y;
    }
}

}  // namespace
