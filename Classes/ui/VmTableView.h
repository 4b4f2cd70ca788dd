#pragma once
// A vertical list of equal cells that a finger scrolls and taps, clipped to its own rectangle.

#include "engine/scene/Node.h"

class ClipNode;
class VmTableViewInnerLayer;

class VmTableView : public ink::Node {
public:
    static VmTableView* create(const ink::Size& viewSize, const ink::Size& cellSize);
    using Node::init;
    bool init(const ink::Size& viewSize, const ink::Size& cellSize);

    // The clipping rectangle is kept in window points: it moves with the view.
    void setPosition(const ink::Vec2& position) override;
    using Node::setPosition;

    void addCell(ink::Node* cell);
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const;

    ClipNode* getClipNode() const { return clipNode; }
    VmTableViewInnerLayer* getInnerLayer() const { return innerLayer; }

private:
    ClipNode* clipNode = nullptr;               // a child, owned through the tree
    VmTableViewInnerLayer* innerLayer = nullptr;  // a child of clipNode
};
