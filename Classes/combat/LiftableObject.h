#pragma once
// An object a character can lift overhead and throw. Lifting, carrying and throwing come with
// the fight; for now it is what a character holds.

#include "combat/GameObject.h"

class LiftableObject : public GameObject {
public:
    static LiftableObject* create() { return ink::createAutoreleased<LiftableObject>(); }

protected:
    ~LiftableObject() override = default;
};
