#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace ink {

bool RenderDevice::upload(const Texture2D& texture, bool wait) { return texture.receiveDecodedRows(nullptr, wait); }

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

    hoistOpaqueQuads();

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

namespace {

struct Bounds {
    float x0, y0, x1, y1;
};

Bounds boundsOf(const Vertex* corners) {
    Bounds b{corners[0].position.x, corners[0].position.y, corners[0].position.x, corners[0].position.y};
    for (int i = 1; i < 4; ++i) {
        b.x0 = std::min(b.x0, corners[i].position.x);
        b.y0 = std::min(b.y0, corners[i].position.y);
        b.x1 = std::max(b.x1, corners[i].position.x);
        b.y1 = std::max(b.y1, corners[i].position.y);
    }
    return b;
}

// Quads that only share an edge, as tiles laid side by side do, do not overlap.
bool overlap(const Bounds& a, const Bounds& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

}  // namespace

void Renderer::hoistOpaqueQuads() {
    for (std::size_t first = 0; first < commands_.size();) {
        std::size_t end = first + 1;
        while (end < commands_.size() && commands_[end].texture == commands_[first].texture &&
               commands_[end].scissor == commands_[first].scissor)
            ++end;
        hoistWithin(first, end);
        first = end;
    }
}

void Renderer::hoistWithin(std::size_t first, std::size_t end) {
    // Nothing to move unless an opaque quad follows one that is not.
    const auto isOpaque = [this](std::size_t q) { return commands_[q].blend == BlendFunc::opaque(); };
    std::size_t firstBlended = first;
    while (firstBlended < end && isOpaque(firstBlended)) ++firstBlended;
    std::size_t q = firstBlended;
    while (q < end && !isOpaque(q)) ++q;
    if (q == end) return;

    // The quads that move go ahead, in their order; those that stay follow, in theirs.
    std::vector<std::size_t> moving, staying;
    std::vector<Bounds> stayingBounds;
    for (std::size_t i = firstBlended; i < end; ++i) {
        const Bounds bounds = boundsOf(&vertices_[i * 4]);
        const auto under = [&](const Bounds& other) { return overlap(bounds, other); };
        if (isOpaque(i) && std::none_of(stayingBounds.begin(), stayingBounds.end(), under)) {
            moving.push_back(i);
        } else {
            staying.push_back(i);
            stayingBounds.push_back(bounds);
        }
    }
    if (moving.empty()) return;
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    for (const std::vector<std::size_t>* part : {&moving, &staying})
        for (std::size_t i : *part) {
            commands.push_back(commands_[i]);
            vertices.insert(vertices.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(i * 4),
                            vertices_.begin() + static_cast<std::ptrdiff_t>(i * 4 + 4));
        }
    std::copy(commands.begin(), commands.end(), commands_.begin() + static_cast<std::ptrdiff_t>(firstBlended));
    std::copy(vertices.begin(), vertices.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(firstBlended * 4));
}

void Renderer::discard() {
    commands_.clear();
    vertices_.clear();
    scissors_.clear();
    scissorStack_.clear();
}

}  // namespace ink
