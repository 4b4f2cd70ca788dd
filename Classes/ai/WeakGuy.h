#pragma once
// The most common street thug: slow, frail and easily beaten. Each new one wears the next of
// three shirt colours, or none, so a crowd of them is told apart at a glance.

#include "ai/Enemy.h"

class WeakGuy : public Enemy {
public:
    static WeakGuy* create();
    bool init() override;
    void initAI() override;

    // The tint the next weak guy of the process will wear, if any; then the turn passes on.
    static std::optional<ink::Color3B> takeNextTint();
    // Whose turn it is among the tints; a replay starts from the turn its recording started at.
    static unsigned getTintTurn();
    static void setTintTurn(unsigned turn);

protected:
    ~WeakGuy() override = default;
};
