/*
 * Confines a node's subtree to a screen rectangle by bracketing the ordinary visit with a scissor
 * push and pop. The unscaled rectangle is kept beside its scaled copy.
 */
#include "ui/ClipNode.h"

#include "engine/render/Renderer.h"

ClipNode* ClipNode::create() { return ink::createAutoreleased<ClipNode>(); }

void ClipNode::setClippingRegion(const ink::Rect& region) {
    clippingRegion_ = region;
    setContentSize(region.size);
    scaledRegion_ = ink::Rect(region.origin.x * getScaleX(), region.origin.y * getScaleY(),
                              region.size.width * getScaleX(), region.size.height * getScaleY());
}

void ClipNode::setScale(float scale) {
    Node::setScale(scale);
    // Recomputes from the unscaled rectangle, so repeated scale changes do not compound.
    setClippingRegion(clippingRegion_);
}

void ClipNode::visit(ink::Renderer& renderer, const ink::AffineTransform& parentToWorld, float parentOpacity) {
    if (!clipsToBounds_) {
        Node::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    renderer.pushScissor(scaledRegion_);
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popScissor();
}
