/*
 * Returns the standing choice while there is one, without checking conditions again; otherwise
 * asks the children in order and remembers the leaf in current_.
 */
#include "ai/SelectorBehavior.h"

SelectorBehavior* SelectorBehavior::create() { return ink::createAutoreleased<SelectorBehavior>(); }

Behavior* SelectorBehavior::updateBehavior(float now) {
    if (Behavior* kept = standingChoice(now)) return kept;
    if (!checkConditions()) return nullptr;
    for (const auto& child : children_)
        if (Behavior* leaf = child->updateBehavior(now)) return current_ = leaf;
    return nullptr;
}
