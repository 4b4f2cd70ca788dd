#pragma once
// The record of one save slot: everything a hero carries from stage to stage, and its XML.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "combos/ComboManager.h"
#include "engine/core/RefPtr.h"

class CharacterData : public ink::Ref {
public:
    static constexpr int kHeroCount = 2;
    static constexpr int kStageCount = 40;
    static constexpr int kMostStars = 3;

    // A fresh record for hero 0 (Ryan) or 1 (Slash), its combo tree from the hero's
    // combination file; null for any other index.
    static CharacterData* createWithHero(int heroIndex);
    // A record read from its XML text; null when the text does not parse or has no element.
    // `source` names the text in log lines. A combination text that is missing or does not
    // parse leaves the combo tree empty and sets `combosUnreadable`.
    static CharacterData* createWithXML(std::string_view text, const std::string& source = "save slot");

    bool init(int heroIndex);
    bool init(std::string_view text, const std::string& source);

    // The document text of the slot.
    std::string toXML() const;

    // Brings every value a damaged or edited save may hold out of its range back into it, with
    // a log line naming `source`, the value and what it became: stages cleared 0 to 40, stars
    // 0 to 3 for at most 40 stages, stat levels 0 to `maxStatLevel(stat)` (no top when it gives
    // 0), the difficulty between easy and hard, and counts, figures and experience not below 0.
    void mendOutOfRange(const std::string& source, const std::function<int(const std::string& stat)>& maxStatLevel);

    // A fresh combo tree from the combination file of hero 0 (Ryan) or 1 (Slash).
    void useHeroCombinations(int heroIndex);

    // The stat levels by their keys ("hpLevel", ...); any other key gives 0 / changes nothing.
    int getValueForKey(const std::string& key) const;
    void setValueForKey(int value, const std::string& key);

    float difficultyMultiplier = 0.5f;
    float experience = 0;
    int levelsCompleted = 0;
    int hpLevel = 1;
    int criticalLevel = 1;
    int defenseLevel = 1;
    int specialLevel = 1;
    int rageLevel = 1;
    int powerLevel = 1;
    int currentLevel = 0;
    int coins = 0;
    int hp = 0;
    int maxHP = 0;
    int critical = 0;
    int power = 0;
    int defense = 0;
    int special = 0;
    int rage = 0;
    bool hasSharedOnFB = false;
    std::vector<int> starScores;
    ink::RefPtr<ComboManager> comboManager;
    bool combosUnreadable = false;
    int survivalScore = 0;

protected:
    ~CharacterData() override = default;
};
