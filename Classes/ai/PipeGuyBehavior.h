#pragma once
// The pipe guy's tree: the weak guy's, but it never backs off and swings more often, from
// a body width away.

#include "ai/EnemyBehavior.h"

class PipeGuyBehavior : public EnemyBehavior {
public:
    static PipeGuyBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~PipeGuyBehavior() override = default;
    void build() override;
};
