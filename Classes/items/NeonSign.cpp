/*
 * Shows a two-frame sign that loops one flicker pattern from init on, with no step of its own.
 */
#include "items/NeonSign.h"

#include "engine/actions/CompositeActions.h"
#include "engine/sprites/Animate.h"
#include "combat/ItemLooks.h"

NeonSign* NeonSign::create() { return ink::createAutoreleased<NeonSign>(); }

bool NeonSign::init() {
    if (!GameObject::init() || !showFrameNamed(*this, kOnFrame)) return false;
    setAnchorPoint({0, 0});
    // Mostly lit, with a stutter: on, on, on, off, on, off.
    const auto flicker = framesNamed({kOnFrame, kOnFrame, kOnFrame, kOffFrame, kOnFrame, kOffFrame});
    // Six frames of half a second make each round three seconds.
    runAction(ink::RepeatForever::create(ink::Animate::create(ink::Animation::create(flicker, kFrameDelay))));
    return true;
}
