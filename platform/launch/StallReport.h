#pragma once
// What a stage that will not end is waiting for, in a few lines a developer can read at once:
// the script's pending events with their conditions, every object on the enemy list (class,
// position, box, status, hit points, the behavior leaf it acts on), the hero and the limits.

#include <string>

class GameScene;

std::string describeStall(GameScene& stage);
