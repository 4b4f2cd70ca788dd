#pragma once
// The weak guy's tree: it closes in, then trades blows and pauses at arm's length.

#include "ai/EnemyBehavior.h"

class WeakGuyBehavior : public EnemyBehavior {
public:
    static WeakGuyBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~WeakGuyBehavior() override = default;
    void build() override;
};
