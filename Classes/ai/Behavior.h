#pragma once
// A node of an enemy's behavior tree. Choosing nodes pick a leaf among their children; a leaf
// (ActionBehavior) names what the enemy should do and for how long. The tree remembers the
// leaf it chose in `current`, so one decision lasts for the leaf's duration.

#include <vector>

#include "ai/BehaviorCondition.h"
#include "engine/core/RefPtr.h"
#include "combat/GameObject.h"

class Character;

// What a leaf asks its enemy to do. 3 and 5 are used by no tree; enemies treat them as idle.
enum BehaviorState {
    BEHAVIOR_IDLE = 0,
    BEHAVIOR_APPROACH = 1,
    BEHAVIOR_ATTACK = 2,
    BEHAVIOR_CHASE = 4,
    BEHAVIOR_RETREAT = 6,
    BEHAVIOR_FACE_TARGET = 7,
    BEHAVIOR_THROW = 8,
};

class Behavior : public ink::Ref {
public:
    bool init() { return true; }
    // The leaf to act on at `now` (the owner's elapsed time), or none.
    virtual Behavior* updateBehavior(float now);
    // Whether this node's last choice still stands at `now`.
    virtual bool valid(float now) const;

    // Hands this node's owner, target and allies to `child`, then adopts it. A node's
    // references must therefore be set before children are added to it.
    virtual void addChild(Behavior* child);
    // The enemy, the character it fights and the stage's enemy list; none of them owned.
    virtual void setReferences(Character* owner, Character* target, GameObjectList* allies);
    void addCondition(BehaviorCondition* condition);
    // True when every condition holds, stopping at the first that fails.
    bool checkConditions() const;
    // Forgets the last choice, so the next request decides afresh.
    void reset() { current_ = nullptr; }

    Behavior* getCurrent() const { return current_; }
    const std::vector<ink::RefPtr<Behavior>>& getChildren() const { return children_; }
    const std::vector<ink::RefPtr<BehaviorCondition>>& getConditions() const { return conditions_; }
    BehaviorState getState() const { return state_; }
    float getStartTime() const { return startTime_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    short getDirection() const { return direction_; }
    Character* getOwner() const { return owner_; }
    Character* getTarget() const { return target_; }
    GameObjectList* getAllies() const { return allies_; }

protected:
    ~Behavior() override = default;

    // The current choice when it still stands; otherwise forgets it and gives none.
    Behavior* standingChoice(float now);

    Behavior* current_ = nullptr;  // a leaf of this subtree
    std::vector<ink::RefPtr<Behavior>> children_;
    std::vector<ink::RefPtr<BehaviorCondition>> conditions_;
    BehaviorState state_ = BEHAVIOR_IDLE;
    float startTime_ = 0;
    float duration_ = 0;
    Character* owner_ = nullptr;
    Character* target_ = nullptr;
    GameObjectList* allies_ = nullptr;
    short direction_ = 0;
};
