#pragma once
// The default keys and pad buttons, in the README's order: the stage's for each player and the
// menus'. The CONTROLS page starts from them; the controls play whatever the player made of them.

#include <vector>

#include "app/ControlBindings.h"

enum class MenuCommand { FocusLeft, FocusRight, FocusUp, FocusDown, Press, Back };

class DefaultBindings {
public:
    static const std::vector<ControlBinding>& stage();
    // Keys of their own, and the first player's pad inputs on the second player's pad.
    static const std::vector<ControlBinding>& secondPlayer();
    static const std::vector<ControlBinding>& menus();
};
