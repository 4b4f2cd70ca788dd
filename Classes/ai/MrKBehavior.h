#pragma once
// The boss's tree: at close range it attacks nine times in ten, from middle range it walks
// in, and from farther away it fires its bazooka.

#include "ai/EnemyBehavior.h"

class MrKBehavior : public EnemyBehavior {
public:
    static MrKBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~MrKBehavior() override = default;
    void build() override;
};
