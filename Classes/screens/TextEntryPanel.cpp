/*
 * Edits one line of text in a popup and reports the result through the callbacks in its rules.
 * While a panel is open, editedPanel points to it, so outside code can find it through editing()
 * and pass it text and keys. Both routes, like the buttons, end in keepText() or cancel(), and
 * these go through close(), which gives up the keyboard and removes the panel.
 */
#include "screens/TextEntryPanel.h"

#include <algorithm>
#include <cctype>

#include "app/ControlInputs.h"
#include "base/HostBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"

namespace {

constexpr const char* kPanelImage = "images/noticePanel.png";
constexpr int kPanelZ = 1000;
constexpr float kTextWidth = 260;
const ink::Color3B kTitleColor{255, 206, 48};
const ink::Color3B kHintColor{170, 180, 200};
const ink::Color3B kProblemColor{255, 96, 96};

// Does not own the panel. It is set at the end of a successful init() and cleared in close() or
// onExit(), so it does not outlast the panel's time on screen.
TextEntryPanel* editedPanel = nullptr;

void playClick() { ink::AudioEngine::shared().playEffect("sound/click2.wav"); }

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

TextEntryPanel* TextEntryPanel::open(ink::Node* parent, const std::string& text, Rules rules) {
    TextEntryPanel* panel = ink::createAutoreleased<TextEntryPanel>(text, std::move(rules));
    if (!panel) return nullptr;
    const ink::Size win = ink::Director::shared().getWinSize();
    panel->setPosition(win.width / 2, win.height / 2);
    parent->addChild(panel, kPanelZ);
    return panel;
}

bool TextEntryPanel::init(const std::string& text, Rules rules) {
    if (!Sprite::init(std::string(kPanelImage))) return false;
    text_ = text;
    rules_ = std::move(rules);
    setPopup({[this] { cancel(); }});
    const ink::Size size = getContentSize();

    ink::LabelBMFont* title = ink::LabelBMFont::create(rules_.title, "images/impact_30.fnt");
    textLabel_ = ink::LabelBMFont::create("", "images/impact_18.fnt");
    messageLabel_ = ink::LabelBMFont::create("", "images/impact_16.fnt");
    // Failing here, before editedPanel is set and the keyboard is raised, leaves nothing to undo.
    if (!title || !textLabel_ || !messageLabel_) return false;  // the font cache said which is missing
    title->setColor(kTitleColor);
    title->setScale(0.8f);
    title->setPosition(size.width / 2, size.height - 28);
    addChild(title);

    textLabel_->setPosition(size.width / 2, size.height / 2 + 18);
    addChild(textLabel_);
    messageLabel_->setPosition(size.width / 2, size.height / 2 - 10);
    addChild(messageLabel_);

    auto answer = [](const char* label, ink::MenuItem::Callback callback) {
        return ink::MenuItemLabel::create(ink::LabelBMFont::create(label, "images/impact_30.fnt"), std::move(callback));
    };
    ink::Menu* answers = ink::Menu::create({answer("OK", [this](ink::Ref*) { keepText(); }),
                                            answer("CANCEL", [this](ink::Ref*) { cancel(); })});
    answers->alignItemsHorizontally(45);
    answers->setPosition(size.width / 2, size.height / 2 - 50);
    addChild(answers);

    showText();
    say({});
    editedPanel = this;
    HostBridge::instance()->showKeyboard(true);
    return true;
}

TextEntryPanel* TextEntryPanel::editing() { return editedPanel; }

// Characters are handled one by one, and the message reflects the last one. With a maxLength of 3,
// "abcd" leaves "abc" and the length message. Backspace and Enter are tested before the length, so
// a full text can still be shortened or kept.
void TextEntryPanel::typed(const std::string& text) {
    for (const char c : text) {
        if (c == '\b') {
            if (!text_.empty()) text_.pop_back();
            say({});
        } else if (c == '\n' || c == '\r') {
            keepText();
            // keepText() may have closed the panel, so the remaining characters are dropped and no
            // member is touched after it.
            return;
        } else if (text_.size() >= rules_.maxLength) {
            say("at most " + std::to_string(rules_.maxLength) + " characters");
        } else if (const std::string refused = rules_.refusesCharacter ? rules_.refusesCharacter(c) : ""; !refused.empty()) {
            say(refused);
        } else {
            text_ += c;
            say({});
        }
    }
    showText();
}

void TextEntryPanel::keyPressed(int key) {
    switch (key) {
        case control_key::Return:
        case control_key::KeypadEnter: keepText(); break;
        case control_key::Backspace: typed("\b"); break;
        case control_key::Escape: cancel(); break;
        default: break;
    }
}

void TextEntryPanel::keepText() {
    if (const std::string problem = rules_.problem ? rules_.problem(text_) : ""; !problem.empty()) {
        // The panel stays open with its text, so the player can correct it.
        say(problem);
        return;
    }
    playClick();
    // Closing can destroy the panel along with rules_ and text_, so the callback and the text are
    // copied first. The callback runs last, when this panel is no longer the edited one, and may
    // therefore open another.
    const auto keep = rules_.keep;
    const std::string kept = text_;
    close();
    if (keep) keep(kept);
}

void TextEntryPanel::cancel() {
    playClick();
    close();
}

std::string TextEntryPanel::message() const { return messageLabel_->getString(); }

void TextEntryPanel::showText() {
    // The caret stands where typing goes: at the end.
    textLabel_->setString(text_ + "_");
    textLabel_->setScaleWithin(1, kTextWidth);
}

// An empty problem means all is well and brings back the hint in its own colour.
void TextEntryPanel::say(const std::string& problem) {
    messageLabel_->setString(upper(problem.empty() ? rules_.hint : problem));
    messageLabel_->setColor(problem.empty() ? kHintColor : kProblemColor);
    messageLabel_->setScaleWithin(1, kTextWidth);
}

void TextEntryPanel::close() {
    // Cleared before the removal, so that onExit(), which runs during it, does not dismiss the
    // keyboard a second time.
    if (editedPanel == this) editedPanel = nullptr;
    HostBridge::instance()->showKeyboard(false);
    removeFromParent(true);
}

// Taken away with its screen: the keyboard goes with it.
void TextEntryPanel::onExit() {
    // Does nothing after close(), or when another panel has become the edited one and needs the
    // keyboard.
    if (editedPanel == this) {
        editedPanel = nullptr;
        HostBridge::instance()->showKeyboard(false);
    }
    Sprite::onExit();
}
