/*
 * Shows two stored preferences as buttons and edits them through a text panel. The host's stored
 * strings are the source of truth: the edit methods write there, and showValues() reads them back,
 * right after an edit and on a half-second timer. The row itself remembers only what it last
 * showed, which spares it the layout work while nothing has changed.
 */
#include "screens/LeaderboardRow.h"

#include "base/HostBridge.h"
#include "base/OnlinePlayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "screens/TextEntryPanel.h"

namespace {

constexpr const char* kFont = "images/impact_30.fnt";
constexpr float kMargin = 20;
constexpr float kCaptionScale = 0.8f;
constexpr float kValueScale = 0.6f;
constexpr float kGap = 14;
constexpr float kRefreshSeconds = 0.5f;
// Room for each value; a longer one shrinks to fit.
constexpr float kAddressWidth = 150;
constexpr float kNameWidth = 100;
// As the panel's painted captions, and the record switch's values.
const ink::Color3B kCaptionColor{196, 246, 255};
const ink::Color3B kOnColor{255, 206, 48};
const ink::Color3B kOffColor{150, 160, 180};

HostBridge& host() { return *HostBridge::instance(); }

// The label starts without text; showValues() fills it in at the end of init(). The result can be
// null, which init() checks before it uses either button.
ink::MenuItemLabel* valueButton(std::function<void()> edit) {
    return ink::MenuItemLabel::create(ink::LabelBMFont::create("", kFont), [edit = std::move(edit)](ink::Ref*) {
        ink::AudioEngine::shared().playEffect("sound/click2.wav");
        edit();
    });
}

void showValue(ink::MenuItemLabel& button, const std::string& text, bool set, float width) {
    button.setString(text);
    button.getLabel()->setColor(set ? kOnColor : kOffColor);
    // Comes after setString(), since the scale that fits `width` depends on the new text.
    button.setScaleWithin(kValueScale, width);
}

}  // namespace

LeaderboardRow* LeaderboardRow::create(float top) { return ink::createAutoreleased<LeaderboardRow>(top); }

bool LeaderboardRow::init(float top) {
    if (!Node::init()) return false;
    right_ = ink::Director::shared().getWinSize().width - kMargin;
    ink::LabelBMFont* caption = ink::LabelBMFont::create("ONLINE LEADERBOARD", kFont);
    address_ = valueButton([this] { editAddress(); });
    name_ = valueButton([this] { editName(); });
    if (!caption || !address_ || !name_) return false;
    caption->setScale(kCaptionScale);
    caption->setColor(kCaptionColor);
    caption->setAnchorPoint({0, 1});
    caption->setPosition(kMargin, top);
    addChild(caption);
    // The values sit on the caption's line, centred on its middle.
    middle_ = top - caption->getContentSize().height * kCaptionScale / 2;
    // Anchored at the right edge's middle, a value keeps its right end in place and grows to the
    // left when its text gets longer.
    for (ink::MenuItemLabel* value : {address_, name_}) value->setAnchorPoint({1, 0.5f});
    ink::Menu* menu = ink::Menu::create({address_, name_});
    menu->setPosition(0, 0);
    addChild(menu);
    showValues();
    // The game names a player who went online without a name: the row shows it soon after.
    schedule([this](float) { showValues(); }, kRefreshSeconds, "values");
    return true;
}

void LeaderboardRow::showValues() {
    const std::string address = host().getString(online::kAddressKey, "");
    const std::string name = host().getString(online::kNameKey, "");
    // Without shown_, a first call that finds both preferences empty would match the fresh members
    // and return, leaving the buttons without text.
    if (shown_ && address == shownAddress_ && name == shownName_) return;
    shown_ = true;
    shownAddress_ = address;
    shownName_ = name;
    showValue(*name_, name.empty() ? "YOUR NAME" : name, !name.empty(), kNameWidth);
    showValue(*address_, address.empty() ? "OFF" : address, !address.empty(), kAddressWidth);
    name_->setPosition(right_, middle_);
    // The address hangs on the name's left edge, so the name must have its text and scale by now.
    // A name 60 points wide puts the address's right end 60 + 14 = 74 points left of right_.
    address_->setPosition(right_ - name_->getBoundingBox().size.width - kGap, middle_);
}

void LeaderboardRow::editAddress() {
    TextEntryPanel::Rules rules;
    rules.title = "SERVER ADDRESS";
    rules.hint = "http://host:port, or nothing for off";
    rules.maxLength = 200;
    // Accepts the codes 33 to 126. Bytes of non-ASCII text are refused whether char is signed
    // (they are negative) or not (they are above 127).
    rules.refusesCharacter = [](char c) { return c > ' ' && c < 127 ? "" : "an address has no spaces"; };
    // An empty text means off, so it is accepted here without going through addressProblem().
    rules.problem = [](const std::string& text) { return text.empty() ? std::string() : addressProblem(text); };
    rules.keep = [this](const std::string& text) {
        if (text.empty()) host().remove(online::kAddressKey);
        else host().setString(online::kAddressKey, text);
        // Shows the change at once instead of at the next timer tick.
        showValues();
    };
    TextEntryPanel::open(ink::Director::shared().getRunningScene(), host().getString(online::kAddressKey, ""), rules);
}

void LeaderboardRow::editName() {
    TextEntryPanel::Rules rules;
    rules.title = "YOUR NAME ON THE BOARDS";
    rules.hint = "1 to 16 letters, digits, spaces, - and _";
    rules.maxLength = online::kMaxNameLength;
    rules.refusesCharacter = [](char c) { return allowedInName(c) ? "" : "only letters, digits, spaces, - and _"; };
    // Unlike the address, an empty name gets no exception: it goes to nameProblem() like every
    // other text.
    rules.problem = nameProblem;
    rules.keep = [this](const std::string& text) {
        host().setString(online::kNameKey, text);
        showValues();
    };
    TextEntryPanel::open(ink::Director::shared().getRunningScene(), host().getString(online::kNameKey, ""), rules);
}
