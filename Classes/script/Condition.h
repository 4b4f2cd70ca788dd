#pragma once
// One condition of a stage event: a type ("time", "enemyCount", ...) and its value, as written.

#include <string>

#include "engine/core/Ref.h"

class Condition : public ink::Ref {
public:
    static Condition* create() { return ink::createAutoreleased<Condition>(); }
    bool init() { return true; }

    std::string type;
    std::string value;

protected:
    ~Condition() override = default;
};
