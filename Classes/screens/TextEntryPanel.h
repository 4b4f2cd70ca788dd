#pragma once
// A popup for typing one line of text (a server's address, a player's name): its title, the
// text with a caret, a line that says what the text must be or what is wrong with it, and OK
// and CANCEL. While it shows, the host takes typing for it (HostBridge::showKeyboard: a phone
// raises its keyboard, the desktop window turns SDL's text input on). Typing and pasting add at
// the end, Backspace takes the last character, Enter (or OK) keeps the text if the rules take
// it, Escape, Back (or CANCEL) leaves the text as it was.

#include <functional>
#include <string>

#include "engine/sprites/Sprite.h"

namespace ink {
class LabelBMFont;
}

class TextEntryPanel : public ink::Sprite {
public:
    struct Rules {
        std::string title;
        // What the text should be, shown while nothing is wrong.
        std::string hint;
        std::size_t maxLength = 64;
        // Why a character cannot be typed at all (it is not added); empty when it can.
        std::function<std::string(char)> refusesCharacter;
        // Why the text cannot be kept as it stands; empty when it can.
        std::function<std::string(const std::string&)> problem;
        std::function<void(const std::string&)> keep;
    };

    // Shown over the running scene's layer `parent`, centred, above everything.
    static TextEntryPanel* open(ink::Node* parent, const std::string& text, Rules rules);
    using Sprite::init;
    bool init(const std::string& text, Rules rules);
    // The panel being edited now, if any: the application hands it the keyboard.
    static TextEntryPanel* editing();

    // Typed or pasted text; "\b" takes a character back and "\n" keeps, as a phone's keyboard
    // sends them.
    void typed(const std::string& text);
    // Enter, keypad Enter, Backspace and Escape (key codes by place); other keys do nothing
    // while the panel edits: typing arrives as text.
    void keyPressed(int key);
    void keepText();
    void cancel();

    const std::string& text() const { return text_; }
    // The line under the text: the hint, or what is wrong.
    std::string message() const;

protected:
    void onExit() override;

private:
    void showText();
    void say(const std::string& problem);
    void close();

    std::string text_;
    Rules rules_;
    ink::LabelBMFont* textLabel_ = nullptr;
    ink::LabelBMFont* messageLabel_ = nullptr;
};
