#include "ai/ProbabilitySelectorBehavior.h"

#include <cstdint>

#include "ai/ProbabilityBehavior.h"
#include "engine/core/Random.h"

ProbabilitySelectorBehavior* ProbabilitySelectorBehavior::create() {
    return ink::createAutoreleased<ProbabilitySelectorBehavior>();
}

Behavior* ProbabilitySelectorBehavior::updateBehavior(float now) {
    if (Behavior* kept = standingChoice(now)) return kept;
    // Without weights there is nothing to draw from (and no remainder to take).
    if (!checkConditions() || totalWeight_ <= 0) return nullptr;
    const std::int64_t r = ink::randomU32() % static_cast<std::uint32_t>(totalWeight_);
    for (const auto& child : children_) {
        // Every child came in through addChild, so each is a wrapper.
        const Range slice = static_cast<ProbabilityBehavior*>(child.get())->getChanceRange();
        if (r - slice.location >= slice.length) continue;
        if (Behavior* leaf = child->updateBehavior(now)) return current_ = leaf;
    }
    return nullptr;
}

void ProbabilitySelectorBehavior::addChild(Behavior* child) { addChild(child, 1); }

void ProbabilitySelectorBehavior::addChild(Behavior* child, int weight) {
    // The wrapper passes this node's references on to the child.
    Behavior::addChild(ProbabilityBehavior::create(child, Range{totalWeight_, weight}));
    totalWeight_ += weight;
}
