#pragma once
#include "engine/scene/Node.h"

namespace ink {

// The root of what the director shows: covers the design area, placed by its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace ink
