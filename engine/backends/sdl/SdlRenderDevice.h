#pragma once
// Draws the renderer's batches with an SDL renderer: the window's in the desktop game, a
// software one on an offscreen surface when headless. The same drawing code serves both.

#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Renderer;

namespace ink {

class SdlRenderDevice : public RenderDevice {
public:
    // Does not own `renderer`; destroy the device first.
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    void clear(Color4B color) override;
    void draw(const DrawBatch& batch) override;
    void upload(const Texture2D& texture) override;

    SDL_Renderer* renderer() const { return renderer_; }

private:
    // The SDL mode for `blend`: an exact one, else the nearest the renderer can do.
    int blendModeFor(BlendFunc blend);
    // The batch's vertices, with turned pictures made safe from the software renderer's blit.
    const Vertex* verticesToDraw(const DrawBatch& batch);

    SDL_Renderer* renderer_;
    bool software_ = false;
    bool customBlendRefused_ = false;
    std::vector<Vertex> nudged_;
};

}  // namespace ink
