/*
 * Spends the coins of the active character record in rounds, changing the record and its combo
 * tree in place and saving once at the end. Each round tries the stats first and then one skill,
 * so skills get what the stats leave over. The two buying functions share a pattern: they check
 * the price, take the coins, raise the levels and append a Purchase, or return false with nothing
 * changed. The rounds end when both kinds of purchase fail.
 */
#include "Shopping.h"

#include <limits>
#include <map>

#include "combat/ComboDefinition.h"
#include "combat/ComboManager.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "screens/UpgradeParts.h"

namespace {

// A bound on the loop, so that it ends even if something affordable is on offer in every round.
constexpr int kMostRounds = 500;
constexpr const char* kFirstStats[] = {"hp", "power", "defense"};
constexpr const char* kLaterStats[] = {"critical", "special", "rage"};

// Returns a reference so that the caller can raise the value in place. "hp" means the maximum, not
// the current hit points, and a name not tested here falls through to rage.
int& valueOf(CharacterData& record, const std::string& stat) {
    if (stat == "hp") return record.maxHP;
    if (stat == "power") return record.power;
    if (stat == "critical") return record.critical;
    if (stat == "defense") return record.defense;
    if (stat == "special") return record.special;
    return record.rage;
}

using Chain = std::vector<ComboDefinition*>;  // first command first, the leaf last

struct Price {
    int coins = 0;
    int stars = 0;
};

// The sum over the whole chain, since a purchase raises each of its nodes: nodes at 100, 150 and
// 200 coins make a skill of 450.
Price priceOf(const Chain& skill, const ComboManager& combos) {
    Price price;
    for (const ComboDefinition* node : skill) {
        price.coins += combos.getUpgradeCost(node);
        price.stars += combos.getUpgradeStars(node);
    }
    return price;
}

bool listed(const Chain& skill) {
    for (const ComboDefinition* node : skill) {
        const short command = node->getCommand();
        if (command != COMMAND_PUNCH && command != COMMAND_KICK && command != COMMAND_JUMP && command != COMMAND_ARROW)
            return false;
    }
    return true;
}

// The skills the skill screen lists: every chain from a first command down to a leaf, without
// air attacks; those the coins and stars pay for in `ready`, in the screen's order (the one found
// last on top).
void collectSkills(ComboDefinition* node, Chain& path, std::vector<Chain>& skills, std::vector<Chain>& ready,
                   const ComboManager& combos, int coins, int stars) {
    if (node->getChildren().empty()) {
        if (!listed(path)) return;
        const Price price = priceOf(path, combos);
        // Whether the skill can rise is asked of the leaf alone, while the price covers the chain.
        // Inserting at the front reverses the order of finding: PPK found before PKK ends up below
        // it.
        if (upgrade::canRise(*node) && price.coins <= coins && price.stars <= stars) ready.insert(ready.begin(), path);
        else skills.push_back(path);
        return;
    }
    for (const auto& child : node->getChildren()) {
        // One path serves the whole descent; the pop restores it for the next sibling, and a
        // finished chain is stored as a copy.
        path.push_back(child.get());
        collectSkills(child.get(), path, skills, ready, combos, coins, stars);
        path.pop_back();
    }
}

std::string lettersOf(const Chain& skill) {
    std::string letters;
    for (const ComboDefinition* node : skill) letters += node->getCommand() == COMMAND_ARROW ? "A" : upgrade::letterOf(node->getCommand());
    return letters;
}

// The cheapest of the skills marked ready, as the upgrade confirmation raises it: every node
// of the chain one level up, the coins taken.
bool buyCheapestSkill(CharacterData& record, int totalStars, std::vector<Purchase>& bought) {
    if (!record.comboManager || !record.comboManager->getRoot()) return false;
    const ComboManager& combos = *record.comboManager;
    Chain path;
    std::vector<Chain> others, ready;
    // Gathered afresh for each purchase, because the last one changed both the coins and the
    // levels in the tree.
    collectSkills(combos.getRoot(), path, others, ready, combos, record.coins, totalStars);
    const Chain* cheapest = nullptr;
    int cheapestCost = std::numeric_limits<int>::max();
    for (const Chain& skill : ready) {
        const int cost = priceOf(skill, combos).coins;
        // Strictly less, so that of two skills at the same price the one nearer the top of the
        // list wins.
        if (cost < cheapestCost) {
            cheapest = &skill;
            cheapestCost = cost;
        }
    }
    if (!cheapest) return false;
    // Chains with the same beginning share those nodes, so raising PPK also raises the first P of
    // PKK.
    for (ComboDefinition* node : *cheapest) {
        node->setDisabled(false);
        node->setPreview(false);
        node->setCurrentLevel(node->getCurrentLevel() + 1);
    }
    // The coins are taken but the stars are not: they act as a threshold to reach.
    record.coins -= cheapestCost;
    bought.push_back({lettersOf(*cheapest), cheapestCost});
    return true;
}

// One level of `stat` at the table's price, as the stat screen sells it; false when it is at
// its top or too dear.
bool buyStatLevel(CharacterData& record, const std::string& stat, std::vector<Purchase>& bought) {
    DataManager* data = DataManager::sharedManager();
    const std::string levelKey = stat + "Level";
    const int level = record.getValueForKey(levelKey);
    if (level >= data->getMaxLevelForKey(stat)) return false;
    // Price and rise are both looked up for the level being bought: a stat at level 3 pays and
    // gains what the table gives for level 4.
    const int cost = data->getCostPerLevel(level + 1, stat);
    if (record.coins < cost) return false;
    record.coins -= cost;
    int& value = valueOf(record, stat);
    value += data->getIncreaseAmountByLevel(level + 1, stat);
    // A higher maximum also refills the hero to full.
    if (stat == "hp") record.hp = record.maxHP;
    record.setValueForKey(level + 1, levelKey);
    bought.push_back({stat, cost});
    return true;
}

}  // namespace

// Equal purchases are folded into one entry at the place of the first: hp, power, PPK, hp gives
// "hp+2 power PPK". A single purchase carries no number.
std::string describe(const std::vector<Purchase>& bought) {
    if (bought.empty()) return "-";
    std::vector<std::string> order;
    std::map<std::string, int> counts;
    for (const Purchase& purchase : bought)
        if (counts[purchase.what]++ == 0) order.push_back(purchase.what);
    std::string text;
    for (const std::string& what : order) {
        if (!text.empty()) text += ' ';
        text += what;
        if (counts[what] > 1) text += "+" + std::to_string(counts[what]);
    }
    return text;
}

std::vector<Purchase> shopOnActiveSlot() {
    DataManager* data = DataManager::sharedManager();
    std::vector<Purchase> bought;
    if (!data->activeData) return bought;
    CharacterData& record = *data->activeData;
    const int stars = data->getTotalStarScores();
    for (int round = 0; round < kMostRounds; ++round) {
        bool boughtAny = false;
        bool allAtTop = true;
        for (const char* stat : kFirstStats) {
            // Tested before this round's purchase, so the round that buys the last missing level
            // still leaves the later stats out; they join in the next one.
            allAtTop = allAtTop && record.getValueForKey(std::string(stat) + "Level") >= data->getMaxLevelForKey(stat);
            // The purchase stands left of the || so that it is tried even when something was
            // bought already; the other way round, the first success would skip the rest of the
            // round.
            boughtAny = buyStatLevel(record, stat, bought) || boughtAny;
        }
        if (allAtTop)
            for (const char* stat : kLaterStats) boughtAny = buyStatLevel(record, stat, bought) || boughtAny;
        boughtAny = buyCheapestSkill(record, stars, bought) || boughtAny;
        if (!boughtAny) break;
    }
    data->saveActiveCharacterData();
    return bought;
}
