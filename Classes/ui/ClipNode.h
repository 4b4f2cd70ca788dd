#pragma once
// A node whose children show only inside a rectangle of the screen.

#include "engine/scene/Node.h"

class ClipNode : public ink::Node {
public:
    static ClipNode* create();

    void setClipsToBounds(bool clips) { clipsToBounds_ = clips; }
    bool getClipsToBounds() const { return clipsToBounds_; }

    // `region` in design points on the screen; the node takes its size.
    void setClippingRegion(const ink::Rect& region);
    const ink::Rect& getClippingRegion() const { return clippingRegion_; }
    // The region with x and width scaled by the node's x scale, y and height by its y scale.
    const ink::Rect& getScaledRegion() const { return scaledRegion_; }

    // Hides Node's setter (which is not virtual): call it through a ClipNode.
    void setScale(float scale);

    void visit(ink::Renderer& renderer, const ink::AffineTransform& parentToWorld, float parentOpacity) override;

private:
    bool clipsToBounds_ = false;
    ink::Rect clippingRegion_;
    ink::Rect scaledRegion_;
};
