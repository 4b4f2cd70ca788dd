/*
 * Gives each weak guy its stats, its tree and a tint from a rotation of four turns, the last
 * without a tint.
 */
#include "ai/WeakGuy.h"

#include "ai/WeakGuyBehavior.h"

WeakGuy* WeakGuy::create() { return ink::createAutoreleased<WeakGuy>(); }

namespace {

const std::optional<ink::Color3B> kTints[] = {ink::Color3B{102, 52, 52}, ink::Color3B{52, 52, 102},
                                              ink::Color3B{52, 102, 52}, std::nullopt};
// Shared by every weak guy for the life of the process, never reset.
unsigned nextTint = 0;

}  // namespace

std::optional<ink::Color3B> WeakGuy::takeNextTint() {
    const std::optional<ink::Color3B> tint = kTints[nextTint];
    nextTint = (nextTint + 1) % std::size(kTints);
    return tint;
}

unsigned WeakGuy::getTintTurn() { return nextTint; }

// The remainder keeps the index inside the table: turn 6 becomes 2.
void WeakGuy::setTintTurn(unsigned turn) { nextTint = turn % std::size(kTints); }

bool WeakGuy::init() {
    return initWithStats({"weakGuy_standing0.png", "weakGuyMovements.xml", "weakGuyCombinations.xml", 120, 150, 10, 1.0f,
                          50, false, 0, takeNextTint()});
}

// The tree is given the target and allies held at this moment.
void WeakGuy::initAI() { behavior_ = WeakGuyBehavior::create(this, target_, allies_); }
