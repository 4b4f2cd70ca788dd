// Run by TeardownOrderTest as a process of its own: builds the engine's process-wide objects
// in the order its argument names ("director-first" or "pool-first"), leaves a running scene
// and an autoreleased node pending, and returns from main, so that the exit tears them down.
#include <cstring>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    const bool directorFirst = argc > 1 && std::strcmp(argv[1], "director-first") == 0;
    if (directorFirst) ink::Director::shared();
    ink::Scene* scene = ink::Scene::create();
    scene->addChild(ink::Node::create());
    ink::Director& director = ink::Director::shared();
    director.runWithScene(scene);
    director.drawFrame(1.0f / 60, nullptr);
    ink::Node::create();
    return 0;
}
