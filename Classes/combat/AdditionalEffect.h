#pragma once
// What a power-up adds to every hit its holder lands: a node put on the stage at the victim,
// living as long as the effect lasts.

#include "engine/scene/Node.h"

class Character;

class AdditionalEffect : public ink::Node {
public:
    // The character the effect works on.
    virtual void setOwner(Character* owner) = 0;
    bool init() override = 0;

protected:
    ~AdditionalEffect() override = default;
};
