/*
 * Builds a plain text snapshot of a stage from its script, its enemy list, its hero and its
 * street. The work goes from the outside in: describeStall writes the sections in a fixed order
 * and hands each object or event to a helper that returns a piece of text. The script, hero and
 * street sections are left out when the stage has none.
 */
#include "platform/launch/StallReport.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "ai/Enemy.h"
#include "script/LevelManager.h"
#include "stage/GameScene.h"

namespace {

// The typeid of a reference to a polymorphic object gives its real class, so an enemy held as a
// GameObject is still reported under its own name.
std::string className(const GameObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    // The text is copied into the returned string before the buffer is freed. When demangling
    // fails, the raw type name is still better than none.
    return status == 0 && name ? name.get() : mangled;
}

const char* statusName(int status) {
    switch (status) {
        case STATUS_STANDING: return "standing";
        case STATUS_ATTACKING: return "attacking";
        case STATUS_WALKING: return "walking";
        case STATUS_JUMPING: return "jumping";
        case STATUS_JUMP_ATTACKING: return "jump-attacking";
        case STATUS_HURT: return "hurt";
        case STATUS_BLOCKING: return "blocking";
        case STATUS_DEAD: return "dead";
        case STATUS_REACHING: return "reaching";
        case STATUS_IDLE_OBJECT: return "idle";
        case STATUS_LIFTED: return "lifted";
        case STATUS_THROWN: return "thrown";
        case STATUS_EXPLODING: return "exploding";
        case STATUS_GETTING_UP: return "getting up";
        default: return "unknown status";
    }
}

const char* leafName(BehaviorState state) {
    switch (state) {
        case BEHAVIOR_IDLE: return "idle";
        case BEHAVIOR_APPROACH: return "approach";
        case BEHAVIOR_ATTACK: return "attack";
        case BEHAVIOR_CHASE: return "chase";
        case BEHAVIOR_RETREAT: return "retreat";
        case BEHAVIOR_FACE_TARGET: return "face target";
        case BEHAVIOR_THROW: return "throw";
        default: return "unused state";
    }
}

std::string format(const char* pattern, auto... values) {
    // Longer results are cut at 255 characters. The values go straight to snprintf, so strings
    // must be passed as c_str() and each type must match its pattern.
    char text[256];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// "WeakGuy at (1234.0, 70.0), box x 1220.0..1272.0 y 70.0..160.0, standing, facing left"
std::string placeOf(GameObject& object) {
    const ink::Point& position = object.getObjPosition();
    const ink::Rect box = object.getCollisionBound();
    std::string text = format("%s at (%.1f, %.1f), box x %.1f..%.1f y %.1f..%.1f, %s", className(object).c_str(),
                              position.x, position.y, box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY(),
                              statusName(object.getStatus()));
    // Facing, lying and hit points exist for characters alone; other objects end at their status.
    if (auto* character = dynamic_cast<Character*>(&object)) {
        text += character->isFacingLeft() ? ", facing left" : ", facing right";
        if (character->isLying()) text += ", lying";
        text += format(", %d/%d hp", character->getHP(), character->getMaxHp());
    }
    return text;
}

std::string leafOf(const Enemy& enemy) {
    const Behavior* root = enemy.getBehavior();
    // The root behavior may be absent, and a root may have no current leaf; both give the short
    // form with just the enemy's clock.
    const Behavior* leaf = root ? root->getCurrent() : nullptr;
    if (!leaf) return format(", no leaf (its clock %.2f s)", enemy.getElapsedTime());
    return format(", leaf %s chosen at %.2f s for %.2f s (its clock %.2f s)", leafName(leaf->getState()),
                  leaf->getStartTime(), leaf->getDuration(), enemy.getElapsedTime());
}

std::string eventLine(const Event& event) {
    std::string text = "  event waiting on:";
    if (event.conditions.empty()) text += " nothing";
    // The first condition follows a space and later ones a comma: types a and b with values 1 and
    // 2 read " a 1, b 2".
    for (std::size_t i = 0; i < event.conditions.size(); ++i)
        text += (i ? ", " : " ") + event.conditions[i]->type + " " + event.conditions[i]->value;
    // Each piece starts with a space and ends with a comma, as in " Foo x2, 3 random enemies,".
    // Actions that are neither random nor carry a class name are left out.
    std::string makes;
    for (const Action* action : event.actions) {
        if (action->kind == ACTION_CREATE_RANDOM) makes += format(" %d random enemies,", action->repeat);
        else if (!action->className.empty()) makes += format(" %s x%d,", action->className.c_str(), action->repeat);
    }
    // The cut drops the last comma.
    if (!makes.empty()) text += "; then makes" + makes.substr(0, makes.size() - 1);
    return text + "\n";
}

// Events whose turn has come: the unfinished ones under finished parents.
void addPendingEvents(const Event& event, std::string& text) {
    // The walk stops at an unfinished event, because its children cannot have their turn before it
    // is done. A finished event is passed over silently and its children are looked at instead.
    if (!event.finished) {
        text += eventLine(event);
        return;
    }
    for (const Event* child : event.children) addPendingEvents(*child, text);
}

}  // namespace

std::string describeStall(GameScene& stage) {
    const LevelManager* script = stage.getLevelManager();
    Stickman* hero = stage.getHero();
    std::string text = format("stage %d cannot end; at %.1f s of stage clock it waits for:\n", stage.getLevel(),
                              script ? script->getElapsedTime() : 0.0f);
    if (script) {
        // The size counts empty slots too, so it can exceed the number of enemy lines below.
        text += format("  script: %zu on the enemy list, hero x %.1f, enemy sheet %s\n", stage.getEnemies().size(),
                       hero ? hero->getPositionX() : 0.0f, script->getEnemiesType().c_str());
        // An unchanged length after the walk means that every event reached was finished.
        const std::size_t before = text.size();
        addPendingEvents(*script->getRootEvent(), text);
        if (text.size() == before) text += "  no event pending\n";
    }
    for (const auto& object : stage.getEnemies()) {
        if (!object) continue;
        text += "  enemy " + placeOf(*object);
        // The list can also hold objects that are not enemies; they get their place but no leaf.
        if (auto* enemy = dynamic_cast<Enemy*>(object.get())) text += leafOf(*enemy);
        text += "\n";
    }
    if (hero) text += "  hero " + placeOf(*hero) + "\n";
    // The camera is the stage layer's position with its sign turned: a layer at -300 puts it at
    // 300. Subtracting from 0.0f prints 0.0 for a layer at zero, where a plain minus would print
    // -0.0.
    if (const Background* street = stage.getBackground())
        text += format("  limits: the hero between x %.1f and %.1f; the camera at x %.1f\n", street->getMinSizeX(),
                       street->getMaxSizeX(), 0.0f - stage.getPositionX());
    return text;
}
