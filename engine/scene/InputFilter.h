#pragma once
// Stands between the platform and the game: sees each turn's input before the game does and
// may change it. A recorder keeps what it sees; a replay takes the live input away and puts
// recorded input in its place. Touches are in design points here, as the game receives them,
// so a recording never depends on the size of the window it was made in.
//
// While a filter asks for a fixed step, every frame lasts exactly the animation interval
// whatever the clock says: what the game does then depends on its input alone.

#include <vector>

namespace ink {

struct PlatformEvent;

class InputFilter {
public:
    virtual ~InputFilter() = default;
    virtual void filterInput(std::vector<PlatformEvent>& events) = 0;
    virtual bool wantsFixedStep() const = 0;
};

}  // namespace ink
