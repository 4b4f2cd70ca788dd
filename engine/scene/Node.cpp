/*
 * Keeps a tree of nodes, places and draws them, and ties their callbacks and actions to whether
 * they are in the running tree. Children are held sorted by z-order, and drawing relies on that
 * order. Setters only mark the cached transform stale; it is rebuilt when drawing or a space
 * conversion next asks for it. Timed work is held by the director's scheduler and action manager
 * under the node's address: entering resumes it, exiting pauses it, cleanup and destruction remove
 * it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Popup.h"
#include "engine/scene/Scheduler.h"

namespace ink {
namespace {

Scheduler& scheduler() { return Director::shared().getScheduler(); }
ActionManager& actions() { return Director::shared().getActionManager(); }

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node may die without cleanup (its owner released it directly): leave nothing behind
    // that points at it.
    scheduler().unscheduleAll(this);
    actions().removeAllActionsFromTarget(this);
    // A child that someone else also retains outlives this node, so its parent pointer is cleared
    // before the reference is given up.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

bool Node::init() { return true; }

// --- the tree ---

void Node::insertChild(Node* child, int zOrder) {
    // Equal z-orders keep their order of arrival.
    child->zOrder_ = zOrder;
    // The list must stay sorted for this search to work. With z-orders 0, 0, 5, a new 0 goes in at
    // index 2, after its equals and before the 5.
    auto at = std::upper_bound(children_.begin(), children_.end(), zOrder,
                               [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(at, child);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    // A child that already has a parent is ignored without notice: to move a node, remove it from
    // its old parent first.
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // Comes last, so that onEnter finds the child already linked, tagged and in its place.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    children_.erase(it);
    child->parent_ = nullptr;
    // Must be the last step: the tree's reference may be the only one, and then the child is
    // destroyed here.
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any hook runs, so an onExit that looks at or changes this node's
    // children cannot disturb the loop.
    children.swap(children_);
    for (Node* child : children) {
        if (running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    // The parent gives up its reference, so this node may be gone when the call returns; a caller
    // that still needs it must retain it first.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    // The child stays retained and running throughout: no onExit or onEnter is called. It lands
    // after its equals, even when its z-order is unchanged.
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

// --- placement ---

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    // The anchor is a fraction of the size, so a resize shifts the picture: at 0.5, growing from
    // 80 to 100 wide moves the anchor from 40 to 50 points.
    markTransformDirty();
}

void Node::setScaleX(float scale) { scaleX_ = scale; markTransformDirty(); }
void Node::setScaleY(float scale) { scaleY_ = scale; markTransformDirty(); }
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; markTransformDirty(); }
void Node::setScaleWithin(float scale, float width) {
    const float wide = contentSize_.width * scale;
    // A node 200 wide at scale 1.5 would take 300; with a limit of 240 the scale becomes 1.5 * 240
    // / 300 = 1.2.
    setScale(wide > width ? scale * width / wide : scale);
}
void Node::setRotation(float degrees) { rotation_ = degrees; markTransformDirty(); }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; markTransformDirty(); }

// --- space ---

const AffineTransform& Node::nodeToParentTransform() const {
    if (transformDirty_) {
        const Vec2 anchor = getAnchorPointInPoints();
        const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
        const float cosR = std::cos(radians), sinR = std::sin(radians);
        // translate(position) * rotate(clockwise) * scale * translate(-anchor)
        AffineTransform t;
        t.a = cosR * scaleX_;
        t.b = -sinR * scaleX_;
        t.c = sinR * scaleY_;
        t.d = cosR * scaleY_;
        // When the anchor is ignored for position, it is added here and taken off again below, so
        // an unscaled, unrotated node has its corner at the position, yet still turns and scales
        // about its anchor.
        const Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
        // With position x 100, anchor x 20, scale 2 and no rotation, tx is 100 - 40 = 60, which
        // leaves the anchor at 100.
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().after(t);
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(Vec2(), contentSize_));
}

// --- life in the running tree ---

void Node::onEnter() {
    // Set before the loop, so a child added during it enters through addChild; the loop's running_
    // test then keeps it from entering twice.
    running_ = true;
    resumeSchedulerAndActions();
    // By index: an onEnter may add children to its parent.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    // Paused, not removed: a node that enters again carries on where it stopped. Only cleanup
    // drops the work for good.
    pauseSchedulerAndActions();
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// --- time ---

void Node::scheduleUpdate(int priority) {
    // The callback holds a bare pointer to this node, which the destructor's unscheduling keeps
    // from being called late. Work scheduled outside the running tree is resumed by onEnter.
    scheduler().scheduleUpdate(this, priority, !running_, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key,
                    unsigned repeat, float delay) {
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0, key, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }

void Node::unscheduleAllCallbacks() { scheduler().unscheduleAll(this); }

Action* Node::runAction(Action* action) {
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return actions().numberOfRunningActionsInTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!visible_) return;
    const AffineTransform toWorld = parentToWorld.after(nodeToParentTransform());
    // A node at 128 under a parent at 0.5 passes on 0.5 * 128 / 255, about 0.25.
    const float opacity = parentOpacity * static_cast<float>(opacity_) / 255.0f;
    // Drawn ahead of even the children below zero, so the veil never covers part of the popup
    // itself.
    if (popup_ && popup_->dims && topPopup() == this) dimWhatIsBehind(renderer);
    // Children below zero draw behind this node's own picture, the rest in front.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, toWorld, opacity);
    draw(renderer, toWorld, opacity);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, toWorld, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, float) {}

// A veil over the whole window, so the screen under a popup reads as out of play.
void Node::dimWhatIsBehind(Renderer& renderer) {
    constexpr Color4B kVeil{0, 0, 0, 140};
    const Size win = Director::shared().getWinSize();
    // Corners are in design points and skip the node's own transform and opacity, so a popup that
    // is moved, scaled or faded still gets a full veil.
    const Vertex corners[4] = {{{0, 0}, kVeil, {}},
                               {{win.width, 0}, kVeil, {}},
                               {{0, win.height}, kVeil, {}},
                               {{win.width, win.height}, kVeil, {}}};
    renderer.addQuad(nullptr, corners, BlendFunc::alpha());
}

}  // namespace ink
