/*
 * Scrolls by changing its own y: 0 shows the first cells, scrollLimit the last. Touches inside the
 * clipping region move it through scrollBy, which clamps each step; a fast release schedules
 * deaccelerateScroll, which goes on until the speed runs out, an end is hit or a finger takes
 * hold. Velocity is in points per move while dragging and points per step while coasting.
 */
#include "ui/VmTableViewInnerLayer.h"

#include <algorithm>
#include <cmath>

#include "ui/ClipNode.h"
#include "ui/VmTableCellButton.h"

VmTableViewInnerLayer* VmTableViewInnerLayer::create(const ink::Size& viewSize, const ink::Size& cellSize) {
    return ink::createAutoreleased<VmTableViewInnerLayer>(viewSize, cellSize);
}

bool VmTableViewInnerLayer::init(const ink::Size& view, const ink::Size& cell) {
    if (!Layer::init()) return false;
    viewSize = view;
    cellSize = cell;
    setContentSize(view);
    return true;
}

void VmTableViewInnerLayer::addCell(ink::Node* cell) {
    const float row = static_cast<float>(cells.size() + 1);
    // Rows go down from the view's top: with a view 300 high and cells of 100, the first lies at
    // 200 and the fourth at -100, below the view.
    cell->setPosition(0, viewSize.height - cellSize.height * row);
    addChild(cell);
    cells.emplace_back(cell);
}

bool VmTableViewInnerLayer::viewContainsTouch(const ink::Touch* touch) const {
    const auto* clip = dynamic_cast<const ClipNode*>(getParent());
    return clip && clip->getClippingRegion().containsPoint(touch->getLocation());
}

float VmTableViewInnerLayer::scrollLimit() const {
    return std::max(0.0f, static_cast<float>(cells.size()) * cellSize.height - viewSize.height);
}

void VmTableViewInnerLayer::checkScrollBoundary() {
    if (getPositionY() < 0) {
        setPosition(getPositionX(), 0);
        // Clearing the speed is what ends a coast at this edge, on its next step.
        velocity = 0;
    }
    const float limit = scrollLimit();
    if (getPositionY() > limit) {
        setPosition(getPositionX(), limit);
        velocity = 0;
    }
}

void VmTableViewInnerLayer::scrollBy(float dy) {
    setPosition(getPositionX(), getPositionY() + dy);
    checkScrollBoundary();
}

void VmTableViewInnerLayer::deaccelerateScroll(float) {
    if (std::fabs(velocity) < kLeastSpeed || touching) {
        unschedule(kCoastKey);
        return;
    }
    // A release at 10 moves the list 9, then 8.1, and so on until the speed is below 1. The loss
    // is per step, whatever time has passed.
    velocity = static_cast<float>(velocity - velocity * kFriction);
    scrollBy(velocity);
}

void VmTableViewInnerLayer::scrollToShow(const ink::Node* cell) {
    const auto found = std::find_if(cells.begin(), cells.end(), [cell](const auto& held) { return held.get() == cell; });
    if (found == cells.end()) return;
    const float row = static_cast<float>(found - cells.begin());
    // The cell's edges with the current offset, measured from the view's bottom.
    const float offset = getPositionY();
    // With a view of 300, cells of 100 and no offset, the fourth row has its bottom at 300 - 400 =
    // -100, so the list moves up by 100.
    const float bottom = offset + viewSize.height - cellSize.height * (row + 1);
    const float top = bottom + cellSize.height;
    velocity = 0;
    if (bottom < 0) scrollBy(-bottom);
    else if (top > viewSize.height) scrollBy(viewSize.height - top);
}

// Every touch starts and ends with a clean drag mark, wherever it lands or lifts: a drag let
// go outside the view must not turn the next tap into a drag.
void VmTableViewInnerLayer::touchesBegan(const ink::TouchSet& touches) {
    dragged = false;
    if (touches.empty() || !viewContainsTouch(touches.front())) return;
    touching = true;
    velocity = 0;
}

const ink::Touch* VmTableViewInnerLayer::touchInView(const ink::TouchSet& touches) {
    if (touches.empty()) return nullptr;
    if (viewContainsTouch(touches.front())) return touches.front();
    touching = false;
    return nullptr;
}

void VmTableViewInnerLayer::touchesMoved(const ink::TouchSet& touches) {
    const ink::Touch* touch = touchInView(touches);
    if (!touch) return;
    // Also picks up a finger that landed outside the view, or left it and came back.
    touching = true;
    const float dy = touch->getLocation().y - touch->getPreviousLocation().y;
    const ink::Vec2 travelled = touch->getLocation() - touch->getStartLocation();
    // The mark stays even if the finger returns to its start. Offsets of 6 and 8 make exactly 10,
    // which is still a tap.
    if (std::hypot(travelled.x, travelled.y) > kDragDistance) dragged = true;
    velocity = dy;
    scrollBy(dy);
}

void VmTableViewInnerLayer::touchesEnded(const ink::TouchSet& touches) {
    const ink::Touch* touch = touchInView(touches);
    if (!touch) {
        dragged = false;
        return;
    }
    if (!dragged) {
        const ink::Vec2 point = touch->getLocation();
        // Copied: a click may rebuild the screen and with it this list.
        const std::vector<ink::RefPtr<ink::Node>> current = cells;
        for (const auto& cell : current) {
            const ink::Rect box(convertToWorldSpace(cell->getPosition()), cellSize);
            if (!box.containsPoint(point)) continue;
            if (auto* button = dynamic_cast<VmTableCellButton*>(cell.get())) button->click();
            break;
        }
    }
    dragged = false;
    if (std::fabs(velocity) > kCoastingSpeed) {
        // Cleared before scheduling, since a coast stops at its first step while touching is set.
        touching = false;
        schedule([this](float dt) { deaccelerateScroll(dt); }, 0, kCoastKey);
    }
}

void VmTableViewInnerLayer::touchesCancelled(const ink::TouchSet&) {
    touching = false;
    dragged = false;
}
