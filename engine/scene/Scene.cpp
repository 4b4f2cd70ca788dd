/*
 * Sizes a scene to the design area, placed by its corner but pivoting about its centre.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace ink {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().getWinSize());
    return true;
}

}  // namespace ink
