#pragma once
// The reading of a stage file's pieces: attributes as numbers, the "action" elements (with the
// table of action kinds and of the scene functions a "selector" names) and the condition types.
// Whatever a file says, it reads as something: what is missing or unknown is logged, with the
// file and line, and read as nothing or its default.

#include <cstdint>
#include <string>

#include <tinyxml2.h>

#include "script/Action.h"
#include "script/StageScene.h"

// One action does at most this many things, whatever its "repeat" says.
constexpr int kMaxRepeat = 1000;

const char* textOrEmpty(const char* text);
std::int32_t integerAttribute(const tinyxml2::XMLElement& element, const char* name, std::int32_t fallback);
float decimalAttribute(const tinyxml2::XMLElement& element, const char* name, float fallback);
// What a condition's "type" may be; any other holds.
bool isConditionType(const char* type);

// Visits the `name` children of `container` in file order; a missing container has none.
template <class Visit>
void forEachChild(const tinyxml2::XMLElement* container, const char* name, Visit visit) {
    if (!container) return;
    for (const tinyxml2::XMLElement* child = container->FirstChildElement(name); child;
         child = child->NextSiblingElement(name))
        visit(*child);
}

// The action of an "action" element, or null (logged) when it lacks what its kind needs;
// `source` names the file in log lines.
Action* readAction(const tinyxml2::XMLElement& element, const std::string& source);
// Kind value of an action "type" (or a "position"); ACTION_INVALID for any other name.
std::int16_t actionKindNamed(const char* name);
// The scene function of a "selector" name, or null.
SceneFunction sceneFunctionNamed(const char* name);
