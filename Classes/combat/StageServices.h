#pragma once
// What a stage offers the things on it. Fighters, items and enemies reach their stage through
// this alone: the sprite batches they draw their effects into, the objects they hand in during
// play (drops, projectiles, a can from a machine), and the effects that belong to the stage
// rather than to one fighter. The script runner implements it; tests put a small fake of it
// under a fighter. An object off any stage has none: it shows no effects and drops nothing.

#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"

class GameObject;

class StageServices {
public:
    virtual ~StageServices() = default;

    // Effects are drawn above the objects of the batch they go into.
    static constexpr int kEffectZOrder = 100;

    // "enemy", "bgObject", "fgObject" or "hero"; null for a key the stage does not have.
    virtual ink::Node* getBatchNodeWithKey(const std::string& key) const = 0;
    // An object made during play; the stage spawns it into "fgObject" at the end of its next
    // step. The caller has placed it (position, speed) already.
    virtual void addObjectToLevel(GameObject* object) = 0;
    // A splash of blood centred on `centre`, a point in the space of the "fgObject" batch.
    virtual void showBlood(const ink::Point& centre) = 0;
};
