/*
 * Runs the main loop's turns without a window by drawing through SDL's software renderer into a
 * surface in memory. Scripted input waits in a list sorted by frame; pollEvents hands out what is
 * due, and endFrame saves the screenshots asked for and moves frame_ on. The pixel readers and
 * saveScreenshot first go through flushDrawing, which has the shared Director draw a frame that
 * ran undrawn. That Director also turns design points into pixels.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/sdl/SdlRenderDevice.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

namespace ink {

HeadlessBackend::HeadlessBackend(Size frameSize) : frameSize_(frameSize) {
    const int wide = static_cast<int>(frameSize.width), high = static_cast<int>(frameSize.height);
    // RGBA32 keeps the bytes in the order R, G, B, A on any machine, which pixelAt relies on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, wide, high, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        log("HeadlessBackend: no offscreen frame of %d x %d pixels: %s", wide, high, SDL_GetError());
        return;
    }
    device_ = std::make_unique<SdlRenderDevice>(renderer_);
}

HeadlessBackend::~HeadlessBackend() {
    // Taken down in reverse of construction: the device was built on the renderer, and the
    // renderer draws into the surface.
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

Size HeadlessBackend::frameSizeFor(Size designSize) {
    return {designSize.width * Texture2D::kContentScale, designSize.height * Texture2D::kContentScale};
}

// --- the script ---

void HeadlessBackend::add(unsigned frame, PlatformEvent event, bool inDesignPoints) {
    // Stable: events of one frame keep the order they were scripted in.
    const auto at = std::upper_bound(script_.begin(), script_.end(), frame,
                                     [](unsigned f, const Scripted& s) { return f < s.frame; });
    script_.insert(at, {frame, event, inDesignPoints});
}

void HeadlessBackend::touchAt(unsigned frame, TouchPhase phase, int id, Vec2 designPoint) {
    PlatformEvent event{PlatformEvent::Kind::Touch};
    event.touch = {phase, id, designPoint};
    add(frame, event, true);
}

void HeadlessBackend::tapAt(unsigned frame, Vec2 designPoint, int id) {
    touchAt(frame, TouchPhase::Began, id, designPoint);
    touchAt(frame + 1, TouchPhase::Ended, id, designPoint);
}

void HeadlessBackend::keyAt(unsigned frame, int key, bool down) {
    PlatformEvent event{down ? PlatformEvent::Kind::KeyDown : PlatformEvent::Kind::KeyUp};
    event.key = key;
    add(frame, event);
}

void HeadlessBackend::textAt(unsigned frame, const std::string& text) {
    PlatformEvent event{PlatformEvent::Kind::Text};
    event.text = text;
    add(frame, event);
}

void HeadlessBackend::eventAt(unsigned frame, PlatformEvent::Kind kind) { add(frame, PlatformEvent{kind}); }

void HeadlessBackend::quitAfter(unsigned frames) { quitFrame_ = frames; }

void HeadlessBackend::screenshotAt(unsigned frame, const std::string& pngPath) {
    screenshots_.push_back({frame, pngPath});
}

// --- what came out ---

bool HeadlessBackend::saveScreenshot(const std::string& pngPath) const {
    flushDrawing();
    if (!surface_ || IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        log("HeadlessBackend: cannot write screenshot \"%s\": %s", pngPath.c_str(),
            surface_ ? IMG_GetError() : "no frame");
        return false;
    }
    return true;
}

Color4B HeadlessBackend::pixelAt(int x, int y) const {
    flushDrawing();
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are pitch bytes apart, which may be more than four per pixel: with a pitch of 48, pixel
    // (3, 2) starts at byte 108.
    const auto* p = static_cast<const unsigned char*>(surface_->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface_->pitch + static_cast<std::ptrdiff_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Color4B HeadlessBackend::pixelAtDesignPoint(Vec2 point) const {
    const Vec2 pixel = Director::shared().designToPixels().apply(point);
    // A plain cast would turn -0.5 into 0 and read an edge pixel; floor gives -1, which pixelAt
    // treats as outside.
    return pixelAt(static_cast<int>(std::floor(pixel.x)), static_cast<int>(std::floor(pixel.y)));
}

void HeadlessBackend::flushDrawing() const {
    // Uses device_ directly, as device() returns null while drawing is off. Clearing the flag lets
    // further reads of the same frame reuse the picture.
    if (undrawn_ && device_) Director::shared().redraw(*device_);
    undrawn_ = false;
    if (renderer_) SDL_RenderFlush(renderer_);
}

// --- Backend ---

Size HeadlessBackend::frameSize() const { return frameSize_; }

RenderDevice* HeadlessBackend::device() { return drawing_ ? device_.get() : nullptr; }

void HeadlessBackend::pollEvents(std::vector<PlatformEvent>& out) {
    auto due = script_.begin();
    // At frame_ 4, events for frames 2 and 4 go out and one for 5 stays, so an event scripted late
    // still arrives.
    for (; due != script_.end() && due->frame <= frame_; ++due) {
        PlatformEvent event = due->event;
        if (due->inDesignPoints) event.touch.location = Director::shared().designToPixels().apply(event.touch.location);
        out.push_back(event);
    }
    script_.erase(script_.begin(), due);
    // After quitAfter(3), frames 0 to 2 run and the poll at frame 3 adds Quit behind that frame's
    // events.
    if (frame_ >= quitFrame_) out.push_back(PlatformEvent{PlatformEvent::Kind::Quit});
}

void HeadlessBackend::endFrame(float) {
    // Set before the screenshots, whose saving checks it; frame_ advances last so that they match
    // the frame just run.
    undrawn_ = !drawing_;
    if (renderer_ && drawing_) SDL_RenderPresent(renderer_);
    for (const Screenshot& shot : screenshots_)
        if (shot.frame == frame_) saveScreenshot(shot.path);
    ++frame_;
}

// Nothing can wake a script, so time moves on instead until its next event falls due.
void HeadlessBackend::waitForEvents() { ++frame_; }

}  // namespace ink
