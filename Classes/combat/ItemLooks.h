#pragma once
// What pickups, props and their effects share in how they show themselves: frames by name and
// the end of a short-lived effect.

#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/sprites/Sprite.h"

// Shows the named frame; false when the frame cache has none (it logs the name).
bool showFrameNamed(ink::Sprite& sprite, const std::string& frameName);

// The named frames in order; a missing one keeps its place as null, so the animation's indices
// still match the names.
std::vector<ink::SpriteFrame*> framesNamed(const std::vector<std::string>& frameNames);

// The last step of an effect's sequence: the node stops and leaves its parent. It captures
// nothing, so the effect may outlive whatever made it.
ink::CallFuncN* removeWhenDone();
