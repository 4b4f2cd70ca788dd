/*
 * Ties a node to one sheet's texture, loaded through the cache or handed in, and holds a reference
 * to it; a null texture makes init fail.
 */
#include "engine/sprites/SpriteBatchNode.h"

#include "engine/render/TextureCache.h"

namespace ink {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file) {
    return createWithTexture(TextureCache::shared().addImage(file));
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture) {
    return createAutoreleased<SpriteBatchNode>(texture);
}

bool SpriteBatchNode::init(Texture2D* texture) {
    if (!texture) return false;
    texture_ = texture;
    return Node::init();
}

}  // namespace ink
