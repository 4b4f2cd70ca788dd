#pragma once
// The second hero: the blade fighter. His hits are tested by plain rectangle overlap, and his
// special attack bursts from a cloud of dust into an explosion.

#include "combat/Stickman.h"

class Slash : public Stickman {
public:
    static constexpr const char* kSheet = "images/slash.plist";
    static constexpr const char* kTexture = "images/slash.png";
    static constexpr const char* kReferenceFrame = "slash_standing0.png";
    static constexpr const char* kMovementFile = "slashMovements.xml";
    static constexpr const char* kSpecialAttackSound = "sound/whoosh.mp3";

    static Slash* create() { return ink::createAutoreleased<Slash>(); }
    bool init() override;
    // Bursts from a cloud of dust at the feet.
    void deadlyAttack() override;

protected:
    ~Slash() override = default;

private:
    void raiseDustCloud();
};
