/*
 * Builds a clipping node with the scrolling layer inside it and passes cells and the touch switch
 * on to that layer. The clipping rectangle also decides which touches the layer accepts, so it has
 * to follow the view.
 */
#include "ui/VmTableView.h"

#include "ui/ClipNode.h"
#include "ui/VmTableViewInnerLayer.h"

VmTableView* VmTableView::create(const ink::Size& viewSize, const ink::Size& cellSize) {
    return ink::createAutoreleased<VmTableView>(viewSize, cellSize);
}

bool VmTableView::init(const ink::Size& viewSize, const ink::Size& cellSize) {
    if (!Node::init()) return false;
    setContentSize(viewSize);
    clipNode = ClipNode::create();
    innerLayer = VmTableViewInnerLayer::create(viewSize, cellSize);
    if (!clipNode || !innerLayer) return false;
    clipNode->setClippingRegion(ink::Rect(0, 0, viewSize.width, viewSize.height));
    clipNode->setClipsToBounds(true);
    addChild(clipNode);
    clipNode->addChild(innerLayer);
    innerLayer->setTouchEnabled(true);
    return true;
}

void VmTableView::setPosition(const ink::Vec2& position) {
    // Taken before the setter runs, or the step would be zero. Moving from (0, 0) to (100, 50)
    // shifts the region's origin by (100, 50) too.
    const ink::Vec2 moved = position - getPosition();
    Node::setPosition(position);
    if (!clipNode) return;
    ink::Rect region = clipNode->getClippingRegion();
    region.origin = region.origin + moved;
    clipNode->setClippingRegion(region);
}

void VmTableView::addCell(ink::Node* cell) { innerLayer->addCell(cell); }

void VmTableView::setTouchEnabled(bool enabled) { innerLayer->setTouchEnabled(enabled); }

bool VmTableView::isTouchEnabled() const { return innerLayer->isTouchEnabled(); }
