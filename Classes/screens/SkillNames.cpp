/*
 * Turns a combo's command letters into the words shown for it: a name with a description, and the
 * list of buttons to press. Names come from a fixed table keyed by the joined letters, with a
 * fallback built from the last movement's identifier.
 */
#include "screens/SkillNames.h"

#include <cctype>
#include <map>

#include "combos/Commands.h"
#include "screens/UpgradeParts.h"

namespace {

// By the letters of the combo; the arrow is written "A" here.
const std::map<std::string, SkillWords>& knownSkills() {
    static const std::map<std::string, SkillWords> skills = {
        {"AAP", {"DASH PUNCH", "Run in and drive a punch\nthrough the first one in your way."}},
        {"AAK", {"DASH KICK", "Run in and kick the first one\nin your way off his feet."}},
        {"PPPP", {"POWER PUNCH", "Three quick jabs, then a heavy\nfist that knocks him down."}},
        {"PPPK", {"UPPERCUT", "Three jabs, then a rising blow\nthat lifts him off the street."}},
        {"PK", {"ONE-TWO KICK", "A jab to open him up,\nthen a quick kick."}},
        {"KKK", {"TRIPLE KICK", "Three kicks in a row,\nthe last one the hardest."}},
        {"PPP", {"PUNCH RUSH", "Three punches, fast,\nbefore he can answer."}},
        {"KKKK", {"AXE KICK", "Three kicks, then a heel\nbrought down like an axe."}},
        {"KKP", {"KICK AND PUNCH", "Two kicks to back him off,\nthen a punch to finish."}},
    };
    return skills;
}

// "airSmash" reads "AIR SMASH"; digits are dropped ("kick3" reads "KICK").
std::string wordsOf(const std::string& movement) {
    // A space goes before a capital unless it is the first letter written, so "AirSmash" also
    // reads "AIR SMASH". A name that is empty or made of digits alone gives "COMBO".
    std::string words;
    for (const char c : movement) {
        // The character functions are undefined for negative values, which a plain char can hold,
        // hence the cast.
        const auto ch = static_cast<unsigned char>(c);
        if (std::isdigit(ch)) continue;
        if (std::isupper(ch) && !words.empty()) words += ' ';
        words += static_cast<char>(std::toupper(ch));
    }
    return words.empty() ? "COMBO" : words;
}

}  // namespace

SkillWords skillWords(const std::vector<std::string>& letters, const std::string& lastMovement) {
    // Letters P, P, K make the key "PPK", which the table lacks; with "kick3" as last movement the
    // result is "KICK" and "A combo of 3 moves."
    std::string key;
    for (const std::string& letter : letters)
        key += upgrade::commandOfLetter(letter) == COMMAND_ARROW ? std::string("A") : letter;
    const auto known = knownSkills().find(key);
    if (known != knownSkills().end()) return known->second;
    return {wordsOf(lastMovement), "A combo of " + std::to_string(letters.size()) + " moves."};
}

std::string skillKeys(const std::vector<std::string>& letters) {
    std::string keys;
    for (const std::string& letter : letters) {
        // The comma goes in front of later entries, so a single command has none and an empty list
        // gives an empty string.
        if (!keys.empty()) keys += ", ";
        switch (upgrade::commandOfLetter(letter)) {
            case COMMAND_PUNCH: keys += "PUNCH"; break;
            case COMMAND_KICK: keys += "KICK"; break;
            case COMMAND_JUMP: keys += "JUMP"; break;
            case COMMAND_ARROW: keys += "FORWARD"; break;
            default: keys += "?"; break;
        }
    }
    return keys;
}
