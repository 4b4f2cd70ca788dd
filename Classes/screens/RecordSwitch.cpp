/*
 * Shows a stored yes/no preference as a caption and a pressable label, without keeping a copy of
 * the value in the object. A press flips the stored value and then redraws from it. Building the
 * row ends with the same redraw, so it opens in the stored state whatever text the label was
 * created with.
 */
#include "screens/RecordSwitch.h"

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "replay/ReplayRecorder.h"

namespace {

constexpr const char* kFont = "images/impact_30.fnt";
constexpr float kMargin = 20;
constexpr float kScale = 0.8f;
// As the panel's painted captions.
const ink::Color3B kCaptionColor{196, 246, 255};
const ink::Color3B kOnColor{255, 206, 48};
const ink::Color3B kOffColor{150, 160, 180};

}  // namespace

RecordSwitch* RecordSwitch::create(float top) { return ink::createAutoreleased<RecordSwitch>(top); }

bool RecordSwitch::init(float top) {
    if (!Node::init()) return false;
    const float width = ink::Director::shared().getWinSize().width;
    ink::LabelBMFont* caption = ink::LabelBMFont::create("RECORD REPLAYS", kFont);
    ink::LabelBMFont* value = ink::LabelBMFont::create("OFF", kFont);
    if (!caption || !value) return false;
    caption->setScale(kScale);
    caption->setColor(kCaptionColor);
    caption->setAnchorPoint({0, 1});
    caption->setPosition(kMargin, top);
    addChild(caption);

    value_ = ink::MenuItemLabel::create(value, [this](ink::Ref*) {
        ink::AudioEngine::shared().playEffect("sound/click2.wav");
        toggle();
    });
    value_->setScale(kScale);
    // Anchored by its top right corner, the switch keeps its right edge in place when the text
    // changes between ON and OFF.
    value_->setAnchorPoint({1, 1});
    value_->setPosition(width - kMargin, top);
    ink::Menu* menu = ink::Menu::create({value_});
    menu->setPosition(0, 0);
    addChild(menu);
    showState();
    return true;
}

bool RecordSwitch::isOn() const { return DataManager::sharedManager()->getBoolForKey(ReplayRecorder::kSwitchKey); }

// The new value has to be stored before showState runs, because showState reads the preference
// again; in the other order the label would show the state just left.
void RecordSwitch::toggle() {
    DataManager::sharedManager()->setBoolForKey(ReplayRecorder::kSwitchKey, !isOn());
    showState();
}

void RecordSwitch::showState() {
    const bool on = isOn();
    value_->setString(on ? "ON" : "OFF");
    value_->getLabel()->setColor(on ? kOnColor : kOffColor);
}
