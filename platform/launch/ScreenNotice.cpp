#include "platform/launch/ScreenNotice.h"

#include <algorithm>

#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelTTF.h"

using namespace ink;

namespace {

// Above everything a screen or a stage puts on its scene.
constexpr int kZOrder = 100000;
constexpr float kFadeSeconds = 0.5f;
constexpr float kFontSize = 12;

struct Showing {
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
    LabelTTF& label = *showing.label;
    Scene* running = Director::shared().getRunningScene();
    if (running && label.getParent() != running) {
        if (label.getParent()) label.removeFromParent(false);
        running->addChild(&label, kZOrder);
    }
    const Size window = Director::shared().getWinSize();
    label.setPosition(window.width / 2, window.height - 16);
    const float left = ScreenNotice::kSeconds - showing.elapsed;
    label.setOpacity(static_cast<unsigned char>(255 * std::min(1.0f, left / kFadeSeconds)));
}

}  // namespace

void ScreenNotice::show(const std::string& text) {
    dismiss();
    showing.label = LabelTTF::create(text, "fallback", kFontSize);
    if (!showing.label) return;
    showing.label->setColor({255, 230, 120});
    showing.elapsed = 0;
    Director::shared().getScheduler().scheduleUpdate(&showing, 0, false, follow);
    follow(0);
}

void ScreenNotice::dismiss() {
    if (!showing.label) return;
    Director::shared().getScheduler().unscheduleUpdate(&showing);
    if (showing.label->getParent()) showing.label->removeFromParent();
    showing.label = nullptr;
}

LabelTTF* ScreenNotice::label() { return showing.label.get(); }
