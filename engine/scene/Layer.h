#pragma once
#include "engine/scene/Node.h"
#include "engine/scene/TouchDispatcher.h"

namespace ink {

// A full-screen node that can listen: to a frame's touches as one set (multi-touch), or to
// single touches it claims (with a priority, swallowing what it claims), and to the Back key.
class Layer : public Node, public MultiTouchDelegate, public SingleTouchDelegate {
public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static Layer* create();
    bool init() override;

    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled);
    void setTouchMode(TouchMode mode);
    void setTouchPriority(int priority);
    // One-by-one mode: whether a claimed touch is hidden from the delegates after this one.
    void setSwallowsTouches(bool swallows);

    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setKeypadEnabled(bool enabled);
    // The device's Back key (Escape or Backspace on the desktop).
    virtual void keyBackClicked() {}

    const Node* listeningNode() const override { return this; }

    void onEnter() override;
    void onExit() override;

protected:
    ~Layer() override;

private:
    void registerTouches();
    void unregisterTouches();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallows_ = true;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    using Layer::init;
    bool init(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;
};

}  // namespace ink
