#pragma once
// A node in the running scene, and a journal of named callbacks.

#include <string>
#include <vector>

#include "engine/actions/InstantActions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

class ActionFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        node = ink::Node::create();
        scene->addChild(node);
    }

    // Frames covering `s` seconds.
    void seconds(float s) { frames(static_cast<int>(s / kFrame)); }

    ink::CallFunc* note(const std::string& name) {
        return ink::CallFunc::create([this, name] { journal.push_back(name); });
    }

    using Journal = std::vector<std::string>;

    ink::Scene* scene = nullptr;
    ink::Node* node = nullptr;
    Journal journal;
};
