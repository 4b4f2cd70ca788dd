/*
 * Forwards updates, validity and references to inner_ without testing it, so wrap must have
 * returned true before a wrapper is used.
 */
#include "ai/WrapperBehavior.h"

Behavior* WrapperBehavior::updateBehavior(float now) { return inner_->updateBehavior(now); }

bool WrapperBehavior::valid(float now) const { return inner_->valid(now); }

void WrapperBehavior::setReferences(Character* owner, Character* target, GameObjectList* allies) {
    Behavior::setReferences(owner, target, allies);
    inner_->setReferences(owner, target, allies);
}

bool WrapperBehavior::wrap(Behavior* inner) {
    inner_ = inner;
    return inner != nullptr;
}
