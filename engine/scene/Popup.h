#pragma once
// Which popup owns the player's input now (see Node::PopupRole), for the touch dispatcher, the
// Back key and the keyboard's focus, which all keep to it.

namespace ink {

class Node;

// The popup drawn last on the running scene among those shown, or null.
Node* topPopup();
// Whether `node` is `ancestor` or lies somewhere inside it.
bool isInside(const Node* node, const Node* ancestor);
// Whether a touch begun under `popup` may reach what `listener` stands for: it lies inside the
// popup, or is drawn over it (as a stage's pause button over a guide card is).
bool popupLetsReach(const Node* popup, const Node* listener);

}  // namespace ink
