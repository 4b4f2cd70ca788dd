#pragma once
// Small stage objects for the stage scene's tests: a probe that records its steps, and an enemy
// stand-in that records how it was struck.

#include <functional>
#include <vector>

#include "combat/Character.h"
#include "combat/GameObject.h"

// A stage object that records its steps and runs what the test gives it while it steps.
class Probe : public GameObject {
public:
    static Probe* create() { return ink::createAutoreleased<Probe>(); }
    void step(float dt) override {
        ++steps;
        lastDt = dt;
        if (onStep) onStep();
    }
    int steps = 0;
    float lastDt = 0;
    std::function<void()> onStep;
};

// An enemy stand-in: hittable, with hit points, doing nothing of its own; it records every hit
// (with whether it could block at that moment) and every return to its default state.
class Dummy : public Character {
public:
    struct Hit {
        float damage;
        ink::Point knockBack;
        bool attackerFacesRight;
        bool couldBlock;
    };

    static Dummy* create(int hp) {
        Dummy* dummy = ink::createAutoreleased<Dummy>();
        dummy->setMaxHp(hp);
        dummy->setHP(hp);
        return dummy;
    }
    void step(float) override {
        if (onStep) onStep();
    }
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override {
        hits.push_back({damage, knockBack, attackerFacesRight, hasBlockingAbility()});
        return false;
    }
    void backToDefaultState() override { ++defaultStates; }

    std::function<void()> onStep;
    std::vector<Hit> hits;
    int defaultStates = 0;
};
