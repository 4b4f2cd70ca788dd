/*
 * Shows a door that swings by itself: init builds one opening animation and runs it forwards and
 * backwards without end, so nothing has to update it.
 */
#include "items/Door.h"

#include <cstdio>

#include "engine/actions/CompositeActions.h"
#include "engine/sprites/Animate.h"
#include "combat/ItemLooks.h"

namespace {

std::string doorFrame(int index) {
    char name[32];
    std::snprintf(name, sizeof name, Door::kFramePattern, index);
    return name;
}

}  // namespace

Door* Door::create() { return ink::createAutoreleased<Door>(); }

bool Door::init() {
    if (!GameObject::init() || !showFrameNamed(*this, doorFrame(1))) return false;
    setAnchorPoint({0, 0});
    std::vector<std::string> names;
    for (int i = 0; i < kFrameCount; ++i) names.push_back(doorFrame(i));
    auto* open = ink::Animate::create(ink::Animation::create(framesNamed(names), kFrameDelay));
    // Five frames of 0.05 s make 0.25 s each way, so a full swing takes 0.5 s.
    runAction(ink::RepeatForever::create(ink::Sequence::create(open, open->reverse())));
    return true;
}
