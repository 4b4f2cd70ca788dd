#pragma once
// The autoplayer's hand on the real screens: the game run headless without drawing, frame by
// frame, and a finger that taps the centre of a button as it stands in the window, or drags a
// list slowly enough that it does not coast. Buttons are found in the running scene's tree by
// their tags (or, on a popup, by the text they show), the way a player finds them by looking.

#include <functional>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

class GameApp;
namespace ink {
class MenuItem;
class Node;
}  // namespace ink

// The headless runner, but nothing is drawn, nor any picture decoded: the bot reads the
// screens, not the pixels.
class UndrawnBackend : public ink::HeadlessBackend {
public:
    UndrawnBackend() : HeadlessBackend(frameSizeFor({480, 320})) { ink::TextureCache::shared().setDecodingAhead(false); }
    ~UndrawnBackend() override { ink::TextureCache::shared().setDecodingAhead(true); }
    UndrawnBackend(const UndrawnBackend&) = delete;
    UndrawnBackend& operator=(const UndrawnBackend&) = delete;
    ink::RenderDevice* device() override { return nullptr; }
};

// The first child of the running scene that is a T, or null.
template <class T>
T* runningLayer() {
    const ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (ink::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// The child tagged `itemTag` of the menu tagged `menuTag` on `parent`, or null.
ink::Node* itemTagged(ink::Node* parent, int menuTag, int itemTag);
// The first menu item under `node` (depth first), or null.
ink::MenuItem* firstItem(ink::Node* node);
// The first menu item under `node` (depth first) with `tag`, or null.
ink::MenuItem* findItem(ink::Node* node, int tag);
// The first menu item under `node` (depth first) that reads `text`, or null.
ink::MenuItem* findItemReading(ink::Node* node, const std::string& text);

class MenuFinger {
public:
    MenuFinger(GameApp& app, ink::HeadlessBackend& backend) : app_(app), backend_(backend) {}

    // One frame; false once the game has ended.
    bool frame();
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool until(const std::function<bool()>& done, int limit);
    void settle(int frames);

    // Down on the centre of the node's frame in the window, lifted a frame later, and a frame
    // for what the press asks for.
    void tap(const ink::Node& node);
    void tapAt(ink::Vec2 point);
    // A finger put down at `from`, moved to `to` a few points a frame, and lifted there.
    void drag(ink::Vec2 from, ink::Vec2 to);
    // Taps what `find` gives, again while `done` does not follow within a second or so (a
    // button still sliding in, a screen not yet taking touches); false when it never did.
    bool press(const std::function<ink::Node*()>& find, const std::function<bool()>& done);

    ink::HeadlessBackend& backend() { return backend_; }
    // Frames spent looking at the screen before each press, as a player would (none by default:
    // the bot presses as soon as the button is there).
    void lookBeforePressing(int frames) { lookFrames_ = frames; }

private:
    GameApp& app_;
    ink::HeadlessBackend& backend_;
    int lookFrames_ = 0;
};
