#include "platform/launch/ScreenNotice.h"

#include <algorithm>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"

using namespace ink;

namespace {

// Above everything a screen or a stage puts on its scene.
constexpr int kZOrder = 100000;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFontSize = 12;
constexpr float kPadding = 4;

// The text on a dark strip, so it reads over any picture.
struct Showing {
    RefPtr<LayerColor> strip;
    RefPtr<LabelTTF> label;
    float elapsed = 0;
};
Showing showing;

void follow(float dt) {
    showing.elapsed += dt;
    if (showing.elapsed >= ScreenNotice::kSeconds) {
        ScreenNotice::dismiss();
        return;
    }
    LayerColor& strip = *showing.strip;
    Scene* running = Director::shared().getRunningScene();
    if (running && strip.getParent() != running) {
        if (strip.getParent()) strip.removeFromParent(false);
        running->addChild(&strip, kZOrder);
    }
    const Size window = Director::shared().getWinSize();
    const Size size = strip.getContentSize();
    strip.setPosition((window.width - size.width) / 2, window.height - size.height - kPadding);
    const float left = ScreenNotice::kSeconds - showing.elapsed;
    strip.setOpacity(static_cast<unsigned char>(255 * std::min(1.0f, left / kFadeSeconds)));
}

}  // namespace

void ScreenNotice::show(const std::string& text) {
    dismiss();
    LabelTTF* label = LabelTTF::create(text, "fallback", kFontSize);
    if (!label) return;
    const Size textSize = label->getContentSize();
    LayerColor* strip = LayerColor::create({0, 0, 0, 170}, textSize.width + 4 * kPadding, textSize.height + kPadding);
    if (!strip) return;
    label->setColor({255, 230, 120});
    label->setPosition(strip->getContentSize().width / 2, strip->getContentSize().height / 2);
    strip->addChild(label);
    showing = {strip, label, 0};
    Director::shared().getScheduler().scheduleUpdate(&showing, 0, false, follow);
    follow(0);
}

void ScreenNotice::dismiss() {
    if (!showing.strip) return;
    Director::shared().getScheduler().unscheduleUpdate(&showing);
    if (showing.strip->getParent()) showing.strip->removeFromParent();
    showing = {};
}

LabelTTF* ScreenNotice::label() { return showing.label.get(); }
