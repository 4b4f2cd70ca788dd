#include "engine/scene/Director.h"

#include <algorithm>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Popup.h"
#include "engine/scene/Scene.h"

namespace ink {

// Never destroyed: tearing the scenes down at exit would run game code (a stage saving its
// slot) after the statics it uses are gone. A clean shutdown calls reset() itself.
Director& Director::shared() {
    static auto* director = new Director();
    return *director;
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = nullptr;
    overlay_ = nullptr;
    topOverlay_ = nullptr;
    for (auto& scene : stack_) scene->cleanup();
    stack_.clear();
    sceneChangePending_ = false;
    runningWasRemoved_ = false;
    keypadDelegates_.clear();
    touchDispatcher_.cancelAll();
    scheduler_.setTimeScale(1.0f);
    paused_ = false;
    frozen_ = false;
    animating_ = true;
    ended_ = false;
    totalFrames_ = 0;
    AutoreleasePool::shared().drain();
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene || !stack_.empty()) return;
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (stack_.empty()) {
        pushScene(scene);
        return;
    }
    // Only a running scene that leaves the stack is marked for cleanup. One covered by a push is
    // not, so its callbacks stay paused until it is uncovered.
    if (stack_.back() == running_) runningWasRemoved_ = true;
    stack_.back() = scene;
    sceneChangePending_ = true;
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    stack_.emplace_back(scene);
    sceneChangePending_ = true;
}

void Director::popScene() {
    if (stack_.empty()) return;
    if (stack_.back() == running_) runningWasRemoved_ = true;
    stack_.pop_back();
    if (stack_.empty()) end();
    else sceneChangePending_ = true;
}

bool Director::hasScene(const Scene* scene) const {
    return std::any_of(stack_.begin(), stack_.end(), [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
}

void Director::setNextScene() {
    sceneChangePending_ = false;
    RefPtr<Scene> next = stack_.empty() ? RefPtr<Scene>() : stack_.back();
    // The stack may have changed and come back between frames, as when a pushed scene is popped
    // again; the running scene then sees neither exit nor enter.
    if (next == running_) {
        runningWasRemoved_ = false;
        return;
    }
    if (running_) {
        running_->onExit();
        // A scene that left the stack is done for; one pushed over keeps its state.
        if (runningWasRemoved_) running_->cleanup();
    }
    runningWasRemoved_ = false;
    running_ = next;
    if (running_) running_->onEnter();
}

// --- the frame ---

void Director::drawFrame(float dt, RenderDevice* device) {
    if (!frozen_) {
        if (sceneChangePending_) setNextScene();
        if (!paused_) {
            actionManager_.update(dt * scheduler_.getTimeScale());
            scheduler_.update(dt);
        }
    }
    render(device);
    TextureCache::shared().uploadPreparedImages(device);
    if (!frozen_) ++totalFrames_;
    AutoreleasePool::shared().drain();
}

void Director::redraw(RenderDevice& device) {
    render(&device);
    AutoreleasePool::shared().drain();
}

void Director::render(RenderDevice* device) {
    // With nowhere to draw, the scene is not even walked: drawing changes nothing of the game.
    if (!device) return;
    if (running_) running_->visit(renderer_, AffineTransform::identity(), 1.0f);
    if (overlay_) overlay_->visit(renderer_, AffineTransform::identity(), 1.0f);
    if (topOverlay_) topOverlay_->visit(renderer_, AffineTransform::identity(), 1.0f);
    renderer_.flushFrame(*device, designToPixels(), pixelFrame());
}

void Director::setOverlay(Node* overlay) { overlay_ = overlay; }

void Director::setTopOverlay(Node* overlay) { topOverlay_ = overlay; }

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

// --- the view ---

Size Director::pixelFrame() const { return hasView() ? frameSize_ : Size(designSize_.width * 2, designSize_.height * 2); }

AffineTransform Director::designToPixels() const {
    const Size frame = pixelFrame();
    const float sx = frame.width / designSize_.width;
    const float sy = frame.height / designSize_.height;
    return {sx, 0, 0, -sy, 0, frame.height};
}

Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return designToPixels().inverted().apply(viewPoint);
}

// --- the Back key ---

void Director::addKeypadDelegate(Layer* layer) {
    if (std::find(keypadDelegates_.begin(), keypadDelegates_.end(), layer) == keypadDelegates_.end())
        keypadDelegates_.push_back(layer);
}

void Director::removeKeypadDelegate(Layer* layer) { std::erase(keypadDelegates_, layer); }

void Director::dispatchBackKey() {
    // A popup answers the key itself; the screen under it never hears it.
    if (Node* popup = topPopup()) {
        const RefPtr<Node> keepAlive(popup);
        if (const auto back = popup->getPopupRole()->back) back();
        return;
    }
    // A handler may change scenes, which removes delegates: walk a copy.
    const std::vector<Layer*> delegates = keypadDelegates_;
    for (Layer* layer : delegates)
        if (std::find(keypadDelegates_.begin(), keypadDelegates_.end(), layer) != keypadDelegates_.end())
            layer->keyBackClicked();
}

}  // namespace ink
