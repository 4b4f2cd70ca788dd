#pragma once
// One line of text over whatever scene runs, for a few seconds, in the game's own face on its
// dark bar, low on the screen: what the game must tell the player although no screen of its
// own is about it, such as a save that failed. It follows the running scene when that
// changes, and waits for the first one when none runs yet.

#include <string>

namespace ink {
class LabelBMFont;
}

class ScreenNotice {
public:
    static constexpr float kSeconds = 4.0f;

    // Replaces a notice still showing.
    static void show(const std::string& text);
    // Takes the notice down at once; before the scenes and textures go at shut-down.
    static void dismiss();
    // The label while the notice shows, else null.
    static ink::LabelBMFont* label();
};
