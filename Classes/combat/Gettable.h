#pragma once
// What the hero picks up by touching it: coins, food and power-ups.

class Character;

class Gettable {
public:
    virtual ~Gettable() = default;
    virtual void processItemWithCharacter(Character* character) = 0;
};
