/*
 * Gives tree nodes their shared plumbing: references pass from parent to child, and conditions
 * gate a node.
 */
#include "ai/Behavior.h"

Behavior* Behavior::updateBehavior(float) { return nullptr; }

bool Behavior::valid(float) const { return false; }

void Behavior::addChild(Behavior* child) {
    // Copied at this moment: a later setReferences() on this node does not reach children already
    // added.
    child->setReferences(owner_, target_, allies_);
    children_.emplace_back(child);
}

void Behavior::setReferences(Character* owner, Character* target, GameObjectList* allies) {
    owner_ = owner;
    target_ = target;
    allies_ = allies;
}

void Behavior::addCondition(BehaviorCondition* condition) { conditions_.emplace_back(condition); }

// A node without conditions passes.
bool Behavior::checkConditions() const {
    for (const auto& condition : conditions_)
        if (!condition->evaluate()) return false;
    return true;
}

Behavior* Behavior::standingChoice(float now) {
    if (current_ && current_->valid(now)) return current_;
    current_ = nullptr;
    return nullptr;
}
