#include "data/CharacterData.h"

#include "base/StringUtils.h"
#include "base/XmlReading.h"
#include "engine/core/Log.h"
#include "engine/io/NumberText.h"

namespace {

constexpr const char* kCombinationFiles[CharacterData::kHeroCount] = {"ryanCombinations.xml",
                                                                       "slashCombinations.xml"};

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

void makeElement(tinyxml2::XMLPrinter& printer, const char* name, bool value) {
    printer.OpenElement(name);
    printer.PushAttribute("value", value ? "YES" : "NO");
    printer.CloseElement();
}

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

std::string joinedStars(const std::vector<int>& stars) {
    std::string text;
    for (int entry : stars) {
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
    if (heroIndex < 0 || heroIndex >= kHeroCount) {
        ink::log("No hero %d: save slots exist for heroes 0 and 1", heroIndex);
        return false;
    }
    useHeroCombinations(heroIndex);
    return true;
}

void CharacterData::useHeroCombinations(int heroIndex) {
    comboManager = ComboManager::create();
    comboManager->loadComboDefinition(kCombinationFiles[heroIndex]);
    combosUnreadable = false;
}

bool CharacterData::init(std::string_view text, const std::string& source) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (!parseXml(document, text, source)) return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) {
        ink::log("%s: the document has no element", source.c_str());
        return false;
    }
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
        for (const std::string& entry : StringUtils::split(stars, ','))
            starScores.push_back(StringUtils::toInt(entry.c_str()));
    } else {
        ink::log("%s: no \"starScores\" value; the stage stars start empty", source.c_str());
    }

    comboManager = ComboManager::create();
    const tinyxml2::XMLElement* combos = root->FirstChildElement("ComboDefinition");
    if (!combos || !combos->GetText()) {
        ink::log("%s: no \"ComboDefinition\" text; the combo tree is empty", source.c_str());
        combosUnreadable = true;
    } else {
        combosUnreadable = !comboManager->loadComboDefinitionFromString(combos->GetText(), source + " ComboDefinition");
    }
    return true;
}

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
    printer.PushText(comboManager ? comboManager->toXML().c_str() : "", true);
    printer.CloseElement();

    printer.CloseElement();
    return printer.CStr();
}

int CharacterData::getValueForKey(const std::string& key) const {
    const auto field = levelField(key);
    return field ? this->*field : 0;
}

void CharacterData::setValueForKey(int value, const std::string& key) {
    if (const auto field = levelField(key)) this->*field = value;
}
