// The trees the enemies and the boss are built with, written out node by node, and what they
// make an enemy do in the bands that set the kinds apart.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include "ai/ActionBehavior.h"
#include "ai/ChasingTargetCondition.h"
#include "ai/CheckAlliesHPCondition.h"
#include "ai/DuplicatePositionCondition.h"
#include "ai/FacingToEnemyCondition.h"
#include "ai/FlameThrowerBehavior.h"
#include "ai/MinHPCondition.h"
#include "ai/MrKBehavior.h"
#include "ai/PipeGuyBehavior.h"
#include "ai/ProbabilityBehavior.h"
#include "ai/ProbabilitySelectorBehavior.h"
#include "ai/QuickGuyBehavior.h"
#include "ai/RangeCondition.h"
#include "ai/SelectorBehavior.h"
#include "ai/TimeLimitBehavior.h"
#include "ai/WeakGuyBehavior.h"
#include "ai/ZombieGuyBehavior.h"
#include "engine/core/Random.h"

#include "ai/BehaviorFixture.h"

namespace {

using Builder = std::function<Behavior*(Character*, Character*, GameObjectList*)>;

// Gives the short names used in the expected trees. With no default case, a compiler that warns
// about unhandled enumerators can point here when a state is added.
std::string stateName(BehaviorState state) {
    switch (state) {
        case BEHAVIOR_IDLE: return "idle";
        case BEHAVIOR_APPROACH: return "approach";
        case BEHAVIOR_ATTACK: return "attack";
        case BEHAVIOR_CHASE: return "chase";
        case BEHAVIOR_RETREAT: return "retreat";
        case BEHAVIOR_FACE_TARGET: return "face";
        case BEHAVIOR_THROW: return "throw";
    }
    return "state " + std::to_string(state);
}

std::string number(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so the float 0.1f reads "0.1" and
    // 100000 stays "100000". From a million up it would switch to exponent form, and an expected
    // tree would have to be written that way.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Checks trees from the kinds' own factories in two ways, both against the one enemy in owner_:
// describe() turns a tree into text to compare its structure, and decisionsAt() samples what the
// tree decides at a distance.
class EnemyBehaviorTest : public BehaviorFixture {
protected:
    void SetUp() override {
        BehaviorFixture::SetUp();
        owner_ = addEnemy(100, 150);  // 40 wide, so the bands fall on whole numbers
    }

    void TearDown() override {
        // Tests here seed the shared generator; this keeps the seed from reaching the tests that
        // run after them.
        ink::useSystemRandom();
        BehaviorFixture::TearDown();
    }

    // One line per node, indented by depth; a weighted child reads "weight: node", a
    // cool-down "limit seconds: node"; conditions follow in brackets.
    std::string describe(const Behavior& root) {
        std::string text;
        // The root gets no line of its own. Its children start at depth 0, so the expected texts
        // begin with the first branch.
        for (const auto& child : root.getChildren()) text += describe(*child, 0, "");
        return text;
    }

    std::string describe(const Behavior& node, int depth, const std::string& prefix) {
        // Checked on each node visited, wrappers included, so a branch built with the wrong
        // references fails even when its text matches. The checks are EXPECTs because a function
        // returning a string cannot use ASSERT.
        EXPECT_EQ(node.getOwner(), owner_) << "every node knows its enemy";
        EXPECT_EQ(node.getTarget(), hero());
        EXPECT_EQ(node.getAllies(), &allies_);
        // Wrappers add no line and no depth; they lengthen the prefix and pass it to the node
        // inside. A weight of 50 around a two-second limit around an attack goes from "50: " to
        // "50: limit 2: " and ends as "50: limit 2: attack". These tests come before the leaf and
        // selector tests so that a wrapper is never printed as "select".
        if (auto* weighted = dynamic_cast<const ProbabilityBehavior*>(&node))
            return describe(*weighted->getInner(), depth, prefix + number(weighted->getChanceRange().length) + ": ");
        if (auto* limited = dynamic_cast<const TimeLimitBehavior*>(&node))
            return describe(*limited->getInner(), depth, prefix + "limit " + number(limited->getTimeLimit()) + ": ");

        // The indent goes in front of the whole prefix, two spaces for each level, so a weight
        // lines up with its unweighted siblings.
        std::string line = std::string(2 * static_cast<std::size_t>(depth), ' ') + prefix;
        // A leaf without a duration shows its state alone, which is why "face" and "attack" carry
        // no number in the expected trees.
        if (auto* leaf = dynamic_cast<const ActionBehavior*>(&node))
            line += stateName(leaf->getState()) + (leaf->getDuration() > 0 ? " " + number(leaf->getDuration()) : "");
        else if (dynamic_cast<const ProbabilitySelectorBehavior*>(&node))
            line += "pick";
        else
            line += "select";
        for (const auto& condition : node.getConditions()) line += " [" + describe(*condition) + "]";
        line += "\n";
        for (const auto& child : node.getChildren()) line += describe(*child, depth + 1, "");
        return line;
    }

    std::string describe(const BehaviorCondition& condition) {
        EXPECT_EQ(condition.getOwner(), owner_);
        EXPECT_EQ(condition.getTarget(), hero());
        // Printed as location, then length, not as start and end: "range 100,120" reaches up to
        // 220.
        if (auto* range = dynamic_cast<const RangeCondition*>(&condition))
            return "range " + number(range->getDistanceRange().location) + "," + number(range->getDistanceRange().length);
        if (auto* hurt = dynamic_cast<const MinHPCondition*>(&condition)) return "hp <= " + number(hurt->getHpThreshold());
        if (auto* allies = dynamic_cast<const CheckAlliesHPCondition*>(&condition))
            return "ally above " + number(allies->getHpPercent()) + "%";
        if (dynamic_cast<const FacingToEnemyCondition*>(&condition)) return "back to target";
        if (dynamic_cast<const ChasingTargetCondition*>(&condition)) return "target leaving";
        if (dynamic_cast<const DuplicatePositionCondition*>(&condition)) return "crowded";
        // No expected tree contains a question mark, so a condition type not handled above shows
        // up as a mismatch.
        return "?";
    }

    // Hands over the same three references that describe() later expects to find on the nodes.
    Behavior* build(const Builder& builder) { return builder(owner_, hero(), &allies_); }

    // The states `root` decides over many draws, the enemy `distance` in front of the hero,
    // who faces it.
    std::set<BehaviorState> decisionsAt(Behavior* root, float distance) {
        heroAhead(distance, true);
        std::set<BehaviorState> states;
        // Enough draws for rare branches to show: with weights of 100 and 2, about six idles are
        // expected in 300. The tests seed the generator first, so the outcome repeats.
        for (int draw = 0; draw < 300; ++draw) {
            // Far apart, so no earlier choice or cool-down still stands.
            now_ += 10;
            // A draw without a decision adds nothing, so a tree that never decides gives an empty
            // set and fails the comparison.
            if (Behavior* leaf = root->updateBehavior(now_)) states.insert(leaf->getState());
        }
        return states;
    }

    Character* owner_ = nullptr;
    // Kept between calls of decisionsAt(), so time only moves forward when one tree is asked at
    // several distances.
    float now_ = 0;
};

// The opening branch of each kind except the boss, whose tree starts directly with its distance
// bands.
const char* const kCrowded =
    "pick [crowded]\n"
    "  50: approach 0.1\n"
    "  50: idle 1\n";
// Closes the same five trees: the farthest band, then an idle without a condition for when nothing
// else decides.
const char* const kFarAway =
    "select [range 200,100000]\n"
    "  chase 0.1\n"
    "idle 0.5\n";

TEST_F(EnemyBehaviorTest, EachKindIsBuiltWithItsOwnTree) {
    // Bands may overlap, so the order of the lines matters as much as their numbers. The weak
    // guy's "range 10,20" and "range 20,200" both hold at 25, and the one listed first is asked
    // first.
    const struct {
        const char* kind;
        Builder builder;
        std::string tree;
    } kinds[] = {
        {"weak guy", WeakGuyBehavior::create,
         kCrowded + std::string("retreat 0.2 [range 0,10]\n"
                                "select [range 10,20]\n"
                                "  face [back to target]\n"
                                "  pick\n"
                                "    50: idle 1\n"
                                "    50: limit 2: attack\n"
                                "select [range 20,200]\n"
                                "  chase 0.1 [target leaving]\n"
                                "  pick\n"
                                "    100: approach 0.1\n"
                                "    1: idle 0.5\n") +
             kFarAway},
        {"pipe guy", PipeGuyBehavior::create,
         kCrowded + std::string("retreat 0.2 [range 0,0]\n"
                                "select [range 0,40]\n"
                                "  face [back to target]\n"
                                "  pick\n"
                                "    20: idle 1\n"
                                "    80: limit 2: attack\n"
                                "select [range 40,200]\n"
                                "  chase 0.1 [target leaving]\n"
                                "  pick\n"
                                "    150: approach 0.1\n"
                                "    1: idle 0.5\n") +
             kFarAway},
        {"quick guy", QuickGuyBehavior::create,
         kCrowded + std::string("retreat 0.2 [range 0,100]\n"
                                "select [range 100,120]\n"
                                "  retreat 1 [hp <= 45] [ally above 30%]\n"
                                "  face [back to target]\n"
                                "  attack\n"
                                "select [range 120,200]\n"
                                "  chase 0.1 [target leaving]\n"
                                "  pick\n"
                                "    150: approach 0.1\n"
                                "    1: idle 0.5\n") +
             kFarAway},
        {"flame thrower", FlameThrowerBehavior::create,
         kCrowded + std::string("retreat 0.2 [range 0,120]\n"
                                "select [range 120,140]\n"
                                "  retreat 1 [hp <= 45] [ally above 30%]\n"
                                "  face [back to target]\n"
                                "  limit 2: attack\n"
                                "select [range 140,200]\n"
                                "  chase 0.1 [target leaving]\n"
                                "  pick\n"
                                "    100: approach 0.1\n"
                                "    1: idle 0.5\n") +
             kFarAway},
        {"zombie", ZombieGuyBehavior::create,
         kCrowded + std::string("select [range 0,8]\n"
                                "  face [back to target]\n"
                                "  limit 2: attack\n"
                                "select [range 8,200]\n"
                                "  chase 0.1 [target leaving]\n"
                                "  pick\n"
                                "    100: approach 0.1\n"
                                "    2: idle 0.5\n") +
             kFarAway},
        {"boss", MrKBehavior::create,
         "select [range 0,40]\n"
         "  face [back to target]\n"
         "  pick\n"
         "    10: idle 0.5\n"
         "    90: attack\n"
         "select [range 40,60]\n"
         "  approach 0.1 [target leaving]\n"
         "  pick\n"
         "    100: approach 0.1\n"
         "    2: idle 0.5\n"
         "select [range 60,80]\n"
         "  face [back to target]\n"
         "  throw\n"
         "select [range 80,100000]\n"
         "  chase 0.1\n"
         "idle 0.5\n"},
    };
    for (const auto& [kind, builder, tree] : kinds) {
        // Names the kind in a failure message, since the comparison below is the same line for all
        // of them.
        SCOPED_TRACE(kind);
        EXPECT_EQ(describe(*build(builder)), tree);
    }
}

TEST_F(EnemyBehaviorTest, ThePipeGuyNeverBacksOffWhileTheWeakAndQuickGuysDo) {
    ink::seedRandom(3);
    // His tree does have a retreat, but its "range 0,0" holds only below 0, so at distance 0 the
    // next band answers. The enemy already faces the hero, so no turn appears in the set.
    EXPECT_EQ(decisionsAt(build(PipeGuyBehavior::create), 0), (std::set{BEHAVIOR_IDLE, BEHAVIOR_ATTACK}));
    EXPECT_EQ(decisionsAt(build(WeakGuyBehavior::create), 0), std::set{BEHAVIOR_RETREAT});
    // 90 lies inside the quick guy's first band, which ends at 100, so he retreats from farther
    // out than the other two.
    EXPECT_EQ(decisionsAt(build(QuickGuyBehavior::create), 90), std::set{BEHAVIOR_RETREAT});
}

TEST_F(EnemyBehaviorTest, KeepingItsDistanceTheQuickGuyFallsBackOnlyWhenHurtAndRelieved) {
    ink::seedRandom(4);
    Behavior* root = build(QuickGuyBehavior::create);
    // 110 is past the plain retreat, which ends at 100, so a retreat seen at this distance can
    // only be the one-second one with its two conditions.
    EXPECT_EQ(decisionsAt(root, 110), std::set{BEHAVIOR_ATTACK});

    // Exactly the threshold in "hp <= 45", so this also covers the inclusive edge.
    owner_->setHP(45);
    EXPECT_EQ(decisionsAt(root, 110), std::set{BEHAVIOR_ATTACK}) << "hurt, but no ally to take over";

    Character* ally = addEnemy(100, 100);
    place(ally, kEnemyWidth + 50);  // between the quick guy and the hero
    // Both conditions hold now. This retreat stands before the attack in its selector, and neither
    // its turn nor its attack is reached in any draw.
    EXPECT_EQ(decisionsAt(root, 110), std::set{BEHAVIOR_RETREAT});
}

TEST_F(EnemyBehaviorTest, TheBossAttacksUpCloseAndFiresFromFartherAway) {
    ink::seedRandom(5);
    Behavior* root = build(MrKBehavior::create);
    // A band's range holds below location + length: 40, 100, 140 for a body 40 wide.
    EXPECT_EQ(decisionsAt(root, 20), (std::set{BEHAVIOR_IDLE, BEHAVIOR_ATTACK}));
    // 70 is below both 100 and 140, so the throwing band would hold too; the approach band wins by
    // coming first.
    EXPECT_EQ(decisionsAt(root, 70), (std::set{BEHAVIOR_APPROACH, BEHAVIOR_IDLE}));
    // Past 100 the approach band no longer holds, and below 140 the throw still does, ahead of the
    // chase.
    EXPECT_EQ(decisionsAt(root, 120), std::set{BEHAVIOR_THROW});
    EXPECT_EQ(decisionsAt(root, 400), std::set{BEHAVIOR_CHASE});
}

}  // namespace
