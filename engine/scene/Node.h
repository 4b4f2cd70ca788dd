#pragma once
// The scene graph's element: a child tree ordered by z-order then arrival, a placement in its
// parent, and the hooks that bring it to life while it is in the running tree.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"

namespace ink {

class Action;
class Renderer;

class Node : public Ref {
public:
    static constexpr int kNoTag = -1;

    Node();
    static Node* create();
    virtual bool init();

    // --- the tree ---
    virtual void addChild(Node* child, int zOrder, int tag);
    void addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : kNoTag); }
    void addChild(Node* child) { addChild(child, child ? child->zOrder_ : 0); }
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int zOrder);

    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    int getZOrder() const { return zOrder_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- placement ---
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The uniform scale; meaningful when both axes agree.
    float getScale() const { return scaleX_; }
    void setScaleX(float scale);
    void setScaleY(float scale);
    void setScale(float scale);
    // `scale`, or less where that would make the node wider than `width` points: a long text
    // shrinks rather than leave its place.
    void setScaleWithin(float scale, float width);
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees);
    // Scenes and layers place their bottom-left corner, whatever their anchor.
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);

    // --- look ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    unsigned char getOpacity() const { return opacity_; }
    virtual void setOpacity(unsigned char opacity) { opacity_ = opacity; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    // Mirrors the node's own picture, not its children: a flipped fighter faces left.
    bool isFlipX() const { return flipX_; }
    virtual void setFlipX(bool flip) { flipX_ = flip; }

    // --- space ---
    const AffineTransform& nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToWorldSpace(const Vec2& local) const { return nodeToWorldTransform().apply(local); }
    Vec2 convertToNodeSpace(const Vec2& world) const { return worldToNodeTransform().apply(world); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- life in the running tree ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops this node's actions and callbacks, and its children's.
    virtual void cleanup();

    // --- time ---
    // Calls update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0: every frame), `repeat` extra times after the
    // first (kRepeatForever: forever), first after `delay`. One callback per key.
    static constexpr unsigned kRepeatForever = ~0u;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key,
                  unsigned repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- popups ---
    // While a popup shows (it and its ancestors visible, on the running scene), it owns the
    // player's input: every touch begun goes only to what lies inside it (or is drawn over it,
    // as a stage's pause button over a guide card), the Back key does its
    // `back` (nothing when empty), and the keyboard's focus stays inside it. The screen under it
    // takes nothing. Of several popups shown at once, the one drawn last (on top) rules. A
    // popup that dims darkens everything drawn before it while it is the one on top.
    struct PopupRole {
        std::function<void()> back;
        bool dims = true;
    };
    void setPopup(PopupRole role) { popup_ = std::make_unique<PopupRole>(std::move(role)); }
    void clearPopup() { popup_.reset(); }
    const PopupRole* getPopupRole() const { return popup_.get(); }

    // --- drawing ---
    // Draws this node and its children; `parentToWorld` places the parent, `parentOpacity` is
    // the parent's displayed opacity (0..1), which children inherit.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity);
    // Draws this node's own picture; `toWorld` is its node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity);

protected:
    ~Node() override;

    void markTransformDirty() { transformDirty_ = true; }

private:
    void insertChild(Node* child, int zOrder);
    void dimWhatIsBehind(Renderer& renderer);

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int zOrder_ = 0;
    int tag_ = kNoTag;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    unsigned char opacity_ = 255;
    Color3B color_ = colors::white;
    bool flipX_ = false;

    std::unique_ptr<PopupRole> popup_;

    bool running_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace ink
