#pragma once
// The root of an enemy's tree, with the pieces the enemies' trees are built from. Each tree
// is a row of bands of distance to the target, nearest first: a band's range tests only its
// far end, so a nearer band that accepts hides the farther ones.

#include "ai/ActionBehavior.h"
#include "ai/ProbabilitySelectorBehavior.h"
#include "ai/SelectorBehavior.h"
#include "combat/Range.h"

class EnemyBehavior : public SelectorBehavior {
public:
    // Takes the references and builds the tree under this root.
    virtual bool init(Character* owner, Character* target, GameObjectList* allies);

protected:
    ~EnemyBehavior() override = default;

    // The tree itself, once the references are set.
    virtual void build() = 0;

    // The owner's body width times `factor`, truncated, as the trees measure their bands.
    int widths(float factor) const;

    static ActionBehavior* leaf(BehaviorState state, float duration = 0);
    // An attack that is refused for 2 s after it was chosen.
    static Behavior* attackWithCoolDown();
    // `node` as a child of the root that applies only within `range` of the target.
    template <class Node>
    Node* addBand(Range range, Node* node) {
        addInRange(range, node);
        return node;
    }
    // Turns to face the target when the enemy has its back to it.
    ActionBehavior* turnToTarget() const;
    // A band whose choices begin with turning to the target when the enemy has its back to it.
    SelectorBehavior* addFacingBand(Range range, Behavior* action);
    // `first` or `second` by weight.
    ProbabilitySelectorBehavior* either(Behavior* first, int firstWeight, Behavior* second, int secondWeight) const;

    // Trading blows at arm's length: a second's pause or an attack (with its cool-down), by weight.
    void addTradeBlowsBand(Range range, int idleWeight, int attackWeight);
    // Two enemies on one spot: one steps forward or stands a second, by an even chance.
    void addStepAsideWhenCrowded();
    // Closing in: follows a target walking away (with `follow`), otherwise mostly approaches.
    void addCloseInBand(Range range, int approachWeight, int idleWeight, BehaviorState follow = BEHAVIOR_CHASE);
    // Keeping its distance: backs off for a second when badly hurt while a healthier ally is
    // nearer to the target, otherwise turns and attacks with `attack`.
    void addKeepDistanceBand(Range range, Behavior* attack);
    // Far away, chase; and when no band applies, stand for half a second.
    void addChaseFromAfar(int from);

private:
    void addInRange(Range range, Behavior* node);
};
