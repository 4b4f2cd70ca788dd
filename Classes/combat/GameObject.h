#pragma once
// Everything placed on a stage: a sprite with a logical position apart from the drawn one, a
// velocity for the physics pass, a status, and the rectangles attacks are measured with.

#include <vector>

#include "combat/CombatTypes.h"
#include "combat/StageServices.h"
#include "engine/core/RefPtr.h"
#include "engine/sprites/Sprite.h"

class Character;
class Hittable;
class LiftableObject;

class GameObject : public ink::Sprite {
public:
    // The physics pass pulls every object down, harder while it rises (points per second squared).
    static constexpr float kRisingGravity = 3000;
    static constexpr float kFallingGravity = 1500;

    // A plain object; the stage uses one as its landable floor.
    static GameObject* create();
    bool init() override;

    // The per-frame operation; a plain object does nothing.
    virtual void step(float dt);
    // Stops `node`'s actions and removes it from its parent: the end of timed sequences.
    virtual void removeFromParentCallback(ink::Node* node);
    // Stores the logical position and draws the sprite there.
    virtual void setObjPosition(const ink::Point& position);
    virtual ink::Rect getCollisionBound();
    virtual ink::Rect getAttackBound();
    // The fighter this object is, or null: the passes over every pair of objects ask it of
    // each, where a dynamic_cast would cost the crowd dearly.
    virtual Character* asCharacter() { return nullptr; }
    // The same for what can be hit, and what can be lifted: found once per object.
    Hittable* asHittable() { return kinds().hittable; }
    LiftableObject* asLiftable() { return kinds().liftable; }

    int getStatus() const { return status_; }
    void setStatus(int status) { status_ = status; }
    const ink::Point& getCurrentSpeed() const { return currentSpeed_; }
    void setCurrentSpeed(const ink::Point& speed) { currentSpeed_ = speed; }
    const ink::Point& getObjPosition() const { return objPosition_; }
    bool isPhysicsEnabled() const { return physicsEnabled_; }
    void setPhysicsEnabled(bool enabled) { physicsEnabled_ = enabled; }
    bool isLandable() const { return landable_; }
    void setLandable(bool landable);
    // Counts every change of an object's landing, and every landable object gone: a pass that
    // keeps the grounds of a list of objects knows by it whether they still stand.
    static unsigned landingChanges() { return landingChanges_; }
    // Set by the physics pass: the object stands on something after its last pass.
    bool isGrounded() const { return grounded_; }
    void setGrounded(bool grounded) { grounded_ = grounded; }
    bool isLiftable() const { return liftable_; }
    void setLiftable(bool liftable) { liftable_ = liftable; }
    // The stage the object is on, or null off any stage.
    StageServices* getStageServices() const { return stage_; }
    void setStageServices(StageServices* stage) { stage_ = stage; }
    bool isSimpleHitTest() const { return simpleHitTest_; }
    void setSimpleHitTest(bool simple) { simpleHitTest_ = simple; }

protected:
    ~GameObject() override;

    bool physicsEnabled_ = false;
    bool landable_ = false;
    bool liftable_ = false;
    bool grounded_ = false;
    ink::Point currentSpeed_;
    ink::Point objPosition_;
    int status_ = STATUS_IDLE_OBJECT;
    StageServices* stage_ = nullptr;  // not owned: the stage outlives its objects
    bool simpleHitTest_ = false;

private:
    struct Kinds {
        bool known = false;
        Hittable* hittable = nullptr;
        LiftableObject* liftable = nullptr;
    };
    const Kinds& kinds();

    Kinds kinds_;
    static inline unsigned landingChanges_ = 0;
};

// Every object taking part in a stage, in stepping order; a list holding an object retains it.
using GameObjectList = std::vector<ink::RefPtr<GameObject>>;
