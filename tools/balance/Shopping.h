#pragma once
// How a player spends coins between stages, as a model on the active save slot: rounds of one
// level each of hp, power and defense (what keeps the hero standing and hits harder; once they
// are all at their top, critical, special and rage), then the cheapest skill the coins and
// stars pay for, until a round buys nothing. The prices, values and rises are the game's own
// (the stat table, the combo tree's levels), so a change of the data shows here at once.

#include <string>
#include <vector>

struct Purchase {
    std::string what;  // a stat name, or a skill by its letters ("PPK")
    int price = 0;
};

// "hp+2 power+1 PPK" in the order first bought; "-" for nothing.
std::string describe(const std::vector<Purchase>& bought);

// Spends the active slot's coins and saves the slot.
std::vector<Purchase> shopOnActiveSlot();

