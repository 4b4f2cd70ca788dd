#pragma once

#include <string>
#include <vector>

namespace assetgen::content::characters {

// One level of a combo node: the movement it plays, its damage factor and its price.
struct ComboLevel {
    std::string action;
    double multiplier = 1;
    int cost = 0;
    int stars = 0;
};

// A node of a combo tree: "p", "k", "j", "a" or "jk", reached from its parent.
struct Combo {
    std::string command;
    std::vector<ComboLevel> levels;
    std::vector<Combo> next;
    bool disabled = false;
    bool dash = false;
};

inline Combo combo(std::string command, std::vector<ComboLevel> levels, std::vector<Combo> next = {}) {
    return {std::move(command), std::move(levels), std::move(next), false, false};
}
// A node the player has to buy on the skill screen before it plays.
inline Combo locked(Combo node) {
    node.disabled = true;
    return node;
}
// A movement node reached by a second press: the character runs.
inline Combo dashing(Combo node) {
    node.dash = true;
    return node;
}
// One level, free: movement nodes and enemy attacks.
inline std::vector<ComboLevel> plays(std::string action) { return {{std::move(action), 1, 0, 0}}; }

// A hero's node learned from the start: free, two upgrades to buy.
inline std::vector<ComboLevel> learned(const std::string& action) {
    return {{action, 1.0, 0, 0}, {action, 1.3, 400, 2}, {action, 1.6, 1200, 6}};
}
// A hero's node to buy on the skill screen: the first level's price unlocks it.
inline std::vector<ComboLevel> forSale(const std::string& action, int price, int stars) {
    return {{action, 1.0, price, stars}, {action, 1.3, price * 5 / 2, stars + 6}, {action, 1.6, price * 5, stars + 14}};
}

// The combination file: an "items" element holding the tree's first nodes.
std::string combinationFile(const std::vector<Combo>& roots);

// Every movement name the tree plays, for checking against the movement file.
std::vector<std::string> comboActions(const std::vector<Combo>& roots);

}  // namespace assetgen::content::characters
