/*
 * Builds small node trees and checks the order of children, lookup by tag, and where boxes and
 * points land under position, anchor, scale and rotation. The y axis points up and positive
 * rotation is clockwise, so a quarter turn carries a point on the right of the anchor to below it.
 * The geometric tests compare through expectNear, whose tolerance absorbs the float rounding that
 * rotation brings. Points are converted both ways, so an error in either direction shows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "support/EngineFixture.h"

using namespace ink;

namespace {

using NodeTest = EngineFixture;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3);
    EXPECT_NEAR(actual.y, expected.y, 1e-3);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // The order is that of drawing from back to front: b at -1, d at 0, then a before c, which
    // share 1 and keep the order they were added in.
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, d, a, c}));

    parent->reorderChild(b, 1);  // arrives last among its new equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
    parent->removeChild(a);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, c, b}));
}

TEST_F(NodeTest, TagsFindChildren) {
    Node* parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(Node::create(), 0, 5);
    parent->addChild(tagged, 0, 7);
    EXPECT_EQ(parent->getChildByTag(7), tagged);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), nullptr);
    // The child tagged 5 is still there, so the removal took the tagged child alone.
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// A 40 x 20 node; its top-right corner and bounding box under each placement.
TEST_F(NodeTest, BoundingBoxAndSpaceConversionFollowAnchorScaleAndRotation) {
    struct Case {
        const char* name;
        Vec2 anchor, position;
        float scaleX, scaleY, rotation;
        Rect box;
        Vec2 corner;  // (40, 20) in the parent's space
    };
    // "turned and scaled", traced: 40 x 20 doubles to 80 x 40, and the quarter turn about (100,
    // 100) makes it 40 wide and 80 high, hence the origin (80, 60). The corner lies (20, 10) from
    // the anchor, which scales to (40, 20), turns to (20, -40) and lands on (120, 60).
    const Case cases[] = {
        {"plain", {0, 0}, {10, 5}, 1, 1, 0, {10, 5, 40, 20}, {50, 25}},
        {"centred", {0.5f, 0.5f}, {100, 100}, 1, 1, 0, {80, 90, 40, 20}, {120, 110}},
        {"scaled", {0, 0}, {10, 5}, 2, 3, 0, {10, 5, 80, 60}, {90, 65}},
        {"turned a quarter clockwise", {0.5f, 0.5f}, {100, 100}, 1, 1, 90, {90, 80, 20, 40}, {110, 80}},
        {"turned and scaled", {0.5f, 0.5f}, {100, 100}, 2, 2, 90, {80, 60, 40, 80}, {120, 60}},
        {"anchored at the right", {1, 0}, {0, 0}, 1, 1, 180, {0, -20, 40, 20}, {0, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint(c.anchor);
        node->setPosition(c.position);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getBoundingBox(), c.box);
        // The node has no parent, so its world space is the parent space the table is written in.
        expectNear(node->convertToWorldSpace({40, 20}), c.corner);
        expectNear(node->convertToNodeSpace(c.corner), {40, 20});
    }
}

TEST_F(NodeTest, ConversionComposesThePlacementsOfAllAncestors) {
    Node* outer = Node::create();
    outer->setPosition(50, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    // (5, 0) in inner: turned clockwise to (0, -5), moved to (10, -5), doubled and moved.
    expectNear(inner->convertToWorldSpace({5, 0}), {70, 40});
    expectNear(inner->convertToNodeSpace({70, 40}), {5, 0});

    outer->setPosition(0, 0);  // a changed ancestor moves the child with it
    expectNear(inner->convertToWorldSpace({5, 0}), {20, -10});
}

TEST_F(NodeTest, IgnoringTheAnchorForPositionPlacesTheCorner) {
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 20);
    expectNear(node->getBoundingBox(), {-40, -5, 100, 50});
    node->setIgnoreAnchorPointForPosition(true);
    // The box moves by the anchor's place in the content, (50, 25): from (-40, -5) to (10, 20).
    expectNear(node->getBoundingBox(), {10, 20, 100, 50});
    // The anchor still centres scaling.
    node->setScale(2);
    // The fixed point of the scaling is (60, 45), the middle of the unscaled box; half of 200 x
    // 100 away from it is (-40, -5).
    expectNear(node->getBoundingBox(), {-40, -5, 200, 100});

    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    expectNear(layer->getBoundingBox(), {0, 0, 480, 320});
}

}  // namespace
