/*
 * Collects textured quads in design points, then moves them to device pixels, reorders and trims
 * them, and sends them to the device in runs. Commands and vertices are parallel lists: command q
 * owns vertices q*4 to q*4+3, and each step that moves or drops quads has to keep them in step.
 * Placing rewrites the vertices in place, so it must happen once per list, before the steps that
 * compare pixel bounds. Drawing ends by emptying the lists, scissor stack included, so the next
 * frame starts from nothing.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/Texture2D.h"

namespace ink {

bool RenderDevice::upload(const Texture2D& texture, bool wait) { return texture.receiveDecodedRows(nullptr, wait); }

void Renderer::addQuad(const Texture2D* texture, const Vertex (&corners)[4], BlendFunc blend, bool snapped) {
    const int scissor = scissorStack_.empty() ? -1 : scissorStack_.back();
    // The command stores the index of the scissor on top of the stack, so a later push or pop does
    // not change quads already added.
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
        // Rectangles that do not meet give a negative extent, held at 0 so that nothing shows. An
        // outer clip of x 0 to 100 with an inner one of 80 to 150 leaves 80 to 100.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // Popping leaves the rectangle in this list until discard(), because commands already added
    // refer to it by index.
    scissors_.push_back(clip);
    scissorStack_.push_back(static_cast<int>(scissors_.size()) - 1);
}

void Renderer::popScissor() {
    // A pop without a matching push does nothing.
    if (!scissorStack_.empty()) scissorStack_.pop_back();
}

void Renderer::flush(RenderDevice& device, const AffineTransform& designToPixels) {
    place(designToPixels);
    draw(device, designToPixels);
}

void Renderer::flushFrame(RenderDevice& device, const AffineTransform& designToPixels, Size frame) {
    place(designToPixels);
    // Asked after place(), since the test needs device pixels and the first run as it stands once
    // quads have been reordered and trimmed.
    if (!firstCallCovers(frame)) device.clear({0, 0, 0, 255});
    draw(device, designToPixels);
}

void Renderer::place(const AffineTransform& designToPixels) {
    for (Vertex& v : vertices_) v.position = designToPixels.apply(v.position);
    for (std::size_t q = 0; q < commands_.size(); ++q) {
        if (!commands_[q].snapped) continue;
        // Snapping comes before the two passes below: they compare bounds exactly, and trimming
        // passes over quads that are not on whole pixels.
        for (std::size_t corner = q * 4; corner < q * 4 + 4; ++corner) {
            Vec2& at = vertices_[corner].position;
            at = {std::round(at.x), std::round(at.y)};
        }
    }
    // Hoisting goes first because it lengthens the runs of opaque quads, and trimming looks for
    // covers within one such run.
    hoistOpaqueQuads();
    trimHiddenRows();
}

std::size_t Renderer::runEnd(std::size_t first) const {
    const Command& head = commands_[first];
    std::size_t end = first + 1;
    // The snapped flag is not compared: its effect is already in the vertices, so it need not
    // split a call.
    while (end < commands_.size() && commands_[end].texture == head.texture && commands_[end].blend == head.blend &&
           commands_[end].scissor == head.scissor)
        ++end;
    return end;
}

void Renderer::draw(RenderDevice& device, const AffineTransform& designToPixels) {
    drawCalls_ = 0;
    // Counted after trimming, so quads that were wholly hidden are not in the number.
    quadsFlushed_ = commands_.size();
    startDecodingPictures();
    for (std::size_t first = 0, end = 0; first < commands_.size(); first = end) {
        end = runEnd(first);
        const Command& head = commands_[first];
        const std::size_t quads = end - first;
        indices_.clear();
        for (std::size_t q = 0; q < quads; ++q) {
            // Corners are bl, br, tl, tr: two triangles sharing the diagonal br-tl.
            const int base = static_cast<int>(q * 4);
            // Indices count from the batch's own first vertex, as its vertex pointer starts at
            // first * 4. The second quad of a batch gives 4, 5, 6, 6, 5, 7.
            for (int k : {0, 1, 2, 2, 1, 3}) indices_.push_back(base + k);
        }
        // The batch points into this renderer's vectors. The index list is refilled for the next
        // call, so its contents hold just for this draw.
        DrawBatch batch{head.texture, head.blend, head.scissor >= 0, {},
                        vertices_.data() + first * 4, static_cast<int>(quads * 4),
                        indices_.data(), static_cast<int>(indices_.size())};
        if (batch.scissored)
            batch.scissor = designToPixels.apply(scissors_[static_cast<std::size_t>(head.scissor)]);
        device.draw(batch);
        ++drawCalls_;
    }

    discard();
}

void Renderer::startDecodingPictures() const {
    const Texture2D* last = nullptr;
    for (const Command& command : commands_) {
        // Skips repeats that stand next to each other; with textures A, B, A, the first one is
        // asked again if it is still not on the device.
        if (command.texture == last) continue;
        last = command.texture;
        if (last && !last->isOnDevice()) last->startDecoding();
    }
}

namespace {

struct Bounds {
    float x0, y0, x1, y1;
};

Bounds boundsOf(const Vertex* corners) {
    // Minimum and maximum over the corners also serve turned quads, whose bounds are then larger
    // than the quad itself.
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

// A quad with its sides along the screen's, on whole pixels: its bounds.
std::optional<Bounds> pixelBounds(const Vertex* c) {
    // Corners are bl, br, tl, tr, so this asks for level bottom and top edges and upright left and
    // right ones. A turned quad gets no bounds, as it would not fill them.
    if (c[0].position.y != c[1].position.y || c[2].position.y != c[3].position.y ||
        c[0].position.x != c[2].position.x || c[1].position.x != c[3].position.x)
        return std::nullopt;
    const Bounds b = boundsOf(c);
    for (const float at : {b.x0, b.y0, b.x1, b.y1})
        if (at != std::floor(at)) return std::nullopt;
    return b;
}

// Such a quad shows its texture a texel row per pixel row, so any band of its rows shows whole
// texels.
bool showsTexelRows(const Vertex* c, const Texture2D* texture) {
    if (!texture) return true;
    // A span of 0.25 in a texture 256 pixels high is 64 texels, so the quad has to be 64 pixels
    // high. Absolute values let pictures drawn upside down pass too.
    const float texels = (c[0].texCoords.y - c[2].texCoords.y) * static_cast<float>(texture->pixelsHigh());
    return std::abs(std::abs(texels) - std::abs(c[0].position.y - c[2].position.y)) <= 1e-3f;
}

// Whether the spans lie over every column of [x0, x1).
bool spanned(float x0, float x1, std::vector<std::pair<float, float>>& spans) {
    std::sort(spans.begin(), spans.end());
    float reach = x0;
    for (const auto& [from, to] : spans) {
        // With the spans sorted by start, a gap here cannot be filled by a later one: 0 to 4 and 6
        // to 10 over [0, 10) stop at 4.
        if (from > reach) break;
        reach = std::max(reach, to);
    }
    return reach >= x1;
}

// How far up from the foot of `b` (y grows down) each of its rows lies wholly under `covers`:
// the top of that band, b.y1 when its lowest row is not. With `fromAbove`, how far down from
// its top: the foot of that band, b.y0 when none.
float coveredEdge(const Bounds& b, const std::vector<Bounds>& covers, bool fromAbove) {
    // Example from above, for rows 0 to 10 under full-width covers 0 to 4 and 2 to 6: the edge
    // goes from 0 to 4, then to 6, where no cover holds the next row, and 6 is returned.
    float edge = fromAbove ? b.y0 : b.y1;
    std::vector<std::pair<float, float>> spans;
    while (fromAbove ? edge < b.y1 : edge > b.y0) {
        // The covers of the row next to the edge, and the band that all of them hold.
        spans.clear();
        float band = fromAbove ? b.y1 : b.y0;
        for (const Bounds& c : covers) {
            // The row next to the edge lies below it when going down and above it when going up,
            // hence the different open ends. A cover that passes reaches beyond the edge, so each
            // round moves on and the loop ends.
            const bool holdsRow = fromAbove ? c.y0 <= edge && edge < c.y1 : c.y0 < edge && edge <= c.y1;
            if (!holdsRow || c.x1 <= b.x0 || c.x0 >= b.x1) continue;
            spans.emplace_back(c.x0, c.x1);
            band = fromAbove ? std::min(band, c.y1) : std::max(band, c.y0);
        }
        if (spans.empty() || !spanned(b.x0, b.x1, spans)) break;
        edge = band;
    }
    return edge;
}

// Only the quad's rows [y0, y1), its texture rows cut with them: an upright quad shows a texel
// row per pixel row.
void keepRows(Vertex* corners, float y0, float y1, const Texture2D* texture) {
    const float high = texture ? static_cast<float>(texture->pixelsHigh()) : 1;
    for (const auto& [a, b] : {std::pair{0, 2}, std::pair{1, 3}}) {
        const Vertex from = corners[a], to = corners[b];
        // Tells whether texture rows grow with screen y. For a foot at y 100 with coordinate 1 and
        // a top at y 36 with 0, in a texture 64 high, this is 1, and a cut at y 50 lands on row 64
        // + (50 - 100) = 14.
        const float down = (to.texCoords.y - from.texCoords.y) * (to.position.y - from.position.y) >= 0 ? 1 : -1;
        const auto at = [&](float y) {
            const float row = std::round(from.texCoords.y * high) + down * (y - from.position.y);
            return Vertex{{from.position.x, y}, from.color,
                          {from.texCoords.x, texture ? Texture2D::coordinateOf(row, high) : from.texCoords.y}};
        };
        const bool aIsHigher = from.position.y < to.position.y;
        corners[a] = at(aIsHigher ? y0 : y1);
        corners[b] = at(aIsHigher ? y1 : y0);
    }
}

}  // namespace

void Renderer::trimHiddenRows() {
    std::vector<bool> hidden(commands_.size(), false);
    std::vector<Bounds> later;
    for (std::size_t first = 0, end = 0; first < commands_.size(); first = end) {
        end = runEnd(first);
        // A run shares one scissor, so a cover is clipped just as the quads under it are. Blended
        // quads let what is below show through and hide nothing.
        if (!(commands_[first].blend == BlendFunc::opaque()) || end - first < 2) continue;
        // Within one call of opaque quads, a later quad replaces what an earlier one drew.
        later.clear();
        // Goes from the last quad back, so that `later` holds the quads drawn after this one.
        for (std::size_t q = end; q-- > first;) {
            Vertex* corners = &vertices_[q * 4];
            const std::optional<Bounds> bounds = pixelBounds(corners);
            if (!bounds) continue;
            // For rows 0 to 10, a cover over 0 to 4 leaves 4 to 10. One over 3 to 6 touches
            // neither end and trims nothing, while 0 to 6 and 6 to 10 together give top 10 and
            // foot 0, which hides the quad.
            const float top = coveredEdge(*bounds, later, true), foot = coveredEdge(*bounds, later, false);
            if (foot <= top) hidden[q] = true;
            else if ((top > bounds->y0 || foot < bounds->y1) && showsTexelRows(corners, commands_[q].texture))
                keepRows(corners, top, foot, commands_[q].texture);
            // The full bounds are still right for a trimmed or hidden quad: the rows it lost are
            // painted by quads already in the list.
            later.push_back(*bounds);
        }
    }
    // What lies wholly under later quads is not drawn at all.
    std::size_t kept = 0;
    // Closes the gaps in place. `kept` is at most q, so no command is overwritten before it has
    // been read.
    for (std::size_t q = 0; q < commands_.size(); ++q) {
        if (hidden[q]) continue;
        commands_[kept] = commands_[q];
        std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(q * 4), 4,
                    vertices_.begin() + static_cast<std::ptrdiff_t>(kept * 4));
        ++kept;
    }
    commands_.resize(kept);
    vertices_.resize(kept * 4);
}

bool Renderer::firstCallCovers(Size frame) const {
    // A blended first call needs a known colour beneath it, and a scissored one may leave part of
    // the frame untouched.
    if (commands_.empty() || !(commands_[0].blend == BlendFunc::opaque()) || commands_[0].scissor >= 0) return false;
    std::vector<Bounds> covers;
    for (std::size_t q = 0, end = runEnd(0); q < end; ++q)
        if (const std::optional<Bounds> bounds = pixelBounds(&vertices_[q * 4]))
            covers.push_back(*bounds);
    const Bounds whole{0, 0, frame.width, frame.height};
    // The frame is covered when the covered band, growing up from its foot, reaches its top.
    return coveredEdge(whole, covers, false) <= whole.y0;
}

void Renderer::hoistOpaqueQuads() {
    for (std::size_t first = 0; first < commands_.size();) {
        std::size_t end = first + 1;
        // Blend is left out of the comparison, so a group spans several draw calls; quads do not
        // move from one group to another.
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
    // Opaque quads at the head of the group are already in place; the moved ones join their end.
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
        // Compared with the quads that stay, as those that move keep their order among themselves.
        // An opaque quad that has to stay also holds back later ones over it: for O1, B2, O3, O4
        // with just O3 over B2, the result is O1, O4, B2, O3.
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
    // The two lists together hold every quad from firstBlended to the group's end, so writing them
    // back fills that range exactly.
    std::copy(commands.begin(), commands.end(), commands_.begin() + static_cast<std::ptrdiff_t>(firstBlended));
    std::copy(vertices.begin(), vertices.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(firstBlended * 4));
}

void Renderer::discard() {
    commands_.clear();
    vertices_.clear();
    scissors_.clear();
    // Clearing the stack keeps a push that was not popped from clipping the next frame. The
    // counters of the last flush stay readable.
    scissorStack_.clear();
}

}  // namespace ink
