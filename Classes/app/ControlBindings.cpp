/*
 * Keeps the key and pad bindings of the stage, the menus and the second player, starting from
 * default tables and replacing them, action by action, with what the preferences hold. Loading
 * first translates older stored texts, then reads each group and falls back to defaults where a
 * text does not read or inputs clash. Rebinding changes one action in place, hands its former
 * inputs to the action that loses the new one, and stores both. The text written for a binding is
 * the text parsed at the next load, so writer and parser must change together.
 */
#include "app/ControlBindings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <utility>

#include "app/ControlInputs.h"
#include "app/DefaultBindings.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/io/InputNames.h"

namespace {

constexpr const char* kSides = " | ";
// True once the stored keys are by place.
constexpr const char* kKeysByPlace = "controlKeysByPlace";

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Text of nothing but blanks has to leave here: substr throws when it is asked to start at
    // npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The inputs a comma-separated list of names stands for; none, with the reason in `problem`,
// when a name stands for none or the list is empty.
std::optional<std::vector<int>> inputsNamed(const std::string& list, bool pad, std::string& problem) {
    std::vector<int> inputs;
    std::size_t from = 0;
    // The test is <= so that an empty list, or the end after a trailing comma, still reaches the
    // lookup as an empty name instead of passing unnoticed.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = trimmed(list.substr(from, comma - from));
        const std::optional<int> code = pad ? padInputNamed(name) : keyNamed(name);
        if (!code) {
            problem = name.empty() ? (pad ? "names no pad input" : "names no key")
                                   : "\"" + name + "\" is no " + (pad ? "pad input" : "key");
            return std::nullopt;
        }
        inputs.push_back(*code);
        from = comma + 1;
    }
    return inputs;
}

// The inputs of every action of the group, each once; false when one is bound twice.
bool eachInputOnce(const std::vector<ControlBinding>& bindings) {
    // The bool keeps keys and pad inputs apart, so key 5 and pad input 5 do not clash. An input
    // repeated within one action counts as bound twice too.
    std::set<std::pair<bool, int>> seen;
    for (const ControlBinding& binding : bindings) {
        for (int key : binding.keys)
            if (!seen.insert({false, key}).second) return false;
        for (int input : binding.pad)
            if (!seen.insert({true, input}).second) return false;
    }
    return true;
}

bool shareAKey(const std::vector<ControlBinding>& first, const std::vector<ControlBinding>& second) {
    std::set<int> keys;
    for (const ControlBinding& binding : first) keys.insert(binding.keys.begin(), binding.keys.end());
    for (const ControlBinding& binding : second)
        for (int key : binding.keys)
            if (keys.count(key)) return true;
    return false;
}

// The binding `text` stores, read into `binding`; false, with the reason in `problem` and
// `binding` as it was, when it does not read.
bool readInto(ControlBinding& binding, const std::string& text, std::string& problem) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) {
        problem = text.empty() ? "is empty or no text" : "has no \"|\" between the keys and the pad inputs";
        return false;
    }
    // Both sides are parsed into locals before the binding is touched, so a bad pad list cannot
    // leave new keys beside old pad inputs.
    const std::optional<std::vector<int>> keys = inputsNamed(text.substr(0, bar), false, problem);
    if (!keys) return false;
    const std::optional<std::vector<int>> pad = inputsNamed(text.substr(bar + 1), true, problem);
    if (!pad) return false;
    // A binding with fixed keys must repeat them exactly, order included, but its pad inputs may
    // still differ. The comparison needs the default keys to be in the binding already, as
    // loadGroup arranges.
    if (ControlBindings::keysAreFixed(binding)) {
        if (*keys != binding.keys) {
            problem = "changes " + ControlBindings::names(binding.keys, false) + ", which stay the Back key";
            return false;
        }
    } else if (std::any_of(keys->begin(), keys->end(), ControlBindings::isWindowKey)) {
        problem = "names a key the window keeps for itself (Escape, Backspace, F11)";
        return false;
    }
    binding.keys = *keys;
    binding.pad = *pad;
    return true;
}

const char* groupName(ControlGroup group) {
    switch (group) {
        case ControlGroup::Stage: return "stage";
        case ControlGroup::Menus: return "menu";
        case ControlGroup::SecondPlayer: return "second player's";
    }
    return "";
}

std::string joined(const std::vector<int>& inputs, std::string (*name)(int)) {
    std::string text;
    for (int input : inputs) {
        if (!text.empty()) text += ", ";
        text += name(input);
    }
    return text;
}

// The key an older game meant by a name: the US layout's code of that place, or the code
// itself in "key N".
std::optional<int> legacyCode(const std::string& name) {
    const std::optional<int> place = keyNamed(name);
    if (!place) return std::nullopt;
    // Only names that start with "key " carry a code directly; other names go through the US
    // layout.
    return name.rfind("key ", 0) == 0 ? *place : usLayoutKeyCode(*place);
}

// A stored binding whose keys were named by their codes, with each key named by its place on
// this keyboard instead; the same text when no key moves (or the text does not read).
std::string keysByPlace(const std::string& text) {
    const std::size_t bar = text.find('|');
    if (bar == std::string::npos) return text;
    std::string keys;
    bool moved = false;
    std::size_t from = 0;
    while (from <= bar) {
        // The bar caps the search, so a comma among the pad inputs is not taken for one between
        // keys. In "A, B | X" the names end at 1 and 5, and the next start, 6, is past the bar.
        const std::size_t comma = std::min(text.find(',', from), bar);
        const std::string name = trimmed(text.substr(from, comma - from));
        const std::optional<int> code = legacyCode(name);
        if (!code) return text;
        // A code without a place on this keyboard keeps the key its name stands for. That lookup
        // has a value here, because legacyCode gives none when it fails.
        const int place = ink::InputNames::placeOf(*code).value_or(*keyNamed(name));
        moved = moved || place != *keyNamed(name);
        keys += (keys.empty() ? "" : ", ") + keyName(place);
        from = comma + 1;
    }
    // Only the key side is rebuilt; the pad side is carried over as it was, apart from blanks at
    // its ends.
    return moved ? keys + kSides + trimmed(text.substr(bar + 1)) : text;
}

}  // namespace

ControlBindings& ControlBindings::shared() {
    // Built on first use with the defaults; the preferences count only after load has run.
    static ControlBindings bindings;
    return bindings;
}

ControlBindings::ControlBindings()
    : stage_(defaults(ControlGroup::Stage)),
      menus_(defaults(ControlGroup::Menus)),
      secondPlayer_(defaults(ControlGroup::SecondPlayer)) {}

const std::vector<ControlBinding>& ControlBindings::defaults(ControlGroup group) {
    switch (group) {
        case ControlGroup::Menus: return DefaultBindings::menus();
        case ControlGroup::SecondPlayer: return DefaultBindings::secondPlayer();
        // Stage leaves the switch for the return below it, so every path gives a table.
        case ControlGroup::Stage: break;
    }
    return DefaultBindings::stage();
}

const std::vector<ControlBinding>& ControlBindings::get(ControlGroup group) const {
    // The cast lets the const reader use the same switch as table; the result goes out as const.
    return const_cast<ControlBindings*>(this)->table(group);
}

std::vector<ControlBinding>& ControlBindings::table(ControlGroup group) {
    switch (group) {
        case ControlGroup::Menus: return menus_;
        case ControlGroup::SecondPlayer: return secondPlayer_;
        case ControlGroup::Stage: break;
    }
    return stage_;
}

// The first match in table order wins. The pointer leads into the live table, so don't keep it
// across load or reset, which assign whole tables.
const ControlBinding* ControlBindings::actionFor(ControlGroup group, bool pad, int code) const {
    for (const ControlBinding& binding : get(group)) {
        const std::vector<int>& inputs = pad ? binding.pad : binding.keys;
        if (std::find(inputs.begin(), inputs.end(), code) != inputs.end()) return &binding;
    }
    return nullptr;
}

// --- the preferences ---

void ControlBindings::load() {
    // This must come before the groups are read, because loadGroup takes every stored name as a
    // place.
    if (!DataManager::sharedManager()->hasKey(kKeysByPlace)) placeStoredKeys();
    for (ControlGroup group : kControlGroups) loadGroup(group);
    // Each group is sound on its own, but the two players share the keyboard: a key both hold
    // would move both heroes. The second player gives way; should even their defaults meet the
    // first player's keys, both players start again from the defaults.
    if (shareAKey(stage_, secondPlayer_)) {
        ink::log("Controls: the two players' keys in the preferences share a key; the second player's defaults play");
        secondPlayer_ = defaults(ControlGroup::SecondPlayer);
        if (shareAKey(stage_, secondPlayer_)) {
            ink::log("Controls: the first player's keys take some of the second player's defaults; both play their defaults");
            // This settles the clash as long as the two default tables have no key in common.
            stage_ = defaults(ControlGroup::Stage);
        }
    }
}

void ControlBindings::placeStoredKeys() {
    DataManager* data = DataManager::sharedManager();
    bool anyStored = false;
    for (ControlGroup group : kControlGroups) {
        // The defaults supply the action names from which the preference keys are made, so each
        // action that can have a stored binding is visited.
        for (const ControlBinding& binding : defaults(group)) {
            const std::string key = preferenceKey(binding, group);
            if (!data->hasKey(key)) continue;
            anyStored = true;
            const std::string text = data->getStringForKey(key);
            const std::string placed = keysByPlace(text);
            if (placed == text) continue;
            data->setStringForKey(key, placed);
            ink::log("Controls: %s \"%s\" named keys by the codes of this layout; by their places it is \"%s\"",
                     key.c_str(), text.c_str(), placed.c_str());
        }
    }
    // With nothing stored the mark stays unset, and a later load simply looks again; the first
    // store sets it.
    if (anyStored) data->setBoolForKey(kKeysByPlace, true);
}

void ControlBindings::loadGroup(ControlGroup group) {
    std::vector<ControlBinding>& bindings = table(group);
    // Starting from the defaults gives an action without a preference its default, and keeps the
    // actions and their order the same as in the default table.
    bindings = defaults(group);
    DataManager* data = DataManager::sharedManager();
    for (ControlBinding& binding : bindings) {
        const std::string key = preferenceKey(binding, group);
        if (!data->hasKey(key)) continue;
        const std::string text = data->getStringForKey(key);
        std::string problem;
        // A failed read leaves the binding untouched, so the message below describes the default
        // that stays in force.
        if (readInto(binding, text, problem)) continue;
        ink::log("Controls: the preference %s \"%s\" %s; %s plays with its default, %s", key.c_str(), text.c_str(),
                 problem.c_str(), binding.action, describe(binding).c_str());
    }
    // Tested only after the whole group is read, since texts that read well one by one can still
    // clash: a stored key may be the default of an action with no preference. The whole group then
    // falls back.
    if (!eachInputOnce(bindings)) {
        ink::log("Controls: the %s bindings in the preferences use an input twice; the defaults play instead",
                 groupName(group));
        bindings = defaults(group);
    }
}

void ControlBindings::store(ControlGroup group, const ControlBinding& binding) {
    DataManager* data = DataManager::sharedManager();
    data->setStringForKey(preferenceKey(binding, group), describe(binding));
    // The names just written are places. Without the mark, the next load would take them for older
    // codes and might move them.
    if (!data->hasKey(kKeysByPlace)) data->setBoolForKey(kKeysByPlace, true);
}

bool ControlBindings::rebind(ControlGroup group, std::size_t action, bool pad, int code) {
    std::vector<ControlBinding>& bindings = table(group);
    if (action >= bindings.size()) return false;
    ControlBinding& target = bindings[action];
    // Window keys can't be given to an action, and an action with fixed keys can't lose them; pad
    // inputs are free of both limits.
    if (!pad && (isWindowKey(code) || ControlBindings::keysAreFixed(target))) return false;
    std::vector<int>& inputs = pad ? target.pad : target.keys;
    // The new input replaces the action's whole list for that device, not just one entry; the old
    // list is kept for the swap.
    const std::vector<int> former = std::exchange(inputs, {code});
    // The two players' stage keys share the keyboard: a key one takes, the other gives up too.
    // (Their pad inputs are on different pads.)
    std::vector<ControlGroup> sharing = {group};
    // The menus are in neither case added, so a menu action may use the same key as a stage
    // action.
    if (!pad && group == ControlGroup::Stage) sharing.push_back(ControlGroup::SecondPlayer);
    if (!pad && group == ControlGroup::SecondPlayer) sharing.push_back(ControlGroup::Stage);
    for (ControlGroup each : sharing) {
        for (ControlBinding& other : table(each)) {
            std::vector<int>& theirs = pad ? other.pad : other.keys;
            auto taken = std::find(theirs.begin(), theirs.end(), code);
            // The target holds the new code by now and would otherwise be found as its own rival.
            if (&other == &target || taken == theirs.end()) continue;
            // A swap: the other action gets what the input replaced, where the input stood.
            taken = theirs.erase(taken);
            // Each insertion moves the position on, which keeps the order. If the target held 5
            // and 6 and takes 9 from an action with 8, 9, 7, that action ends with 8, 5, 6, 7.
            for (int input : former)
                if (input != code) taken = theirs.insert(taken, input) + 1;
            // Both ends of a swap are stored, each under its own group; with the target alone
            // written, the next load could find the input in two actions and return to defaults.
            store(each, other);
        }
    }
    store(group, target);
    return true;
}

void ControlBindings::reset() {
    DataManager* data = DataManager::sharedManager();
    for (ControlGroup group : kControlGroups) {
        table(group) = defaults(group);
        // Removing the stored texts as well makes the next load arrive at the same defaults.
        for (const ControlBinding& binding : get(group)) data->remove(preferenceKey(binding, group));
    }
}

// --- waiting for an input ---

void ControlBindings::awaitInput(std::function<void(bool pad, int code)> taken) { awaiting_ = std::move(taken); }

bool ControlBindings::offerInput(bool pad, int code, bool down) {
    // A release is turned away without ending the wait; true tells the caller that the press was
    // used up here.
    if (!down || !awaiting_) return false;
    // The wait ends before the function runs, so that it may wait again.
    const std::function<void(bool, int)> taken = std::exchange(awaiting_, nullptr);
    taken(pad, code);
    return true;
}

// --- names ---

std::string ControlBindings::preferenceKey(const ControlBinding& binding, ControlGroup group) {
    // An action called "walk left" would give "controlWalkLeft", or "controlPlayer2WalkLeft" for
    // the second player. Stage and menus share a prefix, so their action names must differ, or two
    // actions would use one preference. Renaming an action leaves its stored binding behind.
    std::string key = group == ControlGroup::SecondPlayer ? "controlPlayer2" : "control";
    bool wordStart = true;
    for (const char* c = binding.action; *c; ++c) {
        if (*c == ' ') {
            wordStart = true;
            continue;
        }
        key += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return key;
}

std::string ControlBindings::names(const std::vector<int>& inputs, bool pad) {
    return joined(inputs, pad ? padInputName : keyName);
}

std::string ControlBindings::labels(const std::vector<int>& inputs, bool pad) {
    return joined(inputs, pad ? padInputLabel : keyLabel);
}

std::string ControlBindings::describe(const ControlBinding& binding) {
    // Serves both as the stored form and in log messages; the names must be ones that keyNamed and
    // padInputNamed can read back.
    return names(binding.keys, false) + kSides + names(binding.pad, true);
}

std::vector<std::string> ControlBindings::describeDefaults(ControlGroup group) {
    auto padded = [](std::string text, std::size_t width) {
        // Leaves at least one space after the text: 5 characters in a width of 16 grow to 16,
        // while 20 characters grow to 21.
        text.resize(std::max(text.size() + 1, width), ' ');
        return text;
    };
    std::vector<std::string> lines;
    for (const ControlBinding& binding : defaults(group))
        lines.push_back(padded(binding.action, 16) + padded(names(binding.keys, false), 28) +
                        "pad: " + names(binding.pad, true));
    return lines;
}

bool ControlBindings::isWindowKey(int code) {
    return code == control_key::Escape || code == control_key::Backspace || code == control_key::F11;
}

bool ControlBindings::keysAreFixed(const ControlBinding& binding) {
    // One ordinary key among them is enough to make the keys changeable; an empty key list counts
    // as fixed, since all_of holds for it.
    return std::all_of(binding.keys.begin(), binding.keys.end(), isWindowKey);
}
