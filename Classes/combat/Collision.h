#pragma once
// Resolves, once per frame and object, what happens between the hero and the object (attacks,
// pickups) and the object's physics against the stage: gravity, friction, landing, thrown
// objects hitting characters and bouncing off the screen's edges.

#include <vector>

#include "combat/Character.h"
#include "combat/GameObject.h"
#include "combat/Range.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"

class Collision {
public:
    static constexpr float kFallSpeedLimit = -800;
    static constexpr float kGroundFriction = 0.8f;
    static constexpr float kLeastSpeed = 1;
    static constexpr float kLandingInset = 10;
    static constexpr float kRisingBounce = -0.5f;
    static constexpr float kBounce = -0.1f;
    static constexpr float kBounceHitSpeed = 500;
    static constexpr float kBattedBackRise = 1000;

    Collision();

    // Puts `effects` on `victim` (of a landed hit), on the stage by its batch. The resolver, not
    // the fighter, does it: the effects know fighters, and fighters know no effect of their own.
    static void applyAdditionalEffects(Character& victim, const AdditionalEffectList& effects);
    // The attack pass; true when a hit landed between the two.
    bool processCollision(Character* hero, GameObject* object);
    // The item pass: pickups and lifting.
    void processItem(Character* hero, GameObject* object);
    // Before each frame's physics passes over a list of objects, promising that until the next
    // call the list only grows (objects leave between frames): its grounds are then found once
    // a frame. Without it, each pass looks for them.
    void beginStep() {
        stepping_ = true;
        groundsKnown_ = false;
    }
    // The physics pass of `object` against the stage's objects.
    void applyPhysics(float dt, GameObject* object, const std::vector<ink::RefPtr<GameObject>>& objects);
    // Who strikes whom this step; `attacker` is null when neither attacks.
    void checkAttackerAndVictim(Character*& attacker, GameObject*& victim, Character* hero, GameObject* object) const;

    // The visible part of the stage; its x range is the screen's edges.
    ink::Rect area;

private:
    // The front and height tests of an attack box against the victim.
    bool reaches(Character& attacker, GameObject& victim) const;
    // A thrown object meeting `character`: a hit, or batted back by a jump attack.
    void meetThrown(LiftableObject& thrown, Character& character, const ink::Point& speed, float& vx, float& vy) const;
    // The landable ones of `objects`, in their order: everything that falls looks for ground
    // among them, not among the whole crowd.
    const std::vector<GameObject*>& groundsAmong(const std::vector<ink::RefPtr<GameObject>>& objects);

    std::vector<GameObject*> grounds_;
    bool stepping_ = false;
    bool groundsKnown_ = false;
    const void* groundsList_ = nullptr;
    std::size_t groundsListSize_ = 0;
    unsigned groundsLandingChanges_ = 0;
};
