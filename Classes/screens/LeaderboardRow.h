#pragma once
// The options panel's row for the online leaderboard: the caption on the left, on the right
// the server's address (OFF for none) and the player's name, each a button that opens a
// TextEntryPanel to change it. What is kept goes into the preferences at once, where
// --leaderboard and --name store it (see OnlinePlayer.h); the game goes online with it.

#include <string>

#include "engine/scene/Node.h"

namespace ink {
class MenuItemLabel;
}

class LeaderboardRow : public ink::Node {
public:
    // The row's top edge at `top` (design points) across the whole window.
    static LeaderboardRow* create(float top);
    using Node::init;
    bool init(float top);

    void editAddress();
    void editName();
    ink::MenuItemLabel* addressButton() const { return address_; }
    ink::MenuItemLabel* nameButton() const { return name_; }

private:
    void showValues();

    bool shown_ = false;
    std::string shownAddress_;
    std::string shownName_;
    float right_ = 0;
    float middle_ = 0;
    ink::MenuItemLabel* address_ = nullptr;
    ink::MenuItemLabel* name_ = nullptr;
};
