#include "engine/scene/Popup.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace ink {
namespace {

// Walks the shown tree in drawing order (children below zero before their parent).
void findLastDrawn(Node* node, Node*& found) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) findLastDrawn(children[i], found);
    if (node->getPopupRole()) found = node;
    for (; i < children.size(); ++i) findLastDrawn(children[i], found);
}

// Whether `later` comes after `earlier` in drawing order on the tree under `node`; `seen`
// notes whether `earlier` came yet.
bool drawnAfter(const Node* node, const Node* earlier, const Node* later, bool& seen) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i)
        if (drawnAfter(children[i], earlier, later, seen)) return true;
    if (node == earlier) seen = true;
    if (node == later) return seen;
    for (; i < children.size(); ++i)
        if (drawnAfter(children[i], earlier, later, seen)) return true;
    return false;
}

}  // namespace

Node* topPopup() {
    Node* found = nullptr;
    if (Scene* scene = Director::shared().getRunningScene()) findLastDrawn(scene, found);
    return found;
}

bool isInside(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

bool popupLetsReach(const Node* popup, const Node* listener) {
    if (!listener) return false;
    if (isInside(listener, popup)) return true;
    const Scene* scene = Director::shared().getRunningScene();
    bool seen = false;
    return scene && drawnAfter(scene, popup, listener, seen);
}

}  // namespace ink
