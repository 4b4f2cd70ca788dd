/*
 * Holds settings, progression and save records in memory over the host's key-value store. A slot
 * is stored as text: loading parses it into activeData, and saving writes activeData under the key
 * of activeCharacter, so the two must describe the same slot. Simple settings are written by their
 * setters at once, while changes to the record, star scores included, wait for
 * saveActiveCharacterData. Start-up migrates older data before loading the basic fields, so the
 * load sees the migrated values. With a partner, the two players' records trade places between
 * activeData and partnerData.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <type_traits>

#include "base/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "engine/io/UserDefault.h"
#include "base/HostBridge.h"

namespace {

constexpr const char* kExperienceFile = "experience.dat";
constexpr const char* kStatFile = "statDefinition.plist";
constexpr const char* kLastCharacterKey = "lastCharacter";

// Narrows a wide result by saturating: 3000000000 becomes 2147483647 instead of wrapping.
int clampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// One list of a stat's table entry, "Values" or "Costs"; empty when the stat is not there.
std::vector<int> statEntries(const std::string& stat, const char* list) {
    // The table is looked up by upper-case names, so "speed" and "Speed" both find "SPEED". The
    // cast to unsigned char is needed because toupper is undefined for negative values other than
    // EOF.
    std::string key = stat;
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const ink::Value table = ink::readPropertyListFile(kStatFile);
    std::vector<int> entries;
    for (const std::string& entry : StringUtils::split(table[key][list].asString(), ','))
        entries.push_back(StringUtils::toInt(entry.c_str()));
    return entries;
}

// Entry `position` counted from 1, or 0 outside the list.
int entryAt(const std::vector<int>& entries, int position) {
    // Testing for less than 1 first keeps a negative position from becoming a huge unsigned
    // number. With three entries, position 3 reads index 2 and position 4 gives 0.
    if (position < 1 || static_cast<std::size_t>(position) > entries.size()) return 0;
    return entries[static_cast<std::size_t>(position) - 1];
}

}  // namespace

DataManager* DataManager::sharedManager() {
    // The initialiser runs once, at the first call, and the object is never deleted. startUp runs
    // inside it, so nothing startUp reaches may call sharedManager(): entering the initialisation
    // again is undefined.
    static DataManager* instance = [] {
        auto* created = new DataManager();
        created->startUp();
        return created;
    }();
    return instance;
}

// Clears the records first, then migrates, then loads. Migration must precede loadBasicData, which
// rereads the fields from the host and turns a migrated review count of 0 into 5.
void DataManager::startUp() {
    activeData = nullptr;
    setPartnerJoined(false);
    experienceTable.clear();
    if (legacyDataExists() && !getBoolForKey("hasCompletedMigration")) migrateLegacyData();
    loadBasicData();
}

// --- the host preferences ---

int DataManager::getIntegerForKey(const std::string& key) { return HostBridge::instance()->getInt(key, 0); }

float DataManager::getFloatForKey(const std::string& key) { return HostBridge::instance()->getFloat(key, 0.0f); }

std::string DataManager::getStringForKey(const std::string& key) {
    return HostBridge::instance()->getString(key, "");
}

bool DataManager::getBoolForKey(const std::string& key) { return HostBridge::instance()->getBool(key, false); }

void DataManager::setIntegerForKey(const std::string& key, int value) { HostBridge::instance()->setInt(key, value); }

void DataManager::setFloatForKey(const std::string& key, float value) {
    HostBridge::instance()->setFloat(key, value);
}

void DataManager::setStringForKey(const std::string& key, const std::string& value) {
    HostBridge::instance()->setString(key, value);
}

void DataManager::setBoolForKey(const std::string& key, bool value) { HostBridge::instance()->setBool(key, value); }

// The typed getters answer 0, false or empty text for an absent key, so this is how to tell an
// absent value from a stored zero.
bool DataManager::hasKey(const std::string& key) { return HostBridge::instance()->contains(key); }

void DataManager::remove(const std::string& key) { HostBridge::instance()->remove(key); }

// --- fields kept in step with their keys ---

template <class T>
void DataManager::keep(T& field, T value, const std::string& key) {
    field = value;
    // The field's type picks the host call at compile time. Whatever is neither bool nor float
    // goes down the integer path, so a field of another kind needs its own branch.
    if constexpr (std::is_same_v<T, bool>)
        setBoolForKey(key, value);
    else if constexpr (std::is_same_v<T, float>)
        setFloatForKey(key, value);
    else
        setIntegerForKey(key, value);
}

void DataManager::setLaunchCount(int count) { keep(launchCount, count, "launchCount"); }

void DataManager::setNextReviewRequestCount(int count) { keep(nextReviewRequestCount, count, "nextReviewRequestCount"); }

// keep deduces one type from both the field and the value, so the long has to become an int here;
// clamping makes an oversized score stop at the int limit.
void DataManager::setClassicModeTotalScore(long score) {
    keep(classicModeTotalScore, clampToInt(score), "classicModeTotalScore");
}

void DataManager::setMusicVolume(float volume) { keep(musicVolume, volume, "musicVolume"); }

void DataManager::setSFXVolume(float volume) { keep(sfxVolume, volume, "sfxVolume"); }

void DataManager::setHasReviewed(bool reviewed) { keep(hasReviewed, reviewed, "hasReviewed"); }

void DataManager::setShowedSkillUpgradeGuide(bool showed) {
    keep(showedSkillUpgradeGuide, showed, "showedSkillUpgradeGuide");
}

void DataManager::setShowedStatUpgradeGuide(bool showed) {
    keep(showedStatUpgradeGuide, showed, "showedStatUpgradeGuide");
}

// --- save slots ---

std::string DataManager::slotKey(int slot) { return "character" + std::to_string(slot); }

// Empty text counts as no save, which is how resetData clears a slot without removing its key.
bool DataManager::saveDataExists(int slot) { return !getStringForKey(slotKey(slot)).empty(); }

// Leaves activeData set on every path but does not touch activeCharacter. Callers set that
// themselves, as prepareCharacterData and switchPlayers do, or a later save would go to another
// slot's key.
bool DataManager::loadCharacterData(int slot) {
    const std::string key = slotKey(slot);
    const std::string text = getStringForKey(key);
    if (!text.empty()) {
        if (CharacterData* stored = readSlot(slot, key, text)) {
            setActiveData(stored);
            return true;
        }
        // The next save replaces the slot, so the unreadable text is kept where it can be found.
        keepUnreadable(key, text, "the save does not parse");
        // A second copy of the slot (the preference file had the key twice) that reads stands in.
        const std::string duplicateKey = key + ".duplicate";
        // The second copy is read under its own key, so if its combinations do not read, it is set
        // aside as "character0.duplicate.unreadable" and leaves the first text under
        // "character0.unreadable" alone.
        const std::string duplicate = getStringForKey(duplicateKey);
        if (!duplicate.empty()) {
            if (CharacterData* stored = readSlot(slot, duplicateKey, duplicate)) {
                ink::log("%s: its second copy \"%s\" reads; playing that one", key.c_str(), duplicateKey.c_str());
                // The good text goes under the main key before the duplicate is removed, so it is
                // stored in at least one place throughout.
                setStringForKey(key, duplicate);
                remove(duplicateKey);
                setActiveData(stored);
                return true;
            }
        }
        ink::log("%s: starting the slot afresh", key.c_str());
    }
    // Reached for an empty slot as well as for an unreadable one. The fresh record lives in memory
    // only; the stored text stays until the next save.
    setActiveData(CharacterData::createWithHero(slot));
    return false;
}

// Uses readRecord rather than readSlot, so looking at a slot sets no text aside and does not swap
// in the hero's combinations.
CharacterData* DataManager::peekCharacterData(int slot) {
    const std::string key = slotKey(slot);
    const std::string text = getStringForKey(key);
    return text.empty() ? nullptr : readRecord(key, text);
}

CharacterData* DataManager::readRecord(const std::string& key, const std::string& text) {
    CharacterData* stored = CharacterData::createWithXML(text, key);
    // The callback tells the mending how many levels the stat table gives a stat, so the limits
    // follow the table rather than the save.
    if (stored) stored->mendOutOfRange(key, [this](const std::string& stat) { return getMaxLevelForKey(stat); });
    return stored;
}

int DataManager::getLastCharacter() {
    const int slot = getIntegerForKey(kLastCharacterKey);
    // A stored number outside the hero range falls back to 0, so the result can be used as a slot
    // directly.
    return slot >= 0 && slot < CharacterData::kHeroCount ? slot : 0;
}

void DataManager::setLastCharacter(int slot) { setIntegerForKey(kLastCharacterKey, slot); }

CharacterData* DataManager::readSlot(int slot, const std::string& key, const std::string& text) {
    CharacterData* stored = readRecord(key, text);
    if (stored && stored->combosUnreadable) {
        // The bought skill levels are in that text: kept aside, never overwritten by an empty
        // tree, while the hero fights with the combinations of a new game.
        keepUnreadable(key, text, "its combination text does not read");
        stored->useHeroCombinations(slot);
    }
    return stored;
}

void DataManager::keepUnreadable(const std::string& key, const std::string& text, const char* problem) {
    const std::string aside = key + ".unreadable";
    // There is one such key for each source key, so a later unreadable text replaces the one kept
    // before.
    setStringForKey(aside, text);
    ink::log("%s: %s; kept as \"%s\"", key.c_str(), problem, aside.c_str());
}

// Moves the slot number and the record together, which keeps the next save on the right key.
void DataManager::prepareCharacterData(int slot) {
    activeCharacter = slot;
    loadCharacterData(slot);
}

void DataManager::setActiveData(CharacterData* record) { activeData = record; }

void DataManager::saveActiveCharacterData() {
    // activeData is null after startUp or resetData until a slot is loaded. Returning here leaves
    // the stored text as it was.
    if (!activeData) {
        ink::log("No active save slot: nothing saved under \"%s\"", slotKey(activeCharacter).c_str());
        return;
    }
    setStringForKey(slotKey(activeCharacter), activeData->toXML());
}

// The guide flags are not kept by slot, so resetting either slot clears them for both. They are
// written to the host first, and loadBasicData then brings the fields into line.
void DataManager::resetData(int slot) {
    setStringForKey(slotKey(slot), "");
    setBoolForKey("showedSkillUpgradeGuide", false);
    setBoolForKey("showedStatUpgradeGuide", false);
    // Dropping the record keeps a later save from writing the old progress back into the emptied
    // slot.
    activeData = nullptr;
    loadBasicData();
}

void DataManager::loadBasicData() {
    // A missing file is treated as empty text. That gives an empty table, for which the experience
    // queries answer 0.
    const auto curve = ink::FileUtils::shared().getStringFromFile(kExperienceFile);
    experienceTable = parseExperienceTable(curve.value_or(std::string()), kExperienceFile);

    showedSkillUpgradeGuide = getBoolForKey("showedSkillUpgradeGuide");
    showedStatUpgradeGuide = getBoolForKey("showedStatUpgradeGuide");
    hasReviewed = getBoolForKey("hasReviewed");
    launchCount = getIntegerForKey("launchCount");
    nextReviewRequestCount = getIntegerForKey("nextReviewRequestCount");
    classicModeTotalScore = getIntegerForKey("classicModeTotalScore");
    // Zero stands for a count never set, so it is replaced by 5 and stored at once. A stored 0
    // therefore does not survive the next load.
    if (nextReviewRequestCount == 0) setNextReviewRequestCount(5);
    ink::log("launch count : %d, next review : %d", launchCount, nextReviewRequestCount);

    // A stored 0.0 is a chosen silence, not an absent volume.
    musicVolume = hasKey("musicVolume") ? getFloatForKey("musicVolume") : 1.0f;
    sfxVolume = hasKey("sfxVolume") ? getFloatForKey("sfxVolume") : 1.0f;
}

// --- the active slot ---

void DataManager::saveCoins(int coins) {
    // The save writes the whole record, so other unsaved changes in it are stored along with the
    // coins.
    if (activeData) activeData->coins = coins;
    saveActiveCharacterData();
}

// --- the second player ---

void DataManager::setPartnerJoined(bool joined) {
    partnerJoined = joined;
    // Dropped on joining as well as on leaving. partnerDataSlot may still match, but a null record
    // makes switchPlayers load the slot again.
    partnerData = nullptr;
}

// The second switch undoes the first, so the work must neither switch players nor end the
// partnership; without a partner the second switch does nothing and the partner's slot would stay
// active.
void DataManager::asPartner(const std::function<void()>& work) {
    if (!hasPartner()) return;
    switchPlayers();
    work();
    switchPlayers();
}

// Swaps records in memory without saving. With slot 0 active and record B kept for slot 1, the
// call makes slot 1 and B active and keeps the first record for slot 0; a second call reverses it.
void DataManager::switchPlayers() {
    if (!hasPartner()) return;
    const int firstSlot = activeCharacter;
    // This reference keeps the first player's record alive while activeData is replaced.
    const ink::RefPtr<CharacterData> firstRecord = activeData;
    activeCharacter = getPartnerSlot();
    // The kept record is used only if it belongs to the slot now becoming active. Otherwise that
    // slot is loaded, which always yields a record, if need be a fresh one.
    activeData = partnerDataSlot == activeCharacter ? partnerData : nullptr;
    if (!activeData) loadCharacterData(activeCharacter);
    partnerData = firstRecord;
    partnerDataSlot = firstSlot;
}

// --- progression ---

std::vector<std::int32_t> DataManager::parseExperienceTable(std::string_view text, const std::string& source) {
    std::vector<std::int32_t> table;
    int lineNumber = 0;
    for (const std::string& line : StringUtils::split(text, '\n')) {
        // Counts skipped lines too, so the log names the line as it stands in the file. A skipped
        // line adds no row, so the rows after it move down one level.
        ++lineNumber;
        const std::vector<std::string> columns = StringUtils::split(line, '\t');
        if (columns.size() < 2) {
            ink::log("%s: line %d has no second column; skipped", source.c_str(), lineNumber);
            continue;
        }
        table.push_back(StringUtils::toInt(columns[1].c_str()));
    }
    return table;
}

int DataManager::getMinExp(int level) const {
    if (experienceTable.empty()) return 0;
    const int last = static_cast<int>(experienceTable.size());
    // Levels outside the table are clamped: 0 reads as level 1, and one past the end reads as the
    // last.
    return experienceTable[static_cast<std::size_t>(std::clamp(level, 1, last)) - 1];
}

int DataManager::getMaxExp(int level) const {
    if (experienceTable.empty()) return 0;
    const int last = static_cast<int>(experienceTable.size());
    const int clamped = std::clamp(level, 1, last);
    const int nextLevel = clamped < last ? clamped + 1 : last;
    // A level ends one point before the next begins: with 0, 100, 250 in the table, level 1 ends
    // at 99 and level 2 at 249. Subtracting in long long avoids overflow at the lowest int.
    return clampToInt(static_cast<long long>(experienceTable[static_cast<std::size_t>(nextLevel) - 1]) - 1);
}

// Counts the thresholds reached: with 0, 100, 250 in the table, 120 points pass two and give level
// 2. Stopping at the first higher threshold relies on ascending rows. The result is 0 below the
// first one.
int DataManager::getCharacterLevelByExperience(int experience) const {
    int level = 0;
    for (std::int32_t least : experienceTable) {
        if (least > experience) break;
        ++level;
    }
    return level;
}

int DataManager::getStarScore(int stage) const {
    return activeData ? entryAt(activeData->starScores, stage) : 0;
}

void DataManager::setStarScore(int stars, int stage) {
    // Stages count from 1 and the list has no gaps: with three scores, stages 1 to 3 are
    // overwritten, 4 is appended and 5 is refused. A lower score replaces a higher one, so keeping
    // the best is up to the caller.
    if (!activeData || stage < 1 || static_cast<std::size_t>(stage) > activeData->starScores.size() + 1) {
        ink::log("Invalid operation");
        return;
    }
    std::vector<int>& scores = activeData->starScores;
    if (static_cast<std::size_t>(stage) == scores.size() + 1)
        scores.push_back(stars);
    else
        scores[static_cast<std::size_t>(stage) - 1] = stars;
}

int DataManager::getTotalStarScores() const {
    long long total = 0;
    if (activeData)
        for (int stars : activeData->starScores) total += stars;
    return clampToInt(total);
}

// The length of the "Values" list is the highest level; an unknown stat has 0.
int DataManager::getMaxLevelForKey(const std::string& stat) const {
    return static_cast<int>(statEntries(stat, "Values").size());
}

int DataManager::getCostPerLevel(int level, const std::string& stat) const {
    return entryAt(statEntries(stat, "Costs"), level);
}

int DataManager::getIncreaseAmountByLevel(int level, const std::string& stat) const {
    const std::vector<int> values = statEntries(stat, "Values");
    // Level 1 has no level before it to compare with. For values 10, 15, 22, level 3 gives 7,
    // while levels 1 and 4 give 0.
    if (level < 2 || static_cast<std::size_t>(level) > values.size()) return 0;
    return clampToInt(static_cast<long long>(entryAt(values, level)) - entryAt(values, level - 1));
}

int DataManager::getValuePerLevel(int level, const std::string& stat) const {
    const std::vector<int> values = statEntries(stat, "Values");
    if (values.empty()) return 0;
    // Unlike the cost and increase queries, a level outside the list gives the last value here,
    // not 0: for 10, 15, 22, level 4 gives 22.
    if (level < 1 || static_cast<std::size_t>(level) > values.size()) return values.back();
    return values[static_cast<std::size_t>(level) - 1];
}

// --- older data in the engine's settings store ---

bool DataManager::legacyDataExists() {
    ink::UserDefault& legacy = ink::UserDefault::shared();
    for (int slot = 0; slot < CharacterData::kHeroCount; ++slot)
        if (!legacy.getStringForKey(slotKey(slot)).empty()) return true;
    return false;
}

void DataManager::migrateLegacyData() {
    ink::UserDefault& legacy = ink::UserDefault::shared();
    showedSkillUpgradeGuide = legacy.getBoolForKey("showedSkillUpgradeGuide");
    showedStatUpgradeGuide = legacy.getBoolForKey("showedStatUpgradeGuide");
    hasReviewed = legacy.getBoolForKey("hasReviewed");
    launchCount = legacy.getIntegerForKey("launchCount");
    nextReviewRequestCount = legacy.getIntegerForKey("nextReviewRequestCount");
    // Empty (or unreadable) volume text means the volume was never changed.
    musicVolume = legacy.getFloatForKey("musicVolume", 1.0f);
    sfxVolume = legacy.getFloatForKey("sfxVolume", 1.0f);

    // The fields already hold these values; the setters are called for their write to the host.
    setShowedSkillUpgradeGuide(showedSkillUpgradeGuide);
    setShowedStatUpgradeGuide(showedStatUpgradeGuide);
    setHasReviewed(hasReviewed);
    setLaunchCount(launchCount);
    setNextReviewRequestCount(nextReviewRequestCount);
    setMusicVolume(musicVolume);
    setSFXVolume(sfxVolume);
    // A slot the host already holds was played since the older copy was written: it stays.
    bool keptHostSlot[CharacterData::kHeroCount] = {};
    for (int slot = 0; slot < CharacterData::kHeroCount; ++slot) {
        const std::string key = slotKey(slot);
        const std::string slotText = legacy.getStringForKey(key);
        if (slotText.empty()) continue;
        // Must be asked before the copy below, since afterwards the slot exists either way.
        keptHostSlot[slot] = saveDataExists(slot);
        if (keptHostSlot[slot])
            ink::log("%s: the host already holds this slot; kept it, the older copy is not migrated", key.c_str());
        else
            setStringForKey(key, slotText);
    }

    // Reads everything back from the host and compares it with the source. Host slots that were
    // kept are exempt, as they may rightly differ from the older copy. The outcome picks the word
    // logged at the end.
    bool passed = getBoolForKey("showedSkillUpgradeGuide") == showedSkillUpgradeGuide &&
                  getBoolForKey("showedStatUpgradeGuide") == showedStatUpgradeGuide &&
                  getBoolForKey("hasReviewed") == hasReviewed && getIntegerForKey("launchCount") == launchCount &&
                  getIntegerForKey("nextReviewRequestCount") == nextReviewRequestCount &&
                  getFloatForKey("musicVolume") == musicVolume && getFloatForKey("sfxVolume") == sfxVolume;
    for (int slot = 0; slot < CharacterData::kHeroCount; ++slot)
        passed = passed && (keptHostSlot[slot] || legacy.getStringForKey(slotKey(slot)) == getStringForKey(slotKey(slot)));

    // The older store is not emptied, so this flag alone stops the next launch from migrating
    // again over newer settings.
    setBoolForKey("hasCompletedMigration", true);
    ink::log("%s validation.", passed ? "passed" : "failed");
}
