/*
 * Creates the record of a save slot, either fresh for a hero or from XML, writes it back as XML
 * and mends values that are out of range. The two factories lead to the matching init() overload.
 * Reading takes numbers as they stand, so mendOutOfRange() is a separate step for the caller to
 * run after loading. The combo tree travels as a complete XML document inside the record's own.
 * When that text cannot be used the record still loads, with combosUnreadable set, and
 * useHeroCombinations() can then supply a new tree.
 */
#include "data/CharacterData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/StringUtils.h"
#include "base/XmlReading.h"
#include "engine/core/Log.h"
#include "engine/io/NumberText.h"

namespace {

// Indexed by hero, so the order matters. Raising kHeroCount without adding a name would leave a
// null entry here.
constexpr const char* kCombinationFiles[CharacterData::kHeroCount] = {"ryanCombinations.xml",
                                                                       "slashCombinations.xml"};

// Null covers both a missing element and an element without "value". The text belongs to the
// document and must not outlive it.
const char* valueOf(const tinyxml2::XMLElement& element, const char* name) {
    const tinyxml2::XMLElement* child = element.FirstChildElement(name);
    return child ? child->Attribute("value") : nullptr;
}

float getFloatValue(const tinyxml2::XMLElement& element, const char* name) {
    return StringUtils::toFloat(valueOf(element, name));
}

int getIntValue(const tinyxml2::XMLElement& element, const char* name) {
    return StringUtils::toInt(valueOf(element, name));
}

bool getBoolValue(const tinyxml2::XMLElement& element, const char* name) {
    return StringUtils::isYes(valueOf(element, name));
}

void makeElement(tinyxml2::XMLPrinter& printer, const char* name, int value) {
    printer.OpenElement(name);
    printer.PushAttribute("value", value);
    printer.CloseElement();
}

// Shortest exact text rather than six significant digits, so a large experience survives the
// save; older texts written with six digits read the same as before.
void makeElement(tinyxml2::XMLPrinter& printer, const char* name, float value) {
    printer.OpenElement(name);
    printer.PushAttribute("value", ink::realText(value).c_str());
    printer.CloseElement();
}

// Without this overload a bool would be promoted to int and written as 0 or 1 instead of the
// YES/NO wording.
void makeElement(tinyxml2::XMLPrinter& printer, const char* name, bool value) {
    printer.OpenElement(name);
    printer.PushAttribute("value", value ? "YES" : "NO");
    printer.CloseElement();
}

// Ties a save key to its member, so one table serves lookup by key and range mending. A stat level
// without a row is reached by neither. Keys must end in "Level", because mendOutOfRange() cuts
// that many characters off to get the stat's name.
struct LevelKey {
    const char* key;
    int CharacterData::*field;
};
constexpr LevelKey kLevelKeys[] = {
    {"hpLevel", &CharacterData::hpLevel},         {"powerLevel", &CharacterData::powerLevel},
    {"defenseLevel", &CharacterData::defenseLevel}, {"rageLevel", &CharacterData::rageLevel},
    {"specialLevel", &CharacterData::specialLevel}, {"criticalLevel", &CharacterData::criticalLevel},
};

int CharacterData::*levelField(const std::string& key) {
    for (const LevelKey& known : kLevelKeys)
        if (key == known.key) return known.field;
    return nullptr;
}

// The easiest and the hardest difficulty's multipliers, and the one a value that is no number
// falls back to (medium).
constexpr float kEasiest = 0.5f, kHardest = 2.0f, kMedium = 1.0f;

// Puts `value` within [low, high], saying so when it was not.
template <class T>
void keepWithin(T& value, T low, T high, const std::string& source, const std::string& name) {
    // NaN compares false with both bounds and would not be mended, so callers with floats replace
    // it beforehand. The low bound must not exceed the high one.
    const T mended = std::clamp(value, low, high);
    if (mended == value) return;
    ink::log("%s: \"%s\" %s is out of range (%s to %s); mended to %s", source.c_str(), name.c_str(),
             ink::realText(static_cast<double>(value)).c_str(), ink::realText(static_cast<double>(low)).c_str(),
             ink::realText(static_cast<double>(high)).c_str(), ink::realText(static_cast<double>(mended)).c_str());
    value = mended;
}

std::string joinedStars(const std::vector<int>& stars) {
    std::string text;
    for (int entry : stars) {
        // Each entry adds at least one digit, so the text is empty just before the first one: 3,
        // 0, 2 becomes "3,0,2".
        if (!text.empty()) text += ',';
        text += std::to_string(entry);
    }
    return text;
}

}  // namespace

CharacterData* CharacterData::createWithHero(int heroIndex) {
    return ink::createAutoreleased<CharacterData>(heroIndex);
}

CharacterData* CharacterData::createWithXML(std::string_view text, const std::string& source) {
    return ink::createAutoreleased<CharacterData>(text, source);
}

bool CharacterData::init(int heroIndex) {
    // Must come before useHeroCombinations(), which indexes the file table without a check of its
    // own.
    if (heroIndex < 0 || heroIndex >= kHeroCount) {
        ink::log("No hero %d: save slots exist for heroes 0 and 1", heroIndex);
        return false;
    }
    useHeroCombinations(heroIndex);
    return true;
}

void CharacterData::useHeroCombinations(int heroIndex) {
    comboManager = ComboManager::create();
    // The result is not passed on: a combination file that fails to load leaves an empty tree, and
    // the record is still created.
    comboManager->loadComboDefinition(kCombinationFiles[heroIndex]);
    combosUnreadable = false;
}

bool CharacterData::init(std::string_view text, const std::string& source) {
    // Entities are decoded, so a combination text stored escaped rather than as CDATA can be read
    // as well.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!parseXml(document, text, source)) return false;
    // The first element is taken whatever its name; toXML() calls it "root".
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) {
        ink::log("%s: the document has no element", source.c_str());
        return false;
    }
    // These assignments replace the member defaults even when an element is missing; the level
    // defaults of 1 therefore apply to fresh records and not to loaded ones.
    difficultyMultiplier = getFloatValue(*root, "difficultyMultiplier");
    experience = getFloatValue(*root, "experience");
    levelsCompleted = getIntValue(*root, "levelsCompleted");
    hpLevel = getIntValue(*root, "hpLevel");
    criticalLevel = getIntValue(*root, "criticalLevel");
    defenseLevel = getIntValue(*root, "defenseLevel");
    specialLevel = getIntValue(*root, "specialLevel");
    rageLevel = getIntValue(*root, "rageLevel");
    powerLevel = getIntValue(*root, "powerLevel");
    currentLevel = getIntValue(*root, "currentLevel");
    coins = getIntValue(*root, "coins");
    hp = getIntValue(*root, "hp");
    maxHP = getIntValue(*root, "maxHP");
    critical = getIntValue(*root, "critical");
    power = getIntValue(*root, "power");
    defense = getIntValue(*root, "defense");
    special = getIntValue(*root, "special");
    rage = getIntValue(*root, "rage");
    hasSharedOnFB = getBoolValue(*root, "hasSharedOnFB");
    survivalScore = getIntValue(*root, "survivalScore");

    if (const char* stars = valueOf(*root, "starScores")) {
        // Entries are appended, so this init() expects a new object whose list is still empty. The
        // position is the stage: in "3,2,0" the 2 belongs to stage 2.
        for (const std::string& entry : StringUtils::split(stars, ','))
            starScores.push_back(StringUtils::toInt(entry.c_str()));
    } else {
        ink::log("%s: no \"starScores\" value; the stage stars start empty", source.c_str());
    }

    // Created before the text is examined, so a record that loads has a manager even when its
    // combos are missing.
    comboManager = ComboManager::create();
    const tinyxml2::XMLElement* combos = root->FirstChildElement("ComboDefinition");
    if (!combos || !combos->GetText()) {
        ink::log("%s: no \"ComboDefinition\" text; the combo tree is empty", source.c_str());
        combosUnreadable = true;
    } else {
        // The load also returns false for text that parses but has no "items" element, and that
        // counts as unreadable too.
        combosUnreadable = !comboManager->loadComboDefinitionFromString(combos->GetText(), source + " ComboDefinition");
    }
    return true;
}

// Element names must match those init() looks up, or existing saves lose the value; their order is
// free. combosUnreadable is not written, and an empty tree is saved as a well-formed one that
// loads without complaint. The flag therefore has to be acted on before saving.
std::string CharacterData::toXML() const {
    tinyxml2::XMLPrinter printer;
    printer.PushDeclaration("xml version=\"1.0\"");
    printer.OpenElement("root");
    makeElement(printer, "difficultyMultiplier", difficultyMultiplier);
    makeElement(printer, "experience", experience);
    makeElement(printer, "levelsCompleted", levelsCompleted);
    makeElement(printer, "hpLevel", hpLevel);
    makeElement(printer, "criticalLevel", criticalLevel);
    makeElement(printer, "defenseLevel", defenseLevel);
    makeElement(printer, "specialLevel", specialLevel);
    makeElement(printer, "rageLevel", rageLevel);
    makeElement(printer, "powerLevel", powerLevel);
    makeElement(printer, "currentLevel", currentLevel);
    makeElement(printer, "coins", coins);
    makeElement(printer, "hp", hp);
    makeElement(printer, "maxHP", maxHP);
    makeElement(printer, "critical", critical);
    makeElement(printer, "power", power);
    makeElement(printer, "defense", defense);
    makeElement(printer, "special", special);
    makeElement(printer, "rage", rage);
    makeElement(printer, "hasSharedOnFB", hasSharedOnFB);
    makeElement(printer, "survivalScore", survivalScore);

    printer.OpenElement("starScores");
    printer.PushAttribute("value", joinedStars(starScores).c_str());
    printer.CloseElement();

    printer.OpenElement("ComboDefinition");
    // The second argument writes the text as CDATA, so the nested document keeps its own
    // declaration and tags unescaped and GetText() returns it as one string.
    printer.PushText(comboManager ? comboManager->toXML().c_str() : "", true);
    printer.CloseElement();

    printer.CloseElement();
    return printer.CStr();
}

// The callback must be set, as calling an empty std::function throws. Values already in range stay
// untouched and unlogged.
void CharacterData::mendOutOfRange(const std::string& source,
                                   const std::function<int(const std::string& stat)>& maxStatLevel) {
    constexpr int kNoTop = std::numeric_limits<int>::max();
    keepWithin(levelsCompleted, 0, kStageCount, source, "levelsCompleted");
    for (const LevelKey& level : kLevelKeys) {
        const std::string key = level.key;
        // Cuts the suffix off the key: "hpLevel" asks for the top of "hp". With a top of 10, a
        // saved 14 becomes 10; with a top of 0, the 14 stays.
        const int top = maxStatLevel(key.substr(0, key.size() - std::string_view("Level").size()));
        keepWithin(this->*level.field, 0, top > 0 ? top : kNoTop, source, key);
    }
    // Has to precede the clamp, which cannot mend NaN. Infinity is caught here as well and becomes
    // medium instead of the hardest value.
    if (!std::isfinite(difficultyMultiplier)) {
        ink::log("%s: \"difficultyMultiplier\" is no number; mended to %s", source.c_str(),
                 ink::realText(kMedium).c_str());
        difficultyMultiplier = kMedium;
    }
    keepWithin(difficultyMultiplier, kEasiest, kHardest, source, "difficultyMultiplier");
    // Replaced without a log line. After this the upper bound below cannot be exceeded, so the
    // clamp just lifts negative values to 0.
    if (!std::isfinite(experience)) experience = 0;
    keepWithin(experience, 0.0f, std::numeric_limits<float>::max(), source, "experience");
    const std::pair<const char*, int CharacterData::*> counts[] = {
        {"currentLevel", &CharacterData::currentLevel}, {"coins", &CharacterData::coins},
        {"hp", &CharacterData::hp},           {"maxHP", &CharacterData::maxHP},
        {"critical", &CharacterData::critical}, {"power", &CharacterData::power},
        {"defense", &CharacterData::defense},   {"special", &CharacterData::special},
        {"rage", &CharacterData::rage},         {"survivalScore", &CharacterData::survivalScore}};
    // There is no upper limit for these, so only negative values change: coins of -20 become 0.
    for (const auto& [name, field] : counts) keepWithin(this->*field, 0, kNoTop, source, name);
    // Cut before the loop, so surplus entries are not mended and logged one by one. A shorter list
    // is kept at its length and not padded.
    if (starScores.size() > static_cast<std::size_t>(kStageCount)) {
        ink::log("%s: \"starScores\" has %zu stages; the %d stages are kept", source.c_str(), starScores.size(),
                 kStageCount);
        starScores.resize(kStageCount);
    }
    // The log counts stages from 1: a 5 at index 4 is reported for stage 5 and becomes 3.
    for (std::size_t stage = 0; stage < starScores.size(); ++stage)
        keepWithin(starScores[stage], 0, kMostStars, source, "starScores of stage " + std::to_string(stage + 1));
}

int CharacterData::getValueForKey(const std::string& key) const {
    const auto field = levelField(key);
    // An unknown key gives the same 0 as a stat at level 0, so callers cannot tell the two apart.
    return field ? this->*field : 0;
}

void CharacterData::setValueForKey(int value, const std::string& key) {
    // The value is stored unchecked; limits are applied by mendOutOfRange().
    if (const auto field = levelField(key)) this->*field = value;
}
