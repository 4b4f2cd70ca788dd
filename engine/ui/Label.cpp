/*
 * Gives labels their tint and turns a rectangle of label space into one alpha-blended quad for the
 * renderer.
 */
#include "engine/ui/Label.h"

#include "engine/render/Renderer.h"

namespace ink {

Color4B Label::drawColor(float opacity) const {
    // Adding 0.5 rounds instead of cutting: opacity 0.5 gives 128. Opacity must lie in 0..1 to fit
    // the byte.
    return {getColor().r, getColor().g, getColor().b, static_cast<unsigned char>(opacity * 255.0f + 0.5f)};
}

void Label::drawTexturedRect(Renderer& renderer, const AffineTransform& toWorld, const Texture2D* texture,
                             const Rect& rect, const Rect& uv, Color4B color) {
    // The rect's y grows upwards while v grows downwards, so the lower corners take the larger v.
    const Vertex corners[4] = {
        {toWorld.apply(Vec2(rect.getMinX(), rect.getMinY())), color, {uv.getMinX(), uv.getMaxY()}},
        {toWorld.apply(Vec2(rect.getMaxX(), rect.getMinY())), color, {uv.getMaxX(), uv.getMaxY()}},
        {toWorld.apply(Vec2(rect.getMinX(), rect.getMaxY())), color, {uv.getMinX(), uv.getMinY()}},
        {toWorld.apply(Vec2(rect.getMaxX(), rect.getMaxY())), color, {uv.getMaxX(), uv.getMinY()}}};
    renderer.addQuad(texture, corners, BlendFunc::alpha());
}

}  // namespace ink
