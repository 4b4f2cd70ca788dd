#pragma once
// The hero's side of its controls: the presses waiting for it, the buttons held down, and the
// gauge it fills for the special attack. The stage's touch layer implements it; a hero without
// controls (the preview on the upgrade screens) reads no input.

#include <vector>

#include "combat/HUDBufferItem.h"
#include "engine/core/RefPtr.h"

class HeroControls {
public:
    virtual ~HeroControls() = default;

    // Oldest first; the hero takes items from the front and empties it.
    virtual std::vector<ink::RefPtr<HUDBufferItem>>& getBuffer() = 0;
    // The controls' own clock, which stamps every press.
    virtual float getClock() const = 0;
    // Whether the button of `command` is held down.
    virtual bool isHeld(short command) const = 0;
    // Whether the controls are on the screen and taking touches; the hero reads none otherwise.
    virtual bool takesInput() const = 0;
    // The special-attack gauge as it fills, in percent.
    virtual void showRage(float percent) = 0;
};
