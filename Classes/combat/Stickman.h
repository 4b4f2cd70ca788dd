#pragma once
// The player's hero. For now it carries what the save slot transfers: stats, experience,
// coins and its place on the experience curve.

#include "combat/Character.h"

class Stickman : public Character {
public:
    // Coins picked up or loaded, without saving the slot.
    void setCoinsWithNoSave(int coins) { coins_ = coins; }

    int getLevel() const { return level_; }
    void setLevel(int level) { level_ = level; }
    int getMinExp() const { return minExp_; }
    void setMinExp(int experience) { minExp_ = experience; }
    int getMaxExp() const { return maxExp_; }
    void setMaxExp(int experience) { maxExp_ = experience; }

protected:
    ~Stickman() override = default;

    int level_ = 0;
    int minExp_ = 0;
    int maxExp_ = 0;
};
