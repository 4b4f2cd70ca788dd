#pragma once
// Which popup owns the player's input now (see Node::PopupRole), for the touch dispatcher, the
// Back key and the keyboard's focus, which all keep to it.

namespace ink {

class Node;

// The popup drawn last on the running scene among those shown, or null.
Node* topPopup();
// Whether `node` is `ancestor` or lies somewhere inside it.
bool isInside(const Node* node, const Node* ancestor);

}  // namespace ink
