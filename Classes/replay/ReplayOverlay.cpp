/*
 * Lays out a strip from the window size at creation: a dark backdrop, a status text at the left
 * edge and, on request, a key list at the right. After that only the status text and its colour
 * change, through setStatus, which relies on init having succeeded.
 */
#include "replay/ReplayOverlay.h"

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LabelBMFont.h"

namespace {

constexpr const char* kFont = "images/impact_16.fnt";
constexpr const char* kKeys = "SPACE PAUSE    .  STEP    1 2 4  SPEED    ESC  QUIT";
constexpr float kTextScale = 0.75f;
constexpr float kHeight = 14;
constexpr float kMargin = 6;
const ink::Color3B kNormal{255, 255, 255};
const ink::Color3B kWarning{255, 96, 64};
const ink::Color3B kKeysColor{255, 206, 48};

ink::LabelBMFont* addText(ink::Node& strip, const char* text, const ink::Vec2& anchor, float x) {
    ink::LabelBMFont* label = ink::LabelBMFont::create(text, kFont);
    if (!label) return nullptr;
    label->setScale(kTextScale);
    label->setAnchorPoint(anchor);
    label->setPosition(x, kHeight / 2);
    strip.addChild(label);
    return label;
}

}  // namespace

ReplayOverlay* ReplayOverlay::create(bool showKeys) { return ink::createAutoreleased<ReplayOverlay>(showKeys); }

bool ReplayOverlay::init(bool showKeys) {
    if (!Node::init()) return false;
    const ink::Size win = ink::Director::shared().getWinSize();
    backdrop_ = ink::LayerColor::create({0, 0, 0, 160}, win.width, kHeight);
    addChild(backdrop_);
    status_ = addText(*this, "REPLAY", {0, 0.5f}, kMargin);
    // The status label is the one text that must exist: setStatus uses it without a check, so init
    // fails without it. A missing key list is tolerated, as nothing touches it later.
    if (!status_) return false;
    if (showKeys) {
        keys_ = addText(*this, kKeys, {1, 0.5f}, win.width - kMargin);
        if (keys_) keys_->setColor(kKeysColor);
    }
    return true;
}

void ReplayOverlay::setStatus(const std::string& line, bool warning) {
    status_->setString(line);
    status_->setColor(warning ? kWarning : kNormal);
}
