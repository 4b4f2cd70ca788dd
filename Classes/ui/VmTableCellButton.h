#pragma once
// A cell of a VmTableView that calls its owner back when it is clicked. The keyboard and the
// gamepad reach it too: focusing a cell scrolls its list until the cell is wholly in view.

#include <functional>

#include "engine/scene/Node.h"
#include "engine/ui/Focusable.h"

class VmTableViewInnerLayer;

class VmTableCellButton : public ink::Node, public ink::Focusable {
public:
    using Selector = std::function<void(ink::Ref* sender)>;

    static VmTableCellButton* create();
    bool init() override;
    // Calls the selector on the target with the cell as the sender; nothing without both.
    virtual void click();

    // The target is not retained: it owns the list the cell is in.
    template <class Target>
    void setTarget(Target* target, void (Target::*selector)(ink::Ref*)) {
        target_ = target;
        selector_ = [target, selector](ink::Ref* sender) { (target->*selector)(sender); };
    }
    ink::Ref* getTarget() const { return target_; }

    bool canTakeFocus() const override;
    ink::Rect focusFrame() const override;
    void focusGained() override;

private:
    VmTableViewInnerLayer* list() const;

    ink::Ref* target_ = nullptr;
    Selector selector_;
};
