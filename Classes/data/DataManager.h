#pragma once
// The one store of everything the game keeps between runs, over the host preferences, and the
// progression rules built on it: the experience curve, the stat tables, star scores, the save
// slots. It knows records, not fighters: a hero copies its values to and from the active slot.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CharacterData.h"
#include "engine/core/RefPtr.h"

class DataManager {
public:
    static DataManager* sharedManager();

    // Empties the active record and the curve, migrates older data once, loads the basic data.
    // sharedManager() runs it when it creates the store; tests run it again to replay a launch.
    void startUp();

    // --- the host preferences, typed ---
    int getIntegerForKey(const std::string& key);
    float getFloatForKey(const std::string& key);
    std::string getStringForKey(const std::string& key);
    bool getBoolForKey(const std::string& key);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key);
    void remove(const std::string& key);

    // --- fields kept in step with their keys: each setter stores, then writes through ---
    int getLaunchCount() const { return launchCount; }
    void setLaunchCount(int count);
    void setNextReviewRequestCount(int count);
    void setClassicModeTotalScore(long score);
    void setMusicVolume(float volume);
    void setSFXVolume(float volume);
    void setHasReviewed(bool reviewed);
    void setShowedSkillUpgradeGuide(bool showed);
    void setShowedStatUpgradeGuide(bool showed);

    // --- save slots (0: Ryan, 1: Slash) ---
    static std::string slotKey(int slot);
    bool saveDataExists(int slot);
    // True when the record was read from the slot's stored text. A text that does not parse
    // is kept aside under "<key>.unreadable"; a readable second copy under "<key>.duplicate"
    // then takes its place, else a fresh record. A record whose combination text does not
    // read keeps that text aside too and gets the hero's own combination tree.
    bool loadCharacterData(int slot);
    void prepareCharacterData(int slot);
    void setActiveData(CharacterData* record);
    void saveActiveCharacterData();
    void resetData(int slot);
    void loadBasicData();
    // A slot's record as stored (mended as a loaded one is) without making it the active one;
    // null when the slot is empty or does not read. For showing what a slot holds.
    CharacterData* peekCharacterData(int slot);
    // The hero last chosen to play, under "lastCharacter" (0 until one is chosen).
    int getLastCharacter();
    void setLastCharacter(int slot);

    // --- the active slot (a hero copies itself in and out: Stickman::loadData, saveData) ---
    void saveCoins(int coins);

    // --- the second player ---
    // The other hero's slot (1 - the active one), which the second player plays; -1 while one
    // plays alone.
    int getPartnerSlot() const { return partnerJoined ? 1 - activeCharacter : -1; }
    bool hasPartner() const { return partnerJoined; }
    // The second player joins (taking the other hero) or leaves.
    void setPartnerJoined(bool joined);
    // Runs `work` as if the second player's slot were the active one (its record loaded and
    // kept in `partnerData`, so the partner's combo tree outlives the call), then the first
    // player's slot is active again. Without a partner, runs nothing.
    void asPartner(const std::function<void()>& work);
    // The second player's record in play (null before their hero was first built); a replay
    // puts back the one it recorded, for the slot it recorded.
    const CharacterData* getPartnerRecord() const {
        return partnerDataSlot == getPartnerSlot() ? partnerData.get() : nullptr;
    }
    void keepPartnerRecord(int slot, CharacterData* record) {
        partnerData = record;
        partnerDataSlot = slot;
    }
    // The second player's slot becomes the active one and the first player's the partner's
    // (and back when called again): the upgrade screens serve whoever is active.
    void switchPlayers();

    // --- progression ---
    // "experience.dat": line k's second tab-separated column is the least experience of level
    // k. Lines without a second column are skipped with a log line naming `source`.
    static std::vector<std::int32_t> parseExperienceTable(std::string_view text, const std::string& source);
    int getMinExp(int level) const;
    int getMaxExp(int level) const;
    int getCharacterLevelByExperience(int experience) const;
    int getStarScore(int stage) const;
    void setStarScore(int stars, int stage);
    int getTotalStarScores() const;
    // The stat tables of "statDefinition.plist", read again at every query.
    int getMaxLevelForKey(const std::string& stat) const;
    int getCostPerLevel(int level, const std::string& stat) const;
    int getIncreaseAmountByLevel(int level, const std::string& stat) const;
    int getValuePerLevel(int level, const std::string& stat) const;

    // --- older data in the engine's settings store ---
    bool legacyDataExists();
    void migrateLegacyData();

    bool showedSkillUpgradeGuide = false;
    bool showedStatUpgradeGuide = false;
    bool hasReviewed = false;
    std::vector<std::int32_t> experienceTable;
    ink::RefPtr<CharacterData> activeData;
    int activeCharacter = 0;
    int launchCount = 0;
    int nextReviewRequestCount = 0;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;
    int classicModeTotalScore = 0;
    ink::RefPtr<CharacterData> partnerData;

private:
    DataManager() = default;
    bool partnerJoined = false;
    int partnerDataSlot = -1;  // whose record partnerData is
    // The record in `text`, read under `key` and mended; null when it does not parse.
    CharacterData* readRecord(const std::string& key, const std::string& text);
    // The record in `text` of slot `slot`, read under `key`; null when it does not parse.
    CharacterData* readSlot(int slot, const std::string& key, const std::string& text);
    void keepUnreadable(const std::string& key, const std::string& text, const char* problem);
    // Stores `value` in `field`, then under `key` in the host.
    template <class T>
    void keep(T& field, T value, const std::string& key);
};
