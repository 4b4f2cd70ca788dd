/*
 * Holds a picture's placement in texture pixels and converts it to design points on request. Both
 * creators end in the same init, the one taking points scaling its rectangle up first.
 */
#include "engine/sprites/SpriteFrame.h"

namespace ink {
namespace {

constexpr float kScale = Texture2D::kContentScale;

}  // namespace

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                                 Vec2 offsetInPixels, Size originalSizeInPixels) {
    return createAutoreleased<SpriteFrame>(texture, rectInPixels, rotated, offsetInPixels, originalSizeInPixels);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPoints) {
    const Rect pixels(rectInPoints.origin * kScale,
                      Size(rectInPoints.size.width * kScale, rectInPoints.size.height * kScale));
    // The original is as large as the rectangle and the offset zero, so nothing counts as trimmed.
    return create(texture, pixels, false, {}, pixels.size);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, bool rotated, Vec2 offsetInPixels,
                       Size originalSizeInPixels) {
    // Drawing dereferences the texture unchecked, so a frame must never exist without one.
    if (!texture) return false;
    texture_ = texture;
    rectInPixels_ = rectInPixels;
    rotated_ = rotated;
    offsetInPixels_ = offsetInPixels;
    originalSizeInPixels_ = originalSizeInPixels;
    return true;
}

Rect SpriteFrame::getRect() const {
    return {rectInPixels_.origin * (1 / kScale),
            Size(rectInPixels_.size.width / kScale, rectInPixels_.size.height / kScale)};
}

Size SpriteFrame::getOriginalSize() const {
    return {originalSizeInPixels_.width / kScale, originalSizeInPixels_.height / kScale};
}

void SpriteFrame::setOpaqueRows(Rows rows) {
    // Rows must fit the upright height: in a picture 40 high, first 30 with count 10 is kept,
    // while count 11 resets the band, as does a turned picture.
    const bool inside = !rotated_ && rows.first >= 0 && rows.count > 0 &&
                        static_cast<float>(rows.first + rows.count) <= rectInPixels_.size.height;
    opaqueRows_ = inside ? rows : Rows{};
}

// Compares placement exactly and ignores the opacity marks, which don't change what is seen.
bool SpriteFrame::showsSameAs(const SpriteFrame& other) const {
    return texture_.get() == other.texture_.get() && rectInPixels_ == other.rectInPixels_ &&
           rotated_ == other.rotated_ && offsetInPixels_ == other.offsetInPixels_ &&
           originalSizeInPixels_ == other.originalSizeInPixels_;
}

}  // namespace ink
