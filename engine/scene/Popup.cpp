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

}  // namespace ink
