/*
 * Declares a layer that can also deliver itself inside a scene.
 */
#pragma once
#include "engine/scene/Layer.h"

namespace ink {
class Scene;
}

// The title screen.
class MainMenu : public ink::Layer {
public:
    static ink::Scene* scene();
    static MainMenu* create();
    bool init() override;
};
