#pragma once
// The moving part of a VmTableView: it holds the cells one under the other, follows a finger
// up and down, coasts after a flick (a tenth slower every frame) and stops hard at both ends.
// A release inside the view clicks the cell under the finger, unless the finger dragged.

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

class VmTableViewInnerLayer : public ink::Layer {
public:
    // Faster releases (points per move) coast; slower coasting stops.
    static constexpr float kCoastingSpeed = 5;
    static constexpr float kLeastSpeed = 1;
    static constexpr double kFriction = 0.1;
    // A finger that travelled further than this is scrolling, not choosing a cell.
    static constexpr float kDragDistance = 10;

    static VmTableViewInnerLayer* create(const ink::Size& viewSize, const ink::Size& cellSize);
    using Layer::init;
    bool init(const ink::Size& viewSize, const ink::Size& cellSize);

    void addCell(ink::Node* cell);
    bool viewContainsTouch(const ink::Touch* touch) const;
    void checkScrollBoundary();
    void deaccelerateScroll(float dt);
    // Scrolls the least that shows all of `cell` (one of the cells).
    void scrollToShow(const ink::Node* cell);

    void touchesBegan(const ink::TouchSet& touches) override;
    void touchesMoved(const ink::TouchSet& touches) override;
    void touchesEnded(const ink::TouchSet& touches) override;
    void touchesCancelled(const ink::TouchSet& touches) override;

    bool isTouching() const { return touching; }
    float getVelocity() const { return velocity; }
    bool isCoasting() const { return isScheduled(kCoastKey); }
    // The largest scroll offset: 0 when the cells do not fill the view.
    float scrollLimit() const;
    const ink::Size& getViewSize() const { return viewSize; }
    const ink::Size& getCellSize() const { return cellSize; }
    const std::vector<ink::RefPtr<ink::Node>>& getCells() const { return cells; }

private:
    static constexpr const char* kCoastKey = "deaccelerateScroll";

    void scrollBy(float dy);
    // The touch of the set the list follows when it is inside the view; a finger outside it
    // stops the list following.
    const ink::Touch* touchInView(const ink::TouchSet& touches);

    bool touching = false;
    bool dragged = false;
    std::vector<ink::RefPtr<ink::Node>> cells;
    ink::Size viewSize;
    ink::Size cellSize;
    float velocity = 0;
};
