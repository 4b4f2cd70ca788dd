#pragma once
// What the upgrade screens call a skill and say it does: a name and a line or two for every
// combo of the heroes, found by the skill's command letters. A combo the table does not know
// (a tree changed since) is named after its last movement.

#include <string>
#include <vector>

#include "engine/math/Geometry.h"

// A skill's name is written in this pale gold on the list and on its detail alike.
inline constexpr ink::Color3B kSkillNameColor{255, 222, 120};

struct SkillWords {
    std::string name;         // "POWER PUNCH"
    std::string description;  // at most two lines
};

// `letters` are the skill's commands, first first ("P", "K", "J", "➜"); `lastMovement` the
// movement its last node plays.
SkillWords skillWords(const std::vector<std::string>& letters, const std::string& lastMovement);
// The buttons to press, in order: "PUNCH, PUNCH, KICK".
std::string skillKeys(const std::vector<std::string>& letters);
