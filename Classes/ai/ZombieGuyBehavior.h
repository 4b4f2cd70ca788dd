#pragma once
// The zombie's tree: it only walks in and hits.

#include "ai/EnemyBehavior.h"

class ZombieGuyBehavior : public EnemyBehavior {
public:
    static ZombieGuyBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~ZombieGuyBehavior() override = default;
    void build() override;
};
