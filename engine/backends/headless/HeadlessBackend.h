#pragma once
// Runs the game without a window: software drawing into an offscreen surface, a clock that
// advances exactly one animation interval per frame, and a script of what the player does at
// which frame. Same script, same seed: same pictures.
//
// Frames count the main loop's turns from 0, drawn or not (a stopped director still lets time
// pass). Events for frame n reach the game before frame n is drawn.

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/Backend.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace ink {

class SdlRenderDevice;

class HeadlessBackend : public Backend {
public:
    // Frame size in pixels; frameSizeFor gives the usual one for a design size.
    explicit HeadlessBackend(Size frameSize);
    // Twice the design size: the art's pixels per point.
    static Size frameSizeFor(Size designSize);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // --- the script ---
    // A touch at a point in design points, placed through the director's view when delivered.
    void touchAt(unsigned frame, TouchPhase phase, int id, Vec2 designPoint);
    // Began at `frame`, ended at the next.
    void tapAt(unsigned frame, Vec2 designPoint, int id = 0);
    void keyAt(unsigned frame, int key, bool down);
    // Typed (or pasted) at `frame`: delivered whether text input is on or not.
    void textAt(unsigned frame, const std::string& text);
    // Back, Hidden, Shown, FocusLost, FocusGained or Quit.
    void eventAt(unsigned frame, PlatformEvent::Kind kind);
    // Quit once `frames` frames have passed.
    void quitAfter(unsigned frames);
    // Saved right after frame `frame` is drawn.
    void screenshotAt(unsigned frame, const std::string& pngPath);
    // Off, frames run without a device (the game steps the same, and decoded pictures wait in
    // memory) and the last frame is drawn only when its pixels are read or saved: a long
    // script that looks at few frames runs at the speed of its game. On by default.
    void setDrawing(bool everyFrame) { drawing_ = everyFrame; }

    // --- what came out ---
    unsigned currentFrame() const { return frame_; }
    // Whether the game last asked for text input (a phone would show its keyboard).
    bool textInputOn() const { return textInput_; }
    // The last frame drawn; false, with a log line, when the file cannot be written.
    bool saveScreenshot(const std::string& pngPath) const;
    // In frame pixels, y down; transparent black outside the frame.
    Color4B pixelAt(int x, int y) const;
    // At a design point, through the director's view.
    Color4B pixelAtDesignPoint(Vec2 point) const;

    // --- Backend ---
    Size frameSize() const override;
    RenderDevice* device() override;
    void pollEvents(std::vector<PlatformEvent>& out) override;
    float frameTime(float interval) override { return interval; }
    void endFrame(float interval) override;
    void waitForEvents() override;
    void setTextInput(bool on) override { textInput_ = on; }

private:
    struct Scripted {
        unsigned frame;
        PlatformEvent event;
        bool inDesignPoints;  // a touch still to be placed in pixels
    };
    struct Screenshot {
        unsigned frame;
        std::string path;
    };

    void add(unsigned frame, PlatformEvent event, bool inDesignPoints = false);
    // Reading the surface between frames must see every queued draw, and a frame run
    // without drawing drawn.
    void flushDrawing() const;

    Size frameSize_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    std::vector<Scripted> script_;  // in frame order
    std::vector<Screenshot> screenshots_;
    unsigned frame_ = 0;
    unsigned quitFrame_ = ~0u;
    bool drawing_ = true;
    mutable bool undrawn_ = false;  // the last frame ran without drawing
    bool textInput_ = false;
};

}  // namespace ink
