/*
 * Creates sprites and draws the one frame each of them shows. File, texture and rectangle inits
 * narrow down step by step to the frame init, so a sprite's picture is held only in its current
 * frame, and the texture and rectangle setters swap in a new frame. Drawing takes that frame's
 * trim, turn and flip and hands the renderer a single quad.
 */
#include "engine/sprites/Sprite.h"

#include "engine/render/TextureCache.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace ink {

Sprite* Sprite::create() { return createAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return createAutoreleased<Sprite>(file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    // An unknown name arrives here as null, which the frame init refuses.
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
    // The plain init is virtual, so a subclass's override runs here, before the sprite has a
    // frame.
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
    // The untrimmed size keeps the node steady while an animation shows frames trimmed differently
    // from equal originals.
    setContentSize(frame->getOriginalSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    // Frames made from a texture and rectangle are new objects each time, so equal pictures count
    // as well as the same pointer.
    return frame && frame_ && (frame == frame_.get() || frame->showsSameAs(*frame_));
}

void Sprite::setTextureRect(const Rect& rect) {
    // Does nothing on a sprite without a frame, as the texture comes from there.
    if (Texture2D* texture = getTexture()) setDisplayFrame(SpriteFrame::create(texture, rect));
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture) setDisplayFrame(SpriteFrame::create(texture, Rect(Vec2(), texture->getContentSize())));
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    // Rounds to the nearest step: 0.5 gives 128, and 0.001 gives 0, which skips the draw. Opacity
    // must lie in 0 to 1 to fit the byte.
    const unsigned char alpha = static_cast<unsigned char>(opacity * 255.0f + 0.5f);
    if (!frame_ || alpha == 0) return;
    const SpriteFrame& frame = *frame_;
    const Texture2D& texture = *frame.getTexture();

    // Where the trimmed picture stands inside the original, mirrored when flipped.
    const Size original = frame.getOriginalSize();
    const Size size = frame.getRect().size;
    const Vec2 offset = frame.getOffset();
    // An original 100 wide with a picture 60 wide at offset 10 starts at 20 + 10 = 30; flipped, it
    // starts at 100 - 30 - 60 = 10.
    float x0 = (original.width - size.width) / 2 + offset.x;
    const float y0 = (original.height - size.height) / 2 + offset.y;
    if (isFlipX()) x0 = original.width - x0 - size.width;
    const float x1 = x0 + size.width, y1 = y0 + size.height;

    // Texture coordinates run y down; a turned picture lies on its side, turned clockwise.
    const Rect& px = frame.getRectInPixels();
    const bool rotated = frame.isRotated();
    const float wide = static_cast<float>(texture.pixelsWide()), high = static_cast<float>(texture.pixelsHigh());
    const float left = px.getMinX() / wide, top = px.getMinY() / high;
    // The rectangle's size is the upright one, so a turned 30 x 50 picture spans 50 pixels across
    // and 30 down.
    const float right = (px.getMinX() + (rotated ? px.size.height : px.size.width)) / wide;
    const float bottom = (px.getMinY() + (rotated ? px.size.width : px.size.height)) / high;
    const Vec2 upright[4] = {{left, bottom}, {right, bottom}, {left, top}, {right, top}};
    // Corners go bottom-left, bottom-right, top-left, top-right; the clockwise turn puts the
    // picture's top-left at the region's top-right.
    const Vec2 turned[4] = {{left, top}, {left, bottom}, {right, top}, {right, bottom}};
    const Vec2* uv = rotated ? turned : upright;
    // Mirroring swaps the left and right corners' coordinates: bl with br, tl with tr.
    const int mirror = isFlipX() ? 1 : 0;

    const Color4B color{getColor().r, getColor().g, getColor().b, alpha};
    // XOR with 1 swaps 0 with 1 and 2 with 3, so both corner tables must keep left and right side
    // by side.
    const Vertex corners[4] = {{toWorld.apply(Vec2(x0, y0)), color, uv[0 ^ mirror]},
                               {toWorld.apply(Vec2(x1, y0)), color, uv[1 ^ mirror]},
                               {toWorld.apply(Vec2(x0, y1)), color, uv[2 ^ mirror]},
                               {toWorld.apply(Vec2(x1, y1)), color, uv[3 ^ mirror]}};
    // Blending an opaque picture at full opacity changes nothing but the cost.
    const bool replaces = frame.isOpaque() && alpha == 255 && blend_ == BlendFunc::alpha();
    renderer.addQuad(&texture, corners, replaces ? BlendFunc::opaque() : blend_, pixelAligned_);
}

}  // namespace ink
