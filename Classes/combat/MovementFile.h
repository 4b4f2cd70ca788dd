#pragma once
// The reading of a movement file's "movement" elements: each movement's frames, their boxes,
// offsets and attack bounds, its body move and its attack windows. A missing picture keeps its
// place (and is logged), so the windows' frame indices still match.

#include <string>

#include <tinyxml2.h>

#include "combat/ActionDefinition.h"

// Reads `element` and its following "movement" siblings into `movements`, by name; `source`
// names the file in log lines.
void readMovements(const tinyxml2::XMLElement* element, const std::string& source, MovementDictionary& movements);
