#pragma once
// A thug with a lead pipe: hits harder and more often than the weak guy, blocks now and then,
// and never backs away.

#include "ai/Enemy.h"

class PipeGuy : public Enemy {
public:
    static PipeGuy* create();
    bool init() override;
    void initAI() override;

protected:
    ~PipeGuy() override = default;
};
