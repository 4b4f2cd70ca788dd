#pragma once
#include "engine/scene/Node.h"

namespace ink {

// Shown on screen as far as the tree goes: running, and neither it nor any ancestor hidden.
// Controls take no touches otherwise.
inline bool isShownInRunningTree(const Node& node) {
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return node.isRunning();
}

}  // namespace ink
