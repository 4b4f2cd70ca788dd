/*
 * Makes a list cell clickable and focusable by asking the list it lies in, found as its parent,
 * for the cell size, the touch state and the scrolling. Outside such a list a cell can still be
 * clicked but refuses focus.
 */
#include "ui/VmTableCellButton.h"

#include "ui/VmTableViewInnerLayer.h"

VmTableCellButton* VmTableCellButton::create() { return ink::createAutoreleased<VmTableCellButton>(); }

bool VmTableCellButton::init() {
    if (!Node::init()) return false;
    target_ = nullptr;
    selector_ = nullptr;
    return true;
}

void VmTableCellButton::click() {
    if (target_ && selector_) selector_(this);
}

VmTableViewInnerLayer* VmTableCellButton::list() const { return dynamic_cast<VmTableViewInnerLayer*>(getParent()); }

// Cells scrolled out of sight stay reachable, so moving down from the last visible cell
// brings the next one in.
bool VmTableCellButton::canTakeFocus() const {
    const VmTableViewInnerLayer* layer = list();
    if (!layer || !layer->isTouchEnabled()) return false;
    for (const ink::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

ink::Rect VmTableCellButton::focusFrame() const {
    const VmTableViewInnerLayer* layer = list();
    const ink::Size size = layer ? layer->getCellSize() : getContentSize();
    // A cell's position is its lower left corner, as the list lays it out, so the frame extends up
    // and right from here.
    const ink::Vec2 corner = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    return {corner, size};
}

void VmTableCellButton::focusGained() {
    if (VmTableViewInnerLayer* layer = list()) layer->scrollToShow(this);
}
