/*
 * Checks whether the hero slots that come with a replay are ones the game could have made. Each
 * check returns the first problem as text, or an empty string when it finds none. slotRefusal
 * takes the first player's slot, then the second's, and for mode 0 also whether the stage was
 * open. Each slot text is read into a CharacterData and goes through progress, stats and
 * combinations in that order, as the later checks build on what the earlier ones have bounded.
 */
#include "server/SlotCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>

#include "base/StringUtils.h"
#include "combat/Stickman.h"
#include "combos/ComboDefinition.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/core/RefPtr.h"
#include "replay/ReplayFile.h"

namespace {

// Each stat, its level, its value, and what each level of experience adds to it.
struct StatOfRecord {
    // Also the key of the stat in DataManager's tables, not just a word for the messages.
    const char* name;
    int CharacterData::*level;
    int CharacterData::*value;
    int levelGain;
};

// The pointers to members let one loop check all the stats. Rage has a gain of 0: experience adds
// nothing to it, so it may not exceed what the table gives its level.
constexpr StatOfRecord kStats[] = {
    {"hp", &CharacterData::hpLevel, &CharacterData::maxHP, Stickman::kLevelGain.hp},
    {"power", &CharacterData::powerLevel, &CharacterData::power, Stickman::kLevelGain.power},
    {"critical", &CharacterData::criticalLevel, &CharacterData::critical, Stickman::kLevelGain.critical},
    {"defense", &CharacterData::defenseLevel, &CharacterData::defense, Stickman::kLevelGain.defense},
    {"special", &CharacterData::specialLevel, &CharacterData::special, Stickman::kLevelGain.special},
    {"rage", &CharacterData::rageLevel, &CharacterData::rage, 0},
};

constexpr float kDifficulties[] = {0.5f, 1.0f, 2.0f};

// Bounds the counts and stars that later steps use: totalStars adds up these stars, and
// slotRefusal adds 1 to the stages cleared.
std::string progressProblem(const CharacterData& record) {
    bool knownDifficulty = false;
    // Compared with a small tolerance, as a float read from text may be slightly off: 0.50004
    // passes as 0.5, while 0.6 matches none. A NaN matches none either and is refused.
    for (float difficulty : kDifficulties) knownDifficulty |= std::fabs(record.difficultyMultiplier - difficulty) < 1e-4f;
    if (!knownDifficulty) return "its difficulty " + std::to_string(record.difficultyMultiplier) + " is none of the game's";
    if (record.levelsCompleted < 0 || record.levelsCompleted > CharacterData::kStageCount)
        return "it claims " + std::to_string(record.levelsCompleted) + " stages cleared";
    // The list may be shorter than the number of stages, but not longer.
    if (record.starScores.size() > static_cast<std::size_t>(CharacterData::kStageCount))
        return "it has stars for " + std::to_string(record.starScores.size()) + " stages";
    for (std::size_t i = 0; i < record.starScores.size(); ++i) {
        const int stars = record.starScores[i];
        // Index 0 is stage 1. With 3 stages cleared, stars at index 3 belong to stage 4 and are
        // refused; a zero there is fine.
        const int stage = static_cast<int>(i) + 1;
        if (stars < 0 || stars > CharacterData::kMostStars)
            return "it has " + std::to_string(stars) + " stars on stage " + std::to_string(stage);
        if (stars > 0 && stage > record.levelsCompleted)
            return "it has stars on stage " + std::to_string(stage) + ", which it has not cleared";
    }
    if (record.coins < 0 || record.experience < 0) return "it has fewer than no coins or experience";
    return {};
}

// A stat is what the table gives its level, plus what every level of experience the hero
// gained added: never more.
std::string statProblem(const CharacterData& record) {
    const DataManager& tables = *DataManager::sharedManager();
    // The first level is where a hero starts, so level 4 means 3 levels gained. The max keeps a
    // table answer below 1 from turning into a negative gain.
    const long levelsGained = std::max(0, tables.getCharacterLevelByExperience(StringUtils::truncate(record.experience)) - 1);
    for (const StatOfRecord& stat : kStats) {
        const int level = record.*stat.level;
        const int top = tables.getMaxLevelForKey(stat.name);
        // Level 0 is let through and valued as level 1 below.
        if (level < 0 || level > top)
            return "its " + std::string(stat.name) + " level " + std::to_string(level) + " is not between 1 and " +
                   std::to_string(top);
        // If the table gives 100 for the level and each level of experience adds 5, a hero with 3
        // levels gained may have 115; 116 is refused. A lower value passes, as only the upper end
        // is checked.
        const long most = tables.getValuePerLevel(std::max(level, 1), stat.name) + levelsGained * stat.levelGain;
        if (record.*stat.value > most)
            return "its " + std::string(stat.name) + " of " + std::to_string(record.*stat.value) + " is more than its level " +
                   std::to_string(level) + " and its experience give (" + std::to_string(most) + ")";
    }
    return {};
}

int totalStars(const CharacterData& record) {
    int total = 0;
    for (int stars : record.starScores) total += stars;
    return total;
}

// "p k k": the commands that lead from the root to `node`.
std::string pathOf(const ComboDefinition& node) {
    // Climbs from the node by its parents and puts each letter in front: "k", then "k k", then "p
    // k k". The root has no parent, so its own command is left out and its path is empty.
    std::string path;
    for (const ComboDefinition* at = &node; at && at->getParent(); at = at->getParent())
        path = ComboDefinition::letterOf(at->getCommand()) + (path.empty() ? "" : " " + path);
    return path.empty() ? "the root" : path;
}

// Compares the levels one by one in their order, so the same levels in another order do not match.
bool sameLevels(const ComboDefinition& node, const ComboDefinition& own) {
    const auto& levels = node.getActions();
    const auto& ownLevels = own.getActions();
    if (levels.size() != ownLevels.size()) return false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const ActionDescriptor& a = *levels[i];
        const ActionDescriptor& b = *ownLevels[i];
        if (a.name != b.name || a.damageMultiplier != b.damageMultiplier || a.cost != b.cost || a.stars != b.stars)
            return false;
    }
    return true;
}

// Walks the slot's tree beside the hero's own from the combination file. A purchase raises a
// leaf and every node on its way to the root by one, so a node shared by several skills may
// stand above its own top: only leaves are held to their levels.
std::string comboProblem(const ComboDefinition& node, const ComboDefinition& own, int stars) {
    // Comes before all else because the two trees are walked by the same child index: equal child
    // counts keep own.getChildren()[i] in range, and equal levels let the star check below read
    // the node's own list.
    if (node.getCommand() != own.getCommand() || node.isDash() != own.isDash() || !sameLevels(node, own) ||
        node.getChildren().size() != own.getChildren().size())
        return "its skill " + pathOf(node) + " is not the hero's own";
    if (node.getChildren().empty()) {
        const int level = node.getCurrentLevel();
        const int top = static_cast<int>(node.getActions().size());
        // The hero's starting level is the lower end: a purchase only raises a skill, so anything
        // below it was not reached in play.
        if (level < own.getCurrentLevel() || level > top)
            return "its skill " + pathOf(node) + " is at level " + std::to_string(level) + ", not between " +
                   std::to_string(own.getCurrentLevel()) + " and " + std::to_string(top);
        // Level n sits at index n - 1, so going from level 1 to 3 looks at indexes 1 and 2, the
        // levels bought. Each is held against the total by itself, for stars are a condition and
        // are not used up: levels asking for 10 and 20 both pass with 20.
        for (int bought = own.getCurrentLevel(); bought < level; ++bought)
            if (node.getActions()[static_cast<std::size_t>(bought)]->stars > stars)
                return "its skill " + pathOf(node) + " has a level that asks for more stars than its " +
                       std::to_string(stars);
    }
    // Goes depth first, and the first problem found below comes back unchanged through every
    // caller.
    for (std::size_t i = 0; i < node.getChildren().size(); ++i)
        if (std::string problem = comboProblem(*node.getChildren()[i], *own.getChildren()[i], stars); !problem.empty())
            return problem;
    return {};
}

std::string recordProblem(const std::string& text, int hero) {
    const ink::RefPtr<CharacterData> record(CharacterData::createWithXML(text, "submitted slot"));
    // A slot that does not read lends the hero nothing: the game starts it afresh.
    if (!record) return {};
    // Must precede the combinations, whose star check relies on a total made of stars already
    // found to be in range.
    if (std::string problem = progressProblem(*record); !problem.empty()) return problem;
    if (std::string problem = statProblem(*record); !problem.empty()) return problem;
    // Combinations that do not read give way to the hero's own.
    if (record->combosUnreadable || !record->comboManager) return {};
    // A new record of the same hero supplies the tree to compare with and its starting levels. If
    // either tree has no root the slot is refused, since nothing could be compared.
    const ink::RefPtr<CharacterData> fresh(CharacterData::createWithHero(hero));
    if (!fresh || !fresh->comboManager->getRoot() || !record->comboManager->getRoot())
        return "its skills cannot be compared with the hero's own";
    return comboProblem(*record->comboManager->getRoot(), *fresh->comboManager->getRoot(), totalStars(*record));
}

// The slot as stored and as in play: either could lend the hero what it never earned.
std::string slotProblem(const std::string& stored, const std::string& active, int hero, const char* whose) {
    for (const std::string* text : {&stored, &active}) {
        // An empty text means there is no such slot to check, so it is no problem here.
        if (text->empty()) continue;
        if (std::string problem = recordProblem(*text, hero); !problem.empty())
            return std::string(whose) + " is not one the game makes: " + problem;
    }
    return {};
}

}  // namespace

std::string slotRefusal(const Replay& replay) {
    // The slot number also serves as the hero's number when the fresh record is made, so its range
    // is checked first.
    if (replay.slot < 0 || replay.slot >= CharacterData::kHeroCount) return "its slot is none of the game's";
    if (std::string problem = slotProblem(replay.storedText, replay.activeText, replay.slot, "its slot"); !problem.empty())
        return problem;
    // The second player is optional; when there is one, the slot goes through the same checks as
    // the first, with its own wording in the reason.
    if (replay.partnerSlot) {
        if (*replay.partnerSlot < 0 || *replay.partnerSlot >= CharacterData::kHeroCount)
            return "its second player's slot is none of the game's";
        if (std::string problem = slotProblem(replay.partnerStoredText, replay.partnerActiveText, *replay.partnerSlot,
                                              "its second player's slot");
            !problem.empty())
            return problem;
    }
    // Reads the slot in play if there is one, else the stored one. Only the first player's
    // progress opens a stage; the second player's is not looked at.
    if (replay.mode == 0) {
        const std::string& text = replay.activeText.empty() ? replay.storedText : replay.activeText;
        const ink::RefPtr<CharacterData> record(CharacterData::createWithXML(text, "submitted slot"));
        // An unreadable slot counts as nothing cleared, which leaves only stage 1 open. With 3
        // stages cleared, stage 4 may be played and stage 5 is refused.
        const int cleared = record ? record->levelsCompleted : 0;
        if (replay.level > cleared + 1)
            return "stage " + std::to_string(replay.level) + " is locked for its slot, which has cleared " +
                   std::to_string(cleared);
    }
    return {};
}
