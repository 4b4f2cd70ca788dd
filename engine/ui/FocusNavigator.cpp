#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Director.h"
#include "engine/scene/Popup.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/FocusOutline.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Visibility.h"

namespace ink {

Rect worldFrameOf(const Node& node) {
    const Size size = node.getContentSize();
    const AffineTransform toWorld = node.nodeToWorldTransform();
    const Vec2 corners[] = {toWorld.apply({0, 0}), toWorld.apply({size.width, 0}),
                            toWorld.apply({0, size.height}), toWorld.apply({size.width, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

// A frame stands a little clear of a text's first and last letters.
constexpr float kFrameSpaceAside = 4;

Vec2 centreOf(const Rect& r) { return {r.getMidX(), r.getMidY()}; }

// What the focusable says it shows; only nodes that are focusables are ever kept.
Rect frameOf(Node& node) { return dynamic_cast<Focusable&>(node).focusFrame(); }

void collect(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    if (auto* focusable = dynamic_cast<Focusable*>(node); focusable && focusable->canTakeFocus()) out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, out);
}

// How far `to` lies from `from` going `direction`; infinite when it is not that way at all.
// The sideways offset counts three times, so the focus keeps to its row or column.
float distanceAlong(FocusDirection direction, Vec2 from, Vec2 to) {
    float ahead = 0, aside = 0;
    switch (direction) {
        case FocusDirection::Left: ahead = from.x - to.x, aside = to.y - from.y; break;
        case FocusDirection::Right: ahead = to.x - from.x, aside = to.y - from.y; break;
        case FocusDirection::Up: ahead = to.y - from.y, aside = to.x - from.x; break;
        case FocusDirection::Down: ahead = from.y - to.y, aside = to.x - from.x; break;
    }
    if (ahead < 1) return std::numeric_limits<float>::infinity();
    return ahead + 3 * std::fabs(aside);
}

// Whether `to` lies wholly beyond `from`'s edge going `direction` (a couple of points of
// overlap allowed): a wide slider above a button is above it, not beside it.
bool whollyBeyond(FocusDirection direction, const Rect& from, const Rect& to) {
    constexpr float kTolerance = 2;
    switch (direction) {
        case FocusDirection::Left: return to.getMaxX() <= from.getMinX() + kTolerance;
        case FocusDirection::Right: return to.getMinX() >= from.getMaxX() - kTolerance;
        case FocusDirection::Up: return to.getMinY() >= from.getMaxY() - kTolerance;
        case FocusDirection::Down: return to.getMaxY() <= from.getMinY() + kTolerance;
    }
    return false;
}

}  // namespace

// The line drawn over the running scene around the focused button's own shape.
class FocusNavigator::Mark : public Node {
public:
    explicit Mark(FocusNavigator& navigator) : navigator_(navigator) {}

    void visit(Renderer& renderer, const AffineTransform&, float) override {
        Node* focused = navigator_.getFocused();
        navigator_.markItself(focused);
        if (!focused || !focused->isVisible()) return;
        const auto& focusable = dynamic_cast<Focusable&>(*focused);
        if (focusable.marksItself()) return;
        // A slow pulse tells the mark from the art.
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Director::shared().getTotalFrames()) * 0.12f);
        const auto opacity = static_cast<unsigned char>(180 + 75 * pulse);
        // A line around a picture that reaches the window's edge would be drawn out of sight.
        const Size win = Director::shared().getWinSize();
        const float edge = FocusOutline::reach() + 1;
        const Sprite* picture = focusable.focusPicture();
        const auto inSight = [&](const Rect& r) {
            return r.getMinX() >= edge && r.getMinY() >= edge && r.getMaxX() <= win.width - edge &&
                   r.getMaxY() <= win.height - edge;
        };
        if (picture && inSight(worldFrameOf(*picture)) && outline_.drawAround(renderer, *picture, opacity)) return;
        // A frame as large as the window (a panel that closes wherever it is tapped) is marked
        // just inside the window's edge, where the line can be seen.
        const Rect frame = focusable.focusFrame();
        const float x0 = std::max(frame.getMinX() - kFrameSpaceAside, edge);
        const float y0 = std::max(frame.getMinY(), edge);
        const float x1 = std::min(frame.getMaxX() + kFrameSpaceAside, win.width - edge);
        const float y1 = std::min(frame.getMaxY(), win.height - edge);
        outline_.drawAround(renderer, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}, opacity);
    }

private:
    FocusNavigator& navigator_;
    FocusOutline outline_;
};

FocusNavigator::FocusNavigator() : mark_(new Mark(*this)) {
    mark_->release();  // the RefPtr holds the one reference
}

FocusNavigator::~FocusNavigator() {
    if (Director::shared().getOverlay() == mark_.get()) Director::shared().setOverlay(nullptr);
}

// A popup keeps the focus inside it.
std::vector<Node*> FocusNavigator::focusables() {
    std::vector<Node*> found;
    if (Node* popup = topPopup()) collect(popup, found);
    else if (Scene* scene = Director::shared().getRunningScene()) collect(scene, found);
    return found;
}

Focusable* FocusNavigator::reachable(Node* node) {
    if (!node || !isShownInRunningTree(*node)) return nullptr;
    const Node* root = node;
    while (root->getParent()) root = root->getParent();
    if (root != Director::shared().getRunningScene()) return nullptr;
    if (const Node* popup = topPopup(); popup && !isInside(node, popup)) return nullptr;
    auto* focusable = dynamic_cast<Focusable*>(node);
    return focusable && focusable->canTakeFocus() ? focusable : nullptr;
}

bool FocusNavigator::ensureFocus() {
    if (reachable(focused_.get())) return true;
    // A popup over the focus only covers it: it comes back there when the popup goes.
    if (focused_ && isShownInRunningTree(*focused_)) covered_.push_back(focused_);
    focused_ = nullptr;
    if (!covered_.empty() && reachable(covered_.back().get())) {
        focused_ = covered_.back();
        covered_.pop_back();
        return true;
    }
    std::erase_if(covered_, [](const RefPtr<Node>& n) { return !n->isRunning(); });
    // A menu that names where the focus belongs is a panel asking for the player's answer; the
    // newest such wins. Else the last thing drawn is the newest panel: the first of its group.
    const std::vector<Node*> candidates = focusables();
    if (candidates.empty()) return false;
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        auto* menu = dynamic_cast<Menu*>((*it)->getParent());
        if (menu && menu->getDefaultFocus() && reachable(menu->getDefaultFocus())) {
            focused_ = menu->getDefaultFocus();
            return true;
        }
    }
    const Node* group = candidates.back()->getParent();
    focused_ = *std::find_if(candidates.begin(), candidates.end(),
                             [group](const Node* n) { return n->getParent() == group; });
    return true;
}

Node* FocusNavigator::getFocused() {
    if (!markShown_ || (quiet_ && quiet_())) return nullptr;
    return ensureFocus() ? focused_.get() : nullptr;
}

void FocusNavigator::focusOn(Node* node) {
    focused_ = node;
    if (Focusable* focusable = reachable(node)) focusable->focusGained();
    // A row that lights itself does so before the frame draws it, not a frame late.
    markItself(getFocused());
}

void FocusNavigator::showMark() {
    // Put back each time: a director reset forgets its overlay.
    Director::shared().setOverlay(mark_.get());
    markShown_ = true;
}

void FocusNavigator::move(FocusDirection direction) {
    if (!markShown_ || !reachable(focused_.get())) {
        // The first key shows where the focus is.
        showMark();
        if (ensureFocus()) focusOn(focused_.get());
        return;
    }
    if (reachable(focused_.get())->steerFocus(direction)) return;
    const Rect from = frameOf(*focused_);
    const std::vector<Node*> candidates = focusables();
    // The nearest of those wholly that way first; only when there is none, the nearest by centres.
    for (const bool wholly : {true, false}) {
        Node* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (Node* candidate : candidates) {
            if (candidate == focused_.get()) continue;
            const Rect to = frameOf(*candidate);
            if (wholly && !whollyBeyond(direction, from, to)) continue;
            const float distance = distanceAlong(direction, centreOf(from), centreOf(to));
            if (distance < bestDistance) bestDistance = distance, best = candidate;
        }
        if (best) return focusOn(best);
    }
}

void FocusNavigator::press(bool down) {
    TouchDispatcher& touches = Director::shared().getTouchDispatcher();
    if (!down) {
        if (!pressing_) return;
        pressing_ = false;
        touches.dispatch({{TouchPhase::Ended, kPressTouchId, pressedAt_}});
        return;
    }
    if (pressing_) return;  // the key repeats while held
    if (!markShown_ || !reachable(focused_.get())) {
        showMark();
        if (ensureFocus()) focusOn(focused_.get());
        return;
    }
    pressing_ = true;
    pressedAt_ = centreOf(frameOf(*focused_));
    touches.dispatch({{TouchPhase::Began, kPressTouchId, pressedAt_}});
}

void FocusNavigator::pointerUsed() {
    markShown_ = false;
    markItself(nullptr);
}

void FocusNavigator::markItself(Node* focused) {
    if (focused == selfMarked_.get()) return;
    if (auto* old = dynamic_cast<Focusable*>(selfMarked_.get())) old->setMarked(false);
    selfMarked_ = nullptr;
    if (auto* now = dynamic_cast<Focusable*>(focused); now && now->marksItself()) {
        now->setMarked(true);
        selfMarked_ = focused;
    }
}

void FocusNavigator::reveal() {
    const bool wasShown = markShown_;
    showMark();
    if (!wasShown && ensureFocus()) focusOn(focused_.get());
}

void FocusNavigator::reset() {
    markItself(nullptr);
    markShown_ = false;
    pressing_ = false;
    focused_ = nullptr;
    covered_.clear();
}

}  // namespace ink
