#pragma once
// What the script runner asks of an enemy it builds besides its stats: whom to fight, who its
// allies are, and to build its behavior tree once it has been scaled to the stage. Enemies
// are Characters that also implement this.

#include "combat/GameObject.h"

class Character;

class StageEnemy {
public:
    virtual ~StageEnemy() = default;

    virtual void setTarget(Character* target) = 0;
    virtual Character* getTarget() const = 0;
    // Fights `target` from now on: the behavior tree is built again when it was built for another.
    virtual void turnOn(Character* target) = 0;
    // The stage's enemy list, shared.
    virtual void setAllies(GameObjectList* allies) = 0;
    virtual void initAI() = 0;
};
