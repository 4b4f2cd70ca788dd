#pragma once
// The first hero: the stick fighter. His special attack gathers light and strikes with
// lightning pillars.

#include "combat/Stickman.h"

class Ryan : public Stickman {
public:
    static constexpr const char* kSheet = "images/hero.plist";
    static constexpr const char* kTexture = "images/hero.png";
    static constexpr const char* kReferenceFrame = "stick_standing0.png";
    static constexpr const char* kMovementFile = "ryanMovements.xml";
    static constexpr const char* kSpecialAttackSound = "sound/charge.wav";
    static constexpr const char* kSpecialPose = "stick_deadlyAttack2.png";
    static constexpr const char* kGlowFrame = "ulti_effect.png";

    static Ryan* create() { return ink::createAutoreleased<Ryan>(); }
    bool init() override;
    // Gathers light at the body's centre and strikes in the special pose at once.
    void deadlyAttack() override;

protected:
    ~Ryan() override = default;

private:
    void showGatheringGlow();
};
