#pragma once
// The quick guy's tree: it keeps two and a half body widths away, backing off when nearer,
// and attacks from there without a pause.

#include "ai/EnemyBehavior.h"

class QuickGuyBehavior : public EnemyBehavior {
public:
    static QuickGuyBehavior* create(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~QuickGuyBehavior() override = default;
    void build() override;
};
