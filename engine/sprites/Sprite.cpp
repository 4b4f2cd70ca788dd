#include "engine/sprites/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace ink {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::shared().spriteFrameByName(name));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createAutoreleased<Sprite>(frame); }

Sprite* Sprite::createWithTexture(Texture2D* texture) { return createAutoreleased<Sprite>(texture); }

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createAutoreleased<Sprite>(texture, rect);
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

bool Sprite::init(const std::string& file) { return init(TextureCache::shared().addImage(file)); }

bool Sprite::init(Texture2D* texture) {
    return texture && init(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::init(Texture2D* texture, const Rect& rect) {
    return texture && init(SpriteFrame::create(texture, rect));
}

bool Sprite::init(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setDisplayFrame(frame);
    return true;
}

Sprite::~Sprite() {
    // An animation that restores its first frame when stopped must still find a whole sprite.
    stopAllActions();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    setContentSize(frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame_ && (frame == frame_.get() || frame->showsSameAs(*frame_));
}

void Sprite::setTextureRect(const Rect& rect) {
    if (Texture2D* texture = getTexture()) setDisplayFrame(SpriteFrame::create(texture, rect));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) setDisplayFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    const unsigned char alpha = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
    if (!frame_ || alpha == 0) return;
    const SpriteFrame& frame = *frame_;
    const Texture2D& texture = *frame.getTexture();

    // Where the trimmed picture stands inside the original, mirrored when flipped.
    const Size original = frame.getOriginalSize();
    const Size size = frame.getRect().size;
    const Vec2 offset = frame.getOffset();
    float x0 = (original.width - size.width) / 2 + offset.x;
    const float y0 = (original.height - size.height) / 2 + offset.y;
    if (isFlipX()) x0 = original.width - x0 - size.width;
    const float x1 = x0 + size.width, y1 = y0 + size.height;

    // Texture coordinates run y down; a turned picture lies on its side, turned clockwise.
    const Rect& px = frame.getRectInPixels();
    const bool rotated = frame.isRotated();
    const float wide = static_cast<float>(texture.pixelsWide()), high = static_cast<float>(texture.pixelsHigh());
    const float left = Texture2D::coordinateOf(px.getMinX(), wide), top = Texture2D::coordinateOf(px.getMinY(), high);
    const float right = Texture2D::coordinateOf(px.getMinX() + (rotated ? px.size.height : px.size.width), wide);
    const float bottom = Texture2D::coordinateOf(px.getMinY() + (rotated ? px.size.width : px.size.height), high);
    const Vec2 upright[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    const Vec2 turned[4] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    const Vec2* uv = rotated ? turned : upright;
    // Mirroring swaps the left and right corners' coordinates: bl with br, tl with tr.
    const int mirror = isFlipX() ? 1 : 0;

    const Color4B color{getColor().r, getColor().g, getColor().b, alpha};
    const auto add = [&](const Vec2* coords, float yLow, float yHigh, BlendFunc blend) {
        const Vertex corners[4] = {{toWorld.apply(Vec2(x0, yLow)), color, coords[0 ^ mirror]},
                                   {toWorld.apply(Vec2(x1, yLow)), color, coords[1 ^ mirror]},
                                   {toWorld.apply(Vec2(x0, yHigh)), color, coords[2 ^ mirror]},
                                   {toWorld.apply(Vec2(x1, yHigh)), color, coords[3 ^ mirror]}};
        renderer.addQuad(&texture, corners, blend, pixelAligned_);
    };
    // Blending an opaque picture at full opacity changes nothing but the cost.
    const bool unfaded = alpha == 255 && blend_ == BlendFunc::alpha();
    const SpriteFrame::Rows& opaque = frame.getOpaqueRows();
    if (frame.isOpaque() || !unfaded || opaque.count == 0 || !pixelAligned_) {
        add(uv, y0, y1, frame.isOpaque() && unfaded ? BlendFunc::opaque() : blend_);
        return;
    }
    // A tile opaque in some of its rows: those are drawn unblended, and the renderer puts them
    // with the opaque tiles drawn before, the rest of the tile where it was. (Tiles lie side by
    // side; other sprites overlap what comes before them, and their parts would only split
    // the renderer's runs.)
    const float rows = px.size.height;
    const auto band = [&](float from, float to, BlendFunc blend) {
        if (to <= from) return;
        const float vHigh = Texture2D::coordinateOf(px.getMinY() + from, high);
        const float vLow = Texture2D::coordinateOf(px.getMinY() + to, high);
        const Vec2 rowsUv[4] = {{left, vLow}, {right, vLow}, {left, vHigh}, {right, vHigh}};
        add(rowsUv, y1 - (y1 - y0) * to / rows, y1 - (y1 - y0) * from / rows, blend);
    };
    const auto first = static_cast<float>(opaque.first), last = static_cast<float>(opaque.first + opaque.count);
    band(0, first, blend_);
    band(first, last, BlendFunc::opaque());
    band(last, rows, blend_);
}

}  // namespace ink
