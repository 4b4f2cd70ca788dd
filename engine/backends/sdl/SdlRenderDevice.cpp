#include "engine/backends/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <cstddef>

#include "engine/render/Texture2D.h"

namespace ink {
namespace {

// The renderer's vertices go to SDL as they are.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, position) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, texCoords) == offsetof(SDL_Vertex, tex_coord));

SDL_Rect pixelRect(const Rect& r) {
    const int x0 = static_cast<int>(std::lround(r.getMinX())), y0 = static_cast<int>(std::lround(r.getMinY()));
    const int x1 = static_cast<int>(std::lround(r.getMaxX())), y1 = static_cast<int>(std::lround(r.getMaxY()));
    return {x0, y0, x1 - x0, y1 - y0};
}

bool blendFactor(std::uint16_t factor, SDL_BlendFactor& out) {
    switch (factor) {
        case kBlendZero: out = SDL_BLENDFACTOR_ZERO; return true;
        case kBlendOne: out = SDL_BLENDFACTOR_ONE; return true;
        case kBlendSrcColor: out = SDL_BLENDFACTOR_SRC_COLOR; return true;
        case kBlendOneMinusSrcColor: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR; return true;
        case kBlendSrcAlpha: out = SDL_BLENDFACTOR_SRC_ALPHA; return true;
        case kBlendOneMinusSrcAlpha: out = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA; return true;
        case kBlendDstAlpha: out = SDL_BLENDFACTOR_DST_ALPHA; return true;
        case kBlendOneMinusDstAlpha: out = SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA; return true;
        case kBlendDstColor: out = SDL_BLENDFACTOR_DST_COLOR; return true;
        case kBlendOneMinusDstColor: out = SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR; return true;
        default: return false;
    }
}

// Whether the triangle's picture is turned a quarter against its place on screen: its texture
// axes run along the screen's other axes.
bool mapsTurned(const Vertex& a, const Vertex& b, const Vertex& c) {
    const Vec2 e1 = b.position - a.position, e2 = c.position - a.position;
    const Vec2 t1 = b.texCoords - a.texCoords, t2 = c.texCoords - a.texCoords;
    // The linear part of the map from screen to texture, times the determinant of (e1 e2).
    const float m00 = t1.x * e2.y - t2.x * e1.y, m01 = t2.x * e1.x - t1.x * e2.x;
    const float m10 = t1.y * e2.y - t2.y * e1.y, m11 = t2.y * e1.x - t1.y * e2.x;
    return std::abs(m01) + std::abs(m10) > std::abs(m00) + std::abs(m11);
}

// What a renderer without custom modes draws instead.
SDL_BlendMode nearestMode(BlendFunc blend) {
    if (blend.dst == kBlendOne) return SDL_BLENDMODE_ADD;
    if (blend.src == kBlendDstColor || blend.dst == kBlendSrcColor) return SDL_BLENDMODE_MOD;
    if (blend.src == kBlendOne && blend.dst == kBlendZero) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderDevice::~SdlRenderDevice() { Texture2D::releaseDeviceTextures(renderer_); }

void SdlRenderDevice::clear(Color4B color) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::draw(const DrawBatch& batch) {
    if (batch.vertexCount == 0) return;
    if (batch.scissored) {
        const SDL_Rect clip = pixelRect(batch.scissor);
        if (clip.w <= 0 || clip.h <= 0) return;  // clipped away whole
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    SDL_Texture* texture = batch.texture ? batch.texture->deviceTexture(renderer_) : nullptr;
    if (batch.texture && !texture) return;  // the texture said why, once
    const auto mode = static_cast<SDL_BlendMode>(blendModeFor(batch.blend));
    if (texture) SDL_SetTextureBlendMode(texture, mode);
    else SDL_SetRenderDrawBlendMode(renderer_, mode);

    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(verticesToDraw(batch)),
                       batch.vertexCount, batch.indices, batch.indexCount);
}

void SdlRenderDevice::upload(const Texture2D& texture) { texture.deviceTexture(renderer_); }

// SDL's software renderer draws two triangles that form an upright rectangle as a plain blit,
// which can mirror but not turn: a frame stored turned in its sheet, or a sprite at exactly 90
// degrees, would come out transposed. A hundredth of a pixel off upright, such triangles are
// drawn as triangles.
const Vertex* SdlRenderDevice::verticesToDraw(const DrawBatch& batch) {
    if (!software_ || !batch.texture) return batch.vertices;
    bool copied = false;
    for (int i = 0; i + 2 < batch.indexCount; i += 3) {
        const int a = batch.indices[i], b = batch.indices[i + 1], c = batch.indices[i + 2];
        if (!mapsTurned(batch.vertices[a], batch.vertices[b], batch.vertices[c])) continue;
        if (!copied) nudged_.assign(batch.vertices, batch.vertices + batch.vertexCount);
        copied = true;
        nudged_[static_cast<std::size_t>(c)].position.x = batch.vertices[c].position.x + 0.01f;
    }
    return copied ? nudged_.data() : batch.vertices;
}

int SdlRenderDevice::blendModeFor(BlendFunc blend) {
    if (blend == BlendFunc::alpha()) return SDL_BLENDMODE_BLEND;
    if (blend == BlendFunc::additive()) return SDL_BLENDMODE_ADD;
    SDL_BlendFactor src, dst;
    if (customBlendRefused_ || !blendFactor(blend.src, src) || !blendFactor(blend.dst, dst))
        return nearestMode(blend);
    // GL's single-function blending uses the same factors for colour and alpha.
    const SDL_BlendMode custom =
        SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
    // Asking the draw mode is how SDL tells whether this renderer can do it.
    if (SDL_SetRenderDrawBlendMode(renderer_, custom) == 0) return custom;
    customBlendRefused_ = true;
    return nearestMode(blend);
}

}  // namespace ink
