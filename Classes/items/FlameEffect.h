#pragma once
// A burn on a character hit by a fire power-up's holder: flames (a particle system) follow the
// victim, tint it black and take `unitDamage` hit points every frame until the particles stop.
// Several burns on one character all deal damage, but only one shows its flames: the one that
// holds the character's applied-effect mark.

#include "combat/Character.h"
#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "combat/AdditionalEffect.h"

class FlameEffect : public AdditionalEffect {
public:
    static constexpr const char* kMark = "FlameEffect";
    static constexpr const char* kParticleFile = "images/fireExplosion.plist";

    static FlameEffect* create();
    bool init() override;

    // Retained until the burn ends.
    void setOwner(Character* owner) override { owner_ = owner; }
    Character* getOwner() const { return owner_.get(); }
    int getUnitDamage() const { return unitDamage_; }
    void setUnitDamage(int damage) { unitDamage_ = damage; }

    // The burn, once a frame.
    void update(float dt) override;

private:
    ~FlameEffect() override = default;

    void burn();
    // Back to the owner's own colour, the mark given up when this flame held it, and gone.
    void putOut();

    ink::RefPtr<Character> owner_;
    int unitDamage_ = 0;
    ink::ParticleSystem* particles_ = nullptr;  // a child
};
