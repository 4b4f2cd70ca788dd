#include "engine/ui/FocusOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/sprites/Sprite.h"

namespace ink {
namespace {

// The game's gold, and a dark brown that makes it read on a light picture too.
constexpr Color4B kGold{255, 210, 63, 255};
constexpr Color4B kRim{20, 12, 4, 255};
constexpr float kRimShare = 0.8f;
// A picture shown so small that its line would take more pixels than this around it is framed.
constexpr int kMostMarginPixels = 48;
// A round button fills about 79 % of the box around it, a word well under 60 %.
constexpr double kSolidShare = 0.65;

// How much of a pixel `distance` from the edge lies in the band from `from` to `to`.
float coverage(float distance, float from, float to, float pixel) {
    return std::clamp(std::min(distance - from, to - distance) / pixel + 0.5f, 0.0f, 1.0f);
}

// `rows` of RGBA pixels, `wide` each, of the line at the distances (in world points) `at` gives.
template <class DistanceAt>
std::vector<unsigned char> paintRing(int wide, int high, float pixel, DistanceAt at) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const Color4B c = FocusOutline::colourAt(at(x, y), pixel);
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(wide) + static_cast<std::size_t>(x)) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return rgba;
}

// One quad of `texture`: `uv` (0..1, v down) over `area` of the space `toWorld` leaves.
void addPiece(Renderer& renderer, const Texture2D* texture, const AffineTransform& toWorld, const Rect& area,
              const Rect& uv, unsigned char opacity) {
    if (area.size.width <= 0 || area.size.height <= 0) return;
    const Color4B colour{255, 255, 255, opacity};
    const Vertex corners[4] = {
        {toWorld.apply({area.getMinX(), area.getMinY()}), colour, {uv.getMinX(), uv.getMaxY()}},
        {toWorld.apply({area.getMaxX(), area.getMinY()}), colour, {uv.getMaxX(), uv.getMaxY()}},
        {toWorld.apply({area.getMinX(), area.getMaxY()}), colour, {uv.getMinX(), uv.getMinY()}},
        {toWorld.apply({area.getMaxX(), area.getMaxY()}), colour, {uv.getMaxX(), uv.getMinY()}}};
    renderer.addQuad(texture, corners, BlendFunc::alpha());
}

// Whether the opaque pixels make one solid shape (a button, a tile, a round icon) rather than
// letters standing apart, which a line around each would turn into a tangle: a frame suits those.
bool isOneShape(const std::vector<unsigned char>& mask, int wide, int high) {
    int x0 = wide, x1 = -1, y0 = high, y1 = -1;
    std::size_t count = 0;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            if (mask[static_cast<std::size_t>(y * wide + x)]) {
                ++count;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (count == 0) return false;
    const double box = static_cast<double>(x1 - x0 + 1) * static_cast<double>(y1 - y0 + 1);
    return static_cast<double>(count) >= kSolidShare * box;
}

}  // namespace

Color4B FocusOutline::colourAt(float distance, float pixel) {
    const float gold = coverage(distance, kGap, kGap + kLineWidth, pixel);
    const float rim = kRimShare * coverage(distance, kGap - kRimWidth, kGap + kLineWidth + kRimWidth, pixel);
    const float alpha = gold + rim * (1 - gold);
    if (alpha <= 0) return {0, 0, 0, 0};
    const auto mix = [&](unsigned char g, unsigned char r) {
        return static_cast<unsigned char>(std::lround((g * gold + r * rim * (1 - gold)) / alpha));
    };
    return {mix(kGold.r, kRim.r), mix(kGold.g, kRim.g), mix(kGold.b, kRim.b),
            static_cast<unsigned char>(std::lround(alpha * 255))};
}

std::vector<float> distancesFromShape(const std::vector<unsigned char>& mask, int wide, int high, int margin) {
    const int outWide = wide + 2 * margin, outHigh = high + 2 * margin;
    const float far = static_cast<float>(margin + 1);
    // Along each row first: how far the nearest shape pixel of the same row lies.
    std::vector<float> across(static_cast<std::size_t>(outWide) * static_cast<std::size_t>(outHigh), far);
    for (int y = 0; y < high; ++y) {
        float* row = &across[static_cast<std::size_t>(y + margin) * static_cast<std::size_t>(outWide)];
        float run = far;
        for (int x = 0; x < outWide; ++x) {
            const int source = x - margin;
            const bool shape = source >= 0 && source < wide && mask[static_cast<std::size_t>(y * wide + source)] != 0;
            run = shape ? 0 : std::min(far, run + 1);
            row[x] = run;
        }
        run = far;
        for (int x = outWide - 1; x >= 0; --x) {
            run = row[x] == 0 ? 0 : std::min(far, run + 1);
            row[x] = std::min(row[x], run);
        }
    }
    // Then over the rows near by: the nearest of those, straight-line.
    std::vector<float> distance(across.size(), far);
    for (int y = 0; y < outHigh; ++y)
        for (int x = 0; x < outWide; ++x) {
            float best = far * far;
            for (int dy = -margin - 1; dy <= margin + 1; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= outHigh) continue;
                const float dx = across[static_cast<std::size_t>(yy) * static_cast<std::size_t>(outWide) + static_cast<std::size_t>(x)];
                best = std::min(best, dx * dx + static_cast<float>(dy * dy));
            }
            distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWide) + static_cast<std::size_t>(x)] =
                std::min(far, std::sqrt(best));
        }
    return distance;
}

const FocusOutline::Ring& FocusOutline::ringAround(const Sprite& picture, float worldScale) {
    const SpriteFrame& frame = *picture.getDisplayFrame();
    const Rect& px = frame.getRectInPixels();
    char key[160];
    std::snprintf(key, sizeof key, "%p %g %g %g %g %d %.2f", static_cast<const void*>(frame.getTexture()), px.getMinX(),
                  px.getMinY(), px.size.width, px.size.height, picture.isFlipX() ? 1 : 0, worldScale);
    const auto known = pictureRings_.find(key);
    if (known != pictureRings_.end()) return known->second;
    Ring& ring = pictureRings_[key];
    ring.source = frame.getTexture();

    const float pixel = worldScale / Texture2D::kContentScale;  // world points a texture pixel covers
    const int margin = static_cast<int>(std::ceil(reach() / pixel)) + 2;
    const int wide = static_cast<int>(std::lround(px.size.width)), high = static_cast<int>(std::lround(px.size.height));
    if (margin > kMostMarginPixels || wide <= 0 || high <= 0) return ring;
    std::vector<unsigned char> alpha = frame.getTexture()->readAlpha(static_cast<int>(std::lround(px.getMinX())),
                                                                     static_cast<int>(std::lround(px.getMinY())), wide, high);
    if (alpha.empty()) return ring;
    for (unsigned char& a : alpha) a = a >= 128 ? 1 : 0;
    if (!isOneShape(alpha, wide, high)) return ring;
    if (picture.isFlipX())
        for (int y = 0; y < high; ++y)
            std::reverse(alpha.begin() + y * wide, alpha.begin() + (y + 1) * wide);

    const std::vector<float> distance = distancesFromShape(alpha, wide, high, margin);
    const int outWide = wide + 2 * margin, outHigh = high + 2 * margin;
    // Distances run between pixel centres; the edge lies half a pixel short of a shape pixel's.
    const std::vector<unsigned char> rgba = paintRing(outWide, outHigh, pixel, [&](int x, int y) {
        const float d = distance[static_cast<std::size_t>(y) * static_cast<std::size_t>(outWide) + static_cast<std::size_t>(x)];
        return d == 0 ? -pixel : (d - 0.5f) * pixel;
    });
    ring.texture = Texture2D::createWithRGBA(rgba.data(), outWide, outHigh);
    ring.margin = static_cast<float>(margin) / Texture2D::kContentScale;
    return ring;
}

bool FocusOutline::drawAround(Renderer& renderer, const Sprite& picture, unsigned char opacity) {
    const SpriteFrame* frame = picture.getDisplayFrame();
    if (!frame || !frame->getTexture() || frame->isRotated()) return false;
    const AffineTransform toWorld = picture.nodeToWorldTransform();
    const float worldScale = std::hypot(toWorld.a, toWorld.b);
    if (worldScale <= 0) return false;
    const Ring& ring = ringAround(picture, std::round(worldScale * 20) / 20);
    if (!ring.texture) return false;

    // Where the sprite draws its (trimmed) picture, as it does.
    const Size original = frame->getOriginalSize(), size = frame->getRect().size;
    const Vec2 offset = frame->getOffset();
    float x0 = (original.width - size.width) / 2 + offset.x;
    const float y0 = (original.height - size.height) / 2 + offset.y;
    if (picture.isFlipX()) x0 = original.width - x0 - size.width;
    const Rect area{x0 - ring.margin, y0 - ring.margin, size.width + 2 * ring.margin, size.height + 2 * ring.margin};
    addPiece(renderer, ring.texture.get(), toWorld, area, {0, 0, 1, 1}, opacity);
    return true;
}

// A ring around a square of two pixels whose corners are rounded by `radius`: drawn in nine
// pieces, its corners stay as they are and its middle rows and columns stretch along a frame.
Texture2D* FocusOutline::cornersFor(float radius) {
    const int radiusPixels = static_cast<int>(std::lround(radius * Texture2D::kContentScale));
    RefPtr<Texture2D>& texture = corners_[radiusPixels];
    if (texture) return texture.get();
    const int corner = static_cast<int>(std::ceil((radius + reach()) * Texture2D::kContentScale)) + 2;
    const int side = 2 * corner + 2;
    const float pixel = 1 / Texture2D::kContentScale;
    const std::vector<unsigned char> rgba = paintRing(side, side, pixel, [&](int x, int y) {
        // The signed distance from a rounded square, in pixels, then in points.
        const float qx = std::fabs(static_cast<float>(x) + 0.5f - static_cast<float>(side) / 2) - 1;
        const float qy = std::fabs(static_cast<float>(y) + 0.5f - static_cast<float>(side) / 2) - 1;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f);
        return (outside - static_cast<float>(radiusPixels)) * pixel;
    });
    texture = Texture2D::createWithRGBA(rgba.data(), side, side);
    return texture.get();
}

void FocusOutline::drawAround(Renderer& renderer, const Rect& frame, unsigned char opacity) {
    // Corners no rounder than the frame is wide or high, by half-points.
    const float radius = std::floor(std::min({kCornerRadius, frame.size.width / 2, frame.size.height / 2}) * 2) / 2;
    Texture2D* texture = cornersFor(std::max(radius, 0.0f));
    if (!texture) return;
    const float side = static_cast<float>(texture->pixelsWide());
    const float corner = (side - 2) / 2;  // pixels
    const float outside = corner / Texture2D::kContentScale - radius;  // points beyond the frame
    // Left, middle and right (bottom, middle, top) of the frame, and where each lies in the texture.
    const float xs[4] = {frame.getMinX() - outside, frame.getMinX() + radius, frame.getMaxX() - radius,
                         frame.getMaxX() + outside};
    const float ys[4] = {frame.getMinY() - outside, frame.getMinY() + radius, frame.getMaxY() - radius,
                         frame.getMaxY() + outside};
    const float us[4] = {0, corner / side, (corner + 2) / side, 1};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // Texture rows run down: the bottom piece takes the texture's last rows.
            const Rect uv{us[i], us[2 - j], us[i + 1] - us[i], us[3 - j] - us[2 - j]};
            addPiece(renderer, texture, AffineTransform::identity(), {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                     uv, opacity);
        }
}

}  // namespace ink
