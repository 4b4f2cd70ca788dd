/*
 * Keeps a single notice in a file-wide state and moves it along with whichever scene is running.
 * Showing one builds the panel, stores it and schedules a per-frame update, which re-parents,
 * places and fades it until its time is up. Dismissing undoes all of that and is also how the
 * update ends itself. The state's address is the scheduler's key, so scheduling and unscheduling
 * must both use it.
 */
#include "platform/launch/ScreenNotice.h"

#include <algorithm>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelBMFont.h"

using namespace ink;

namespace {

// Above everything a screen or a stage puts on its scene.
constexpr int kZOrder = 100000;
constexpr float kFadeSeconds = 0.5f;
constexpr const char* kFont = "images/impact_18.fnt";
// The game's dark rounded bar, stretched to the text.
constexpr const char* kBarImage = "images/option/sliderBg.png";
constexpr float kPaddingX = 14, kPaddingY = 3;
// Low on the screen, between the stage select's lower row and its buttons: never over a title.
constexpr float kCentreY = 63;
const Color3B kTextColour{255, 222, 120};

// These references keep the panel and label alive while no scene holds them, before the first
// scene runs or between two scenes.
struct Showing {
    RefPtr<Node> panel;
    RefPtr<LabelBMFont> label;
    float elapsed = 0;
};
Showing showing;

void follow(float dt) {
    showing.elapsed += dt;
    if (showing.elapsed >= ScreenNotice::kSeconds) {
        // Dismissing empties `showing`, so nothing below may run after it: the panel pointer would
        // be null.
        ScreenNotice::dismiss();
        return;
    }
    Node& panel = *showing.panel;
    Scene* running = Director::shared().getRunningScene();
    if (running && panel.getParent() != running) {
        // The panel leaves its old parent first, without cleanup, since it is about to be used
        // again.
        if (panel.getParent()) panel.removeFromParent(false);
        running->addChild(&panel, kZOrder);
    }
    panel.setPosition(Director::shared().getWinSize().width / 2, kCentreY);
    const float left = ScreenNotice::kSeconds - showing.elapsed;
    // Full until the last half second, then down in a line: at 3.75 of 4 seconds, 0.25 is left,
    // which gives half of 255, cut to 127.
    panel.setOpacity(static_cast<unsigned char>(255 * std::min(1.0f, left / kFadeSeconds)));
}

}  // namespace

void ScreenNotice::show(const std::string& text) {
    // Runs before the label is made, so a failed creation still takes the old notice down.
    dismiss();
    LabelBMFont* label = LabelBMFont::create(text, kFont);
    if (!label) return;
    label->setColor(kTextColour);
    const Size textSize = label->getContentSize();
    Node* panel = Node::create();
    if (Sprite* bar = Sprite::create(kBarImage)) {
        const Size barSize = bar->getContentSize();
        if (barSize.width > 0 && barSize.height > 0) {
            // Scaled from the image's own size: a text 100 wide gets a bar 128 wide.
            bar->setScaleX((textSize.width + 2 * kPaddingX) / barSize.width);
            bar->setScaleY((textSize.height + 2 * kPaddingY) / barSize.height);
        }
        panel->addChild(bar);
    }
    panel->addChild(label);
    showing = {panel, label, 0};
    Director::shared().getScheduler().scheduleUpdate(&showing, 0, false, follow);
    // Places the notice at once, without waiting for the scheduler's next update.
    follow(0);
}

void ScreenNotice::dismiss() {
    if (!showing.panel) return;
    Director::shared().getScheduler().unscheduleUpdate(&showing);
    if (showing.panel->getParent()) showing.panel->removeFromParent();
    showing = {};
}

LabelBMFont* ScreenNotice::label() { return showing.label.get(); }
