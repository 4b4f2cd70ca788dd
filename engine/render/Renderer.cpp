#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace ink {

void Renderer::addQuad(const Texture2D* texture, const Vertex (&corners)[4], BlendFunc blend, bool snapped) {
    const int scissor = scissorStack_.empty() ? -1 : scissorStack_.back();
    commands_.push_back({texture, blend, scissor, snapped});
    vertices_.insert(vertices_.end(), corners, corners + 4);
}

void Renderer::pushScissor(const Rect& worldRect) {
    Rect clip = worldRect;
    if (!scissorStack_.empty()) {
        const Rect& outer = scissors_[static_cast<std::size_t>(scissorStack_.back())];
        const float x0 = std::max(clip.getMinX(), outer.getMinX());
        const float y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX());
        const float y1 = std::min(clip.getMaxY(), outer.getMaxY());
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    scissors_.push_back(clip);
    scissorStack_.push_back(static_cast<int>(scissors_.size()) - 1);
}

void Renderer::popScissor() {
    if (!scissorStack_.empty()) scissorStack_.pop_back();
}

void Renderer::flush(RenderDevice& device, const AffineTransform& designToPixels) {
    for (Vertex& v : vertices_) v.position = designToPixels.apply(v.position);
    for (std::size_t q = 0; q < commands_.size(); ++q) {
        if (!commands_[q].snapped) continue;
        for (std::size_t corner = q * 4; corner < q * 4 + 4; ++corner) {
            Vec2& at = vertices_[corner].position;
            at = {std::round(at.x), std::round(at.y)};
        }
    }

    drawCalls_ = 0;
    quadsFlushed_ = commands_.size();
    std::size_t first = 0;
    while (first < commands_.size()) {
        const Command& head = commands_[first];
        std::size_t end = first + 1;
        while (end < commands_.size() && commands_[end].texture == head.texture &&
               commands_[end].blend == head.blend && commands_[end].scissor == head.scissor)
            ++end;

        const std::size_t quads = end - first;
        indices_.clear();
        for (std::size_t q = 0; q < quads; ++q) {
            // Corners are bl, br, tl, tr: two triangles sharing the diagonal br-tl.
            const int base = static_cast<int>(q * 4);
            for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
        }
        DrawBatch batch{head.texture, head.blend, head.scissor >= 0, {},
                        vertices_.data() + first * 4, static_cast<int>(quads * 4),
                        indices_.data(), static_cast<int>(indices_.size())};
        if (batch.scissored)
            batch.scissor = designToPixels.apply(scissors_[static_cast<std::size_t>(head.scissor)]);
        device.draw(batch);
        ++drawCalls_;
        first = end;
    }

    discard();
}

void Renderer::discard() {
    commands_.clear();
    vertices_.clear();
    scissors_.clear();
    scissorStack_.clear();
}

}  // namespace ink
