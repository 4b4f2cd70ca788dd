/*
 * Turns one element of a stage file into an Action. readAction maps the "type" text to a kind, and
 * the kind decides which attributes are read and which must be there; kinds without a case of
 * their own share readObjectAttributes. The two name tables are plain linear searches that accept
 * a null name, so a missing attribute gets the same answer as an unknown word. The functions keep
 * no state of their own between calls.
 */
#include "script/StageFileReading.h"

#include <algorithm>
#include <cstring>

#include "base/StringUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/GeometryStrings.h"

using tinyxml2::XMLElement;

namespace {

constexpr const char* kConditionTypes[] = {"time", "enemyCount", "heroPosition", "lastCreation", "enemyType"};

void readObjectAttributes(const XMLElement& element, Action& action, const std::string& source);

}  // namespace

const char* textOrEmpty(const char* text) { return text ? text : ""; }

// The fallback stands only for an absent attribute; one that is present but empty still goes
// through StringUtils::toInt.
std::int32_t integerAttribute(const XMLElement& element, const char* name, std::int32_t fallback) {
    const char* text = element.Attribute(name);
    return text ? StringUtils::toInt(text) : fallback;
}

float decimalAttribute(const XMLElement& element, const char* name, float fallback) {
    const char* text = element.Attribute(name);
    return text ? StringUtils::toFloat(text) : fallback;
}

// Compares with strcmp, so `type` must not be null; textOrEmpty makes an absent attribute fit to
// pass.
bool isConditionType(const char* type) {
    return std::any_of(std::begin(kConditionTypes), std::end(kConditionTypes),
                       [&](const char* known) { return std::strcmp(known, type) == 0; });
}

Action* readAction(const XMLElement& element, const std::string& source) {
    Action* action = Action::create();
    action->kind = actionKindNamed(element.Attribute("type"));
    // Gives back nullptr so that a case can log and give up in one return statement.
    const auto missing = [&](const char* what) {
        ink::log("%s:%d: a \"%s\" action needs %s; ignored", source.c_str(), element.GetLineNum(),
                 textOrEmpty(element.Attribute("type")), what);
        return nullptr;
    };

    switch (action->kind) {
    case ACTION_BACKGROUND_LIMIT:
        // Both are tested before either is read, since decimalAttribute would turn a missing limit
        // into 0, which looks like a real position.
        if (!element.Attribute("min") || !element.Attribute("max")) return missing("\"min\" and \"max\"");
        action->minX = decimalAttribute(element, "min", 0);
        action->maxX = decimalAttribute(element, "max", 0);
        action->repeat = 1;
        break;
    case ACTION_CREATE_RANDOM:
        // The count is drawn once: the event creates as many each time it fires.
        if (const char* text = element.Attribute("repeat")) {
            // With "repeat" 5 the remainder is 0 to 4, so the count is 3 to 7. Zero and negative
            // values clamp to 0 and give exactly 3, which also keeps the modulo from dividing by
            // zero.
            const int n = std::clamp(StringUtils::toInt(text), 0, kMaxRepeat);
            action->repeat = 3 + (n > 0 ? static_cast<int>(ink::randomU32() % static_cast<unsigned>(n)) : 0);
        } else {
            // Without "repeat" the count is a fixed 1, not the minimum of 3 above.
            action->repeat = 1;
        }
        break;
    case ACTION_CHANGE_ENEMY_TYPE:
        if (!element.Attribute("sheet")) return missing("\"sheet\"");
        action->sheet = element.Attribute("sheet");
        action->repeat = 1;
        break;
    default:
        // An unknown type is logged but still read and returned as an action, unlike a missing
        // required attribute, which gives null.
        if (action->kind == ACTION_INVALID)
            ink::log("%s:%d: unknown action type \"%s\"; it does nothing", source.c_str(), element.GetLineNum(),
                     textOrEmpty(element.Attribute("type")));
        readObjectAttributes(element, *action, source);
        // Tested after the read because readObjectAttributes fills className; an empty
        // className="" is refused just like an absent one.
        if ((action->kind == ACTION_CREATE || action->kind == ACTION_CREATE_EACH) && action->className.empty())
            return missing("\"className\"");
        break;
    }
    return action;
}

// One table serves both "type" and "position", so a caller gets a kind even for a word meant for
// the other attribute. The match is exact: "Create" is ACTION_INVALID.
std::int16_t actionKindNamed(const char* name) {
    static const std::pair<const char*, std::int16_t> kKinds[] = {
        {"create", ACTION_CREATE},
        {"relative", ACTION_RELATIVE},
        {"absolute", ACTION_ABSOLUTE},
        {"random", ACTION_RANDOM},
        {"behavior", ACTION_BEHAVIOR},
        {"backgroundLimit", ACTION_BACKGROUND_LIMIT},
        {"createRandom", ACTION_CREATE_RANDOM},
        {"changeEnemyType", ACTION_CHANGE_ENEMY_TYPE},
        {"createEach", ACTION_CREATE_EACH},
    };
    if (!name) return ACTION_INVALID;
    for (const auto& [text, kind] : kKinds)
        if (std::strcmp(text, name) == 0) return kind;
    return ACTION_INVALID;
}

// The entries are pointers to virtual members, so a call through one runs the override of the
// actual stage, such as GameScene's.
SceneFunction sceneFunctionNamed(const char* name) {
    static const std::pair<const char*, SceneFunction> kFunctions[] = {
        {"hideGoSign", &StageScene::hideGoSign},
        {"showGuide1", &StageScene::showGuide1},
        {"showGuide2", &StageScene::showGuide2},
        {"gogogo", &StageScene::gogogo},
        {"bossIntro", &StageScene::bossIntro},
        {"showLoadingPanel", &StageScene::showLoadingPanel},
        {"hideLoadingPanel", &StageScene::hideLoadingPanel},
    };
    if (!name) return nullptr;
    for (const auto& [text, function] : kFunctions)
        if (std::strcmp(text, name) == 0) return function;
    return nullptr;
}

namespace {

void readObjectAttributes(const XMLElement& element, Action& action, const std::string& source) {
    action.className = textOrEmpty(element.Attribute("className"));
    // An absent "position" leaves the kind the action was created with; an unknown word overwrites
    // it with ACTION_INVALID.
    if (element.Attribute("position")) action.positionKind = actionKindNamed(element.Attribute("position"));
    action.repeat = integerAttribute(element, "repeat", 1);
    // Only the upper end is limited: 5000 becomes 1000, while zero and negative values pass
    // unchanged.
    if (action.repeat > kMaxRepeat) {
        ink::log("%s:%d: \"repeat\" %d is more than %d; %d used", source.c_str(), element.GetLineNum(),
                 action.repeat, kMaxRepeat, kMaxRepeat);
        action.repeat = kMaxRepeat;
    }
    // The file writes the pair without braces, so "150,400" is handed on as "{150,400}".
    if (const char* coord = element.Attribute("coord")) action.coord = ink::vec2FromString(std::string("{") + coord + "}");
    action.tag = integerAttribute(element, "tag", -1);
    action.target = integerAttribute(element, "target", -1);
    if (const char* selector = element.Attribute("selector")) {
        // An unknown name is logged and the action kept, with a null selector.
        action.selector = sceneFunctionNamed(selector);
        if (!action.selector)
            ink::log("%s:%d: no scene function \"%s\"", source.c_str(), element.GetLineNum(), selector);
    }
    action.scale = decimalAttribute(element, "scale", 1.0f);
    action.normalImage = textOrEmpty(element.Attribute("normalImage"));
    action.liftedImage = textOrEmpty(element.Attribute("liftedImage"));
    action.landable = StringUtils::isTrue(element.Attribute("landable"));
    action.physics = StringUtils::isTrue(element.Attribute("physics"));
    action.foreground = StringUtils::isTrue(element.Attribute("foreground"));
}

}  // namespace
