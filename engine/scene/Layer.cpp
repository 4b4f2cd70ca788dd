/*
 * Ties a node to touch and Back key input for as long as it is in the running tree. On a layer
 * that is not running the setters only store their value; onEnter registers it with the director
 * from those fields, and onExit removes it. LayerColor adds a filled rectangle whose colour and
 * alpha are kept as the node's own colour and opacity.
 */
#include "engine/scene/Layer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace ink {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

// A layer released while still listening (its owner never took it off the screen) must not
// leave the dispatchers pointing at it.
Layer::~Layer() {
    unregisterTouches();
    Director::shared().removeKeypadDelegate(this);
}

// The size is read once, so a later change of design size does not reach this layer. Its position
// places the corner, yet scaling pivots on the centre: a 480 by 320 layer at (0, 0) scaled by 2
// spans (-240, -160) to (720, 480).
bool Layer::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
    return true;
}

void Layer::registerTouches() {
    TouchDispatcher& dispatcher = Director::shared().getTouchDispatcher();
    if (touchMode_ == TouchMode::AllAtOnce) dispatcher.addMultiTouchDelegate(this, touchPriority_);
    else dispatcher.addSingleTouchDelegate(this, touchPriority_, swallows_);
}

// Removes the layer in both roles, whichever mode it registered under, so callers need not track
// the mode.
void Layer::unregisterTouches() {
    Director::shared().getTouchDispatcher().removeDelegate(static_cast<MultiTouchDelegate*>(this));
    Director::shared().getTouchDispatcher().removeDelegate(static_cast<SingleTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) registerTouches();
    else unregisterTouches();
}

// Changing how the layer listens re-registers it, so the dispatcher never holds a stale entry.
void Layer::setTouchMode(TouchMode mode) {
    if (touchEnabled_ && isRunning()) unregisterTouches();
    touchMode_ = mode;
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::setTouchPriority(int priority) {
    if (touchEnabled_ && isRunning()) unregisterTouches();
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (touchEnabled_ && isRunning()) unregisterTouches();
    swallows_ = swallows;
    if (touchEnabled_ && isRunning()) registerTouches();
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) Director::shared().addKeypadDelegate(this);
    else Director::shared().removeKeypadDelegate(this);
}

void Layer::onEnter() {
    // Registers directly, since isRunning() stays false until Node::onEnter. That call also enters
    // the children, so a parent layer registers ahead of them.
    if (touchEnabled_) registerTouches();
    if (keypadEnabled_) Director::shared().addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouches();
    if (keypadEnabled_) Director::shared().removeKeypadDelegate(this);
    Node::onExit();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = Director::shared().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleased<LayerColor>(color, width, height);
}

bool LayerColor::init(const Color4B& color, float width, float height) {
    // Layer::init sets the full design size, so the requested size has to come after it. Alpha
    // goes into the node's opacity, which children inherit.
    Layer::init();
    setContentSize({width, height});
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    const Size s = getContentSize();
    // The opacity passed in already combines the colour's alpha with the parents' share. Adding
    // 0.5 rounds to nearest, so 0.5 becomes 128.
    const Color4B c{getColor().r, getColor().g, getColor().b,
                    static_cast<unsigned char>(opacity * 255.0f + 0.5f)};
    const Vertex corners[4] = {{toWorld.apply(Vec2(0, 0)), c, {}},
                               {toWorld.apply(Vec2(s.width, 0)), c, {}},
                               {toWorld.apply(Vec2(0, s.height)), c, {}},
                               {toWorld.apply(Vec2(s.width, s.height)), c, {}}};
    renderer.addQuad(nullptr, corners, BlendFunc::alpha());
}

}  // namespace ink
