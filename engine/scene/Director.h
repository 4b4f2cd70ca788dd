#pragma once
// The one director: the scene stack, the frame (scheduler, actions, drawing), pause and the
// main loop's running flag, and the view: window pixels stretched over the design area.

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TouchDispatcher.h"

namespace ink {

class Layer;
class Node;
class Scene;

class Director {
public:
    static Director& shared();

    // --- scenes: the stack changes at once, the running scene between frames ---
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return running_.get(); }
    std::size_t getSceneCount() const { return stack_.size(); }
    // Whether `scene` is on the stack, running or waiting under another.
    bool hasScene(const Scene* scene) const;

    // --- the frame ---
    // One frame of dt seconds: switch scene if one is due, step (unless paused), draw into the
    // renderer, flush to `device` (if any), drain the autorelease pool.
    void drawFrame(float dt, RenderDevice* device);
    // Draws the scenes as the last frame left them, stepping nothing: for a frame that was run
    // without a device and whose pixels are wanted after all.
    void redraw(RenderDevice& device);
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Frozen from outside the game (a replay held still): frames draw what is there and
    // nothing else happens, no scene change, no step, no frame counted. The game never sees
    // it; isPaused() stays the game's own.
    void setFrozen(bool frozen) { frozen_ = frozen; }
    bool isFrozen() const { return frozen_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    float getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    unsigned getTotalFrames() const { return totalFrames_; }

    // --- the view ---
    bool hasView() const { return frameSize_.width > 0 && frameSize_.height > 0; }
    void setFrameSize(const Size& pixels) { frameSize_ = pixels; }
    Size getFrameSize() const { return frameSize_; }
    // Exact fit: the design area covers the whole frame on both axes, without borders.
    void setDesignResolutionSize(float width, float height) { designSize_ = {width, height}; }
    Size getWinSize() const { return designSize_; }
    // A point in window pixels (y down) to design points (y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;
    AffineTransform designToPixels() const;
    // The frame's size in device pixels.
    Size pixelFrame() const;

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }
    // Drawn over whatever scene runs, every frame, paused or not (the menus' focus mark).
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return overlay_.get(); }
    // Drawn over the overlay too: a read-out about the game rather than part of it (a replay's).
    void setTopOverlay(Node* overlay);
    Node* getTopOverlay() const { return topOverlay_.get(); }
    Renderer& getRenderer() { return renderer_; }

    // --- the Back key ---
    void addKeypadDelegate(Layer* layer);
    void removeKeypadDelegate(Layer* layer);
    void dispatchBackKey();

    // Forgets every scene and resets the clocks and flags; for tests and a clean shutdown.
    void reset();

private:
    Director() = default;
    ~Director() = default;
    void setNextScene();
    // The scenes into the renderer, then to `device`, or dropped without one.
    void render(RenderDevice* device);

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    RefPtr<Node> overlay_;
    RefPtr<Node> topOverlay_;
    bool sceneChangePending_ = false;
    bool runningWasRemoved_ = false;

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    Renderer renderer_;
    std::vector<Layer*> keypadDelegates_;

    bool paused_ = false;
    bool frozen_ = false;
    bool animating_ = true;
    bool ended_ = false;
    float animationInterval_ = 1.0f / 60.0f;
    unsigned totalFrames_ = 0;

    Size frameSize_;
    Size designSize_{480, 320};
};

}  // namespace ink
