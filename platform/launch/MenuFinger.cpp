/*
 * Turns searches of the scene tree and made-up touches into whole frames of a game. A touch is
 * stamped with the backend's current frame, and frames must then run for the game to take it.
 * press() joins the two: it looks for a node, taps its centre and waits for a condition, with a
 * bounded number of tries.
 */
#include "platform/launch/MenuFinger.h"

#include <algorithm>
#include <cmath>

#include "app/GameApp.h"
#include "engine/ui/Focusable.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemLabel.h"

namespace {

// Apart from the stage buttons' fingers, and from the mouse.
constexpr int kFingerId = 0x30000;
// Below the list's coasting speed, so a drag stops where the finger lifts.
constexpr float kDragStep = 4;
// Each try waits up to 60 frames for the button and, once it is tapped, up to 60 more for its
// effect.
constexpr int kPressAttempts = 5;
constexpr int kPressPatienceFrames = 60;

template <class Accept>
ink::MenuItem* findItemWhere(ink::Node* node, const Accept& accept) {
    if (!node) return nullptr;
    // A child is tested before its own children, and the node passed in is not tested itself.
    for (ink::Node* child : node->getChildren()) {
        auto* item = dynamic_cast<ink::MenuItem*>(child);
        if (item && accept(*item)) return item;
        if (ink::MenuItem* found = findItemWhere(child, accept)) return found;
    }
    return nullptr;
}

}  // namespace

ink::Node* itemTagged(ink::Node* parent, int menuTag, int itemTag) {
    ink::Node* menu = parent ? parent->getChildByTag(menuTag) : nullptr;
    return menu ? menu->getChildByTag(itemTag) : nullptr;
}

ink::MenuItem* firstItem(ink::Node* node) {
    return findItemWhere(node, [](const ink::MenuItem&) { return true; });
}

ink::MenuItem* findItem(ink::Node* node, int tag) {
    return findItemWhere(node, [tag](const ink::MenuItem& item) { return item.getTag() == tag; });
}

ink::MenuItem* findItemReading(ink::Node* node, const std::string& text) {
    return findItemWhere(node, [&text](const ink::MenuItem& item) {
        const auto* labelled = dynamic_cast<const ink::MenuItemLabel*>(&item);
        return labelled && labelled->getLabel() && labelled->getLabel()->getString() == text;
    });
}

bool MenuFinger::frame() { return app_.runFrame(backend_); }

bool MenuFinger::until(const std::function<bool()>& done, int limit) {
    // The condition is tested before each frame and once more after the last, so a limit of 0
    // still tests it and a change made by the last frame counts.
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        if (!frame()) return false;
    }
    return done();
}

void MenuFinger::settle(int frames) {
    for (int i = 0; i < frames && frame(); ++i) {
    }
}

void MenuFinger::tap(const ink::Node& node) {
    const ink::Rect box = ink::worldFrameOf(node);
    tapAt({box.getMidX(), box.getMidY()});
}

void MenuFinger::tapAt(ink::Vec2 point) {
    backend_.tapAt(backend_.currentFrame(), point, kFingerId);
    settle(3);
}

void MenuFinger::drag(ink::Vec2 from, ink::Vec2 to) {
    backend_.touchAt(backend_.currentFrame(), ink::TouchPhase::Began, kFingerId, from);
    frame();
    const ink::Vec2 way = to - from;
    // A way of 10 points gives 10 / 4 = 2.5, rounded up to 3 steps of about 3.3 points. At the
    // last step t is 1, so the finger reaches `to` before it lifts. A drag of no length still
    // makes one step.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(way.x, way.y) / kDragStep)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        backend_.touchAt(backend_.currentFrame(), ink::TouchPhase::Moved, kFingerId, from + way * t);
        frame();
    }
    backend_.touchAt(backend_.currentFrame(), ink::TouchPhase::Ended, kFingerId, to);
    settle(2);
}

bool MenuFinger::press(const std::function<ink::Node*()>& find, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < kPressAttempts; ++attempt) {
        ink::Node* node = nullptr;
        // The wait can end on done() with no node found, so done() is asked again before the node
        // is used.
        if (!until([&] { return (node = find()) != nullptr || done(); }, kPressPatienceFrames)) continue;
        if (done()) return true;
        if (lookFrames_ > 0) {
            settle(lookFrames_);
            if (done()) return true;
            // Frames have run since the node was found and may have replaced the screen, so the
            // old pointer is not used again.
            if (!(node = find())) continue;
        }
        tap(*node);
        if (until(done, kPressPatienceFrames)) return true;
    }
    return false;
}
