#pragma once
// A node that shows one sprite frame as a textured quad, tinted by its colour, faded by its
// opacity and mirrored by its horizontal flip. Its content size is the frame's untrimmed size;
// its anchor starts at the centre.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/sprites/SpriteFrame.h"

namespace ink {

class Sprite : public Node {
public:
    // An empty sprite, showing nothing until given a frame or texture.
    static Sprite* create();
    // A whole image, through the texture cache.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    // `rect` in design points of the texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool init(const std::string& file);
    bool init(SpriteFrame* frame);
    bool init(Texture2D* texture);
    bool init(Texture2D* texture, const Rect& rect);

    // A null frame changes nothing (the cache has already said which name was missing).
    void setDisplayFrame(SpriteFrame* frame);
    SpriteFrame* getDisplayFrame() const { return frame_.get(); }
    // The same frame object, or one showing the same picture.
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // Shows `rect` (design points) of the current texture, untrimmed.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect(); }
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows the whole of `texture`.
    void setTexture(Texture2D* texture);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Drawn on whole device pixels (see Renderer::addQuad): for tiles laid end to end.
    void setPixelAligned(bool aligned) { pixelAligned_ = aligned; }
    bool isPixelAligned() const { return pixelAligned_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

protected:
    ~Sprite() override;

private:
    RefPtr<SpriteFrame> frame_;
    BlendFunc blend_ = BlendFunc::alpha();
    bool pixelAligned_ = false;
};

}  // namespace ink
