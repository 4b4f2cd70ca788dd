#pragma once
// Which player each gamepad plays. Every pad plays the first player until a second player
// joins with one (its Start); from then on that pad is theirs alone. The first player's pads
// act as one: an input is down while any of them holds it, so a second pad resting on the
// table never lets go of what the first one holds, and a stick drifting under the threshold
// never counts.

#include <functional>
#include <map>
#include <set>

#include "app/ControlInputs.h"

class PadPlayers {
public:
    // What reaches the game: `player` (0 or 1) pressed or let go of `input`, a pad button or a
    // stick side or trigger (see PadAxisInputs).
    using Changed = std::function<void(int player, int input, bool down)>;

    void buttonChanged(int pad, int input, bool down, const Changed& changed);
    void axisMoved(int pad, int axis, int value, const Changed& changed);
    // Lets go of whatever `pad` held; true when it was the second player's.
    bool removed(int pad, const Changed& changed);
    // Everything back at rest, without a word: the inputs were let go of elsewhere.
    void reset();

    // The second player's pad, or -1 (none: they play on the keyboard, or nobody joined).
    int getPartnerPad() const { return partnerPad_; }
    // `pad` becomes the second player's; what it held for the first player is let go.
    void givePartner(int pad, const Changed& changed);
    void takeBackPartnerPad() { partnerPad_ = -1; }

private:
    int playerOf(int pad) const { return pad == partnerPad_ ? 1 : 0; }
    // Whether any pad of `player` but `except` holds `input`.
    bool heldByOthers(int player, int except, int input) const;
    void releaseAllOf(int pad, const Changed& changed);

    std::map<int, std::set<int>> held_;  // by pad
    std::map<int, PadAxisInputs> axes_;  // by pad
    int partnerPad_ = -1;
};
