#pragma once
// One picture inside a texture. Sheets trim transparent borders and may store a picture turned
// a quarter turn clockwise (it then covers height x width pixels of the atlas); the frame
// remembers how to put it back where it stood in its untrimmed original.

#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture2D.h"

namespace ink {

class SpriteFrame : public Ref {
public:
    // `rectInPixels`: where the picture lies in the texture, its size as seen upright.
    // `offsetInPixels`: from the original's centre to the trimmed picture's centre, y up.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               Vec2 offsetInPixels, Size originalSizeInPixels);
    // The whole of `rectInPoints`, untrimmed and upright.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPoints);
    bool init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
              Size originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    bool isRotated() const { return rotated_; }
    // In design points.
    Rect getRect() const;
    Vec2 getOffset() const { return offsetInPixels_ * (1 / Texture2D::kContentScale); }
    Size getOriginalSize() const;

    const Rect& getRectInPixels() const { return rectInPixels_; }
    Vec2 getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    // Same picture: same texture, rectangle, turn and placement.
    bool showsSameAs(const SpriteFrame& other) const;

    // Every pixel of the picture is fully covered (its frame list says so), so a sprite that
    // shows it unfaded can skip blending.
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

private:
    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    bool opaque_ = false;
};

}  // namespace ink
