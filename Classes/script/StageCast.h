#pragma once
// The cast a stage file can name: the class of every object it builds, the enemies that
// "createRandom" sends and how often, and each enemy's frames on the enemy sheets.

#include <string>
#include <vector>

#include <tinyxml2.h>

#include "combat/GameObject.h"

// An object of the class named, or null for a name the cast does not have.
GameObject* makeStageObject(const std::string& name);
// Whether `name` builds an enemy (the boss with his guard up, "MrK2", too).
bool isStageEnemy(const std::string& name);
// One roll of "createRandom": weak guys 8 in 15; pipe guys, quick guys and flame throwers 2
// each; zombies 1.
const char* randomStageEnemy();
// The frame prefixes of every enemy the stage file at `root` may send, each once.
std::vector<std::string> enemyFramesNamed(const tinyxml2::XMLElement& root);
