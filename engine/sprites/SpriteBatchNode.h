#pragma once
// A grouping node for sprites of one sheet. Its children may show other textures too: the
// renderer merges consecutive quads of one texture whatever their parent.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace ink {

class SpriteBatchNode : public Node {
public:
    // Null when the image cannot be loaded (the texture cache says why).
    static SpriteBatchNode* create(const std::string& file);
    static SpriteBatchNode* createWithTexture(Texture2D* texture);
    using Node::init;
    bool init(Texture2D* texture);

    Texture2D* getTexture() const { return texture_.get(); }

private:
    RefPtr<Texture2D> texture_;
};

}  // namespace ink
