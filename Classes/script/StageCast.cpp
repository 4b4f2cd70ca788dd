/*
 * Maps the class names of a stage file to the code that builds them, and tells enemies from props
 * and items. One table serves both building and classifying, and the scan of the stage file uses
 * it to list the frame prefixes of the enemies the script can send. The random roll draws from a
 * separate list of names, which the scan also reads, so whatever a roll can pick is among the
 * listed prefixes.
 */
#include "script/StageCast.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>

#include "ai/FlameThrower.h"
#include "ai/MrK.h"
#include "ai/PipeGuy.h"
#include "ai/QuickGuy.h"
#include "ai/WeakGuy.h"
#include "ai/ZombieGuy.h"
#include "engine/core/Random.h"
#include "items/Coin.h"
#include "items/Door.h"
#include "items/Food.h"
#include "items/NeonSign.h"
#include "items/VendingMachine.h"
#include "items/VendingMachine2.h"

using tinyxml2::XMLElement;

namespace {

// The class names a stage file can build.
struct StageClass {
    const char* name;
    // Gives a new object on each call; the lambdas capture nothing, so they convert to plain
    // function pointers.
    GameObject* (*make)();
    // An enemy's frames on the enemy sheets are named "<frames>_...", each of them on a page
    // of its own: the pictures to decode ahead of his first appearance. Null for the rest.
    const char* frames;
};

// The table is static, so the returned row stays valid after the call. Names must match exactly,
// including case; null means no row has the name.
const StageClass* findStageClass(const std::string& name) {
    static const StageClass kClasses[] = {
        {"WeakGuy", []() -> GameObject* { return WeakGuy::create(); }, "weakGuy_"},
        {"PipeGuy", []() -> GameObject* { return PipeGuy::create(); }, "pipeGuy_"},
        {"QuickGuy", []() -> GameObject* { return QuickGuy::create(); }, "quickGuy_"},
        {"ZombieGuy", []() -> GameObject* { return ZombieGuy::create(); }, "zombieGuy_"},
        {"FlameThrower", []() -> GameObject* { return FlameThrower::create(); }, "flameThrower_"},
        {"MrK", []() -> GameObject* { return MrK::create(); }, "mrK_"},
        {"Coin", []() -> GameObject* { return Coin::coin(); }, nullptr},
        {"Food", []() -> GameObject* { return Food::cola(); }, nullptr},
        {"NeonSign", []() -> GameObject* { return NeonSign::create(); }, nullptr},
        {"VendingMachine", []() -> GameObject* { return VendingMachine::create(); }, nullptr},
        {"VendingMachine2", []() -> GameObject* { return VendingMachine2::create(); }, nullptr},
        {"Door", []() -> GameObject* { return Door::create(); }, nullptr},
    };
    for (const StageClass& stageClass : kClasses)
        if (name == stageClass.name) return &stageClass;
    return nullptr;
}

// What "createRandom" sends, by roll.
constexpr const char* kRandomEnemyByRoll[15] = {"WeakGuy", "PipeGuy",  "QuickGuy", "ZombieGuy",    "WeakGuy",
                                                "PipeGuy", "QuickGuy", "FlameThrower", "WeakGuy", "FlameThrower",
                                                "WeakGuy", "WeakGuy",  "WeakGuy",  "WeakGuy",      "WeakGuy"};

}  // namespace

std::vector<std::string> enemyFramesNamed(const XMLElement& root) {
    std::vector<std::string> prefixes;
    const auto add = [&](const std::string& className) {
        // The boss with his guard up is the boss.
        const StageClass* found = findStageClass(className == "MrK2" ? "MrK" : className);
        // Each prefix is kept once, in order of first appearance: a createRandom action adds
        // fifteen names but at most five prefixes. Props and unknown names add none.
        if (found && found->frames && std::find(prefixes.begin(), prefixes.end(), found->frames) == prefixes.end())
            prefixes.emplace_back(found->frames);
    };
    const std::function<void(const XMLElement&)> visit = [&](const XMLElement& element) {
        for (const XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
            if (std::strcmp(child->Name(), "action") == 0) {
                const char* type = child->Attribute("type");
                // Which enemy a random action sends is unknown until it fires, so every candidate
                // is added, and a className on such an action is ignored.
                if (type && std::strcmp(type, "createRandom") == 0)
                    for (const char* className : kRandomEnemyByRoll) add(className);
                else if (const char* className = child->Attribute("className"))
                    add(className);
            }
            // Descends into every child, actions or not, so events nested at any depth are
            // covered.
            visit(*child);
        }
    };
    if (const XMLElement* events = root.FirstChildElement("events")) visit(*events);
    return prefixes;
}

GameObject* makeStageObject(const std::string& name) {
    const StageClass* found = findStageClass(name);
    return found ? found->make() : nullptr;
}

// "MrK2" has no row in the table, so it is answered here first; makeStageObject gives null for
// that name. For the others, having a frame prefix is what marks an enemy.
bool isStageEnemy(const std::string& name) {
    if (name == "MrK2") return true;
    const StageClass* found = findStageClass(name);
    return found && found->frames;
}

// Repeated names act as weights: of 15 rolls, 8 give WeakGuy, 2 each PipeGuy, QuickGuy and
// FlameThrower, and 1 ZombieGuy.
const char* randomStageEnemy() { return kRandomEnemyByRoll[ink::randomU32() % std::size(kRandomEnemyByRoll)]; }
