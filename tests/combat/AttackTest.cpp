/*
 * Puts brawlers through attacks, hits, blocks and burning and checks status, damage, speed and
 * queued sounds at set moments. Where only the attacker's own movement matters, playAttack steps
 * that one character by hundredths of a second; where a blow must reach a victim or a body must
 * move, the fixture's frames() is used. Tests of what a hit or a block does to its victim call
 * hit() or block() on it directly, with no attacker present. A queued sound stays until
 * playSounds, so a test calls that before it expects a sound to be missing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BrawlerFixture.h"

namespace {

using AttackTest = BrawlerFixture;

// Steps the attacker alone (no stage passes) until its movement ends, noting each step in
// which a window triggered and whether every window had triggered by then.
struct Triggers {
    int steps = 0;
    // Overwritten at each trigger, so it tells how things stood at the last one; false if none
    // came.
    bool hasAttackedAfterLast = false;
};
// Advances the given time in steps of 0.01 s. A step counts once however many windows it triggers,
// since only isAttacking is asked.
Triggers playAttack(Character* attacker, float seconds) {
    Triggers seen;
    // The 0.5 rounds: a quotient that falls just short of 55 would otherwise lose its last step.
    const int count = static_cast<int>(seconds / 0.01f + 0.5f);
    for (int i = 0; i < count; ++i) {
        // The animations move first, so the step sees the frame that is now on screen. The action
        // manager is shared, but only the attacker takes a step.
        ink::Director::shared().getActionManager().update(0.01f);
        attacker->step(0.01f);
        if (attacker->isAttacking()) {
            ++seen.steps;
            seen.hasAttackedAfterLast = attacker->hasAttacked();
        }
    }
    return seen;
}

TEST_F(AttackTest, EachWindowTriggersOnceInTheFirstStepOneOfItsFramesIsOnScreen) {
    const struct {
        short command;
        int steps;
        // False for the kick: its third window cannot trigger, so there is one left to come even
        // when the movement ends.
        bool allDone;
    } cases[] = {
        {COMMAND_PUNCH, 2, true},   // windows on frames 1-2 and 4-5
        {COMMAND_KICK, 2, false},   // the same, and a third past the last frame
    };
    for (const auto& c : cases) {
        Character* fighter = makeBrawler();
        ASSERT_TRUE(fighter->attack(c.command));
        EXPECT_EQ(fighter->getStatus(), STATUS_ATTACKING);
        EXPECT_EQ(fighter->getCurrentAction()->animation->getDisplayedFrameIndex(), 0);
        const Triggers seen = playAttack(fighter, 0.55f);
        EXPECT_EQ(seen.steps, c.steps) << c.command;
        EXPECT_EQ(seen.hasAttackedAfterLast, c.allDone) << c.command;
        playAttack(fighter, 0.2f);
        EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);  // the movement ended
    }
}

TEST_F(AttackTest, AWindowTakesItsDamageKnockBackAndPointAndQueuesItsSound) {
    Character* fighter = makeBrawler();
    fighter->attack(COMMAND_PUNCH);
    while (!fighter->isAttacking()) playAttack(fighter, 0.01f);
    EXPECT_EQ(fighter->getRawDamage(), 20);
    EXPECT_EQ(fighter->getDamage(), 20);  // level 1: multiplier 1
    EXPECT_EQ(fighter->getKnockBackPower(), ink::Point(3, 0));
    EXPECT_EQ(fighter->getAttackPoint(), ATTACK_POINT_MIDDLE);
    EXPECT_TRUE(queued("sound/whoosh.wav"));  // no sound of its own
    // Clears the first window's whoosh, or the last check would find it.
    playSounds();
    // isAttacking is still true from the first window, so one step has to come before the test; a
    // plain while would stop at once.
    do playAttack(fighter, 0.01f);
    while (!fighter->isAttacking());
    EXPECT_EQ(fighter->getAttackPoint(), ATTACK_POINT_BOTTOM);
    EXPECT_TRUE(queued("sound/slap.wav"));
    EXPECT_FALSE(queued("sound/whoosh.wav"));
}

TEST_F(AttackTest, RefusedWhileAttackingOrGettingUpAndWithoutAComboNode) {
    Character* fighter = makeBrawler();
    EXPECT_FALSE(fighter->attack(COMMAND_JUMP));  // no node for it
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
    ASSERT_TRUE(fighter->attack(COMMAND_PUNCH));
    EXPECT_FALSE(fighter->attack(COMMAND_PUNCH));
    fighter->setStatus(STATUS_GETTING_UP);
    EXPECT_FALSE(fighter->attack(COMMAND_PUNCH));
}

TEST_F(AttackTest, AnAirAttackReturnsToTheJumpAndAnUppercutLiftsTheAttacker) {
    Character* fighter = makeBrawler();
    fighter->setCurrentSpeed({0, 300});
    fighter->setStatus(STATUS_JUMPING);
    ASSERT_TRUE(fighter->attack(COMMAND_JUMP_KICK));
    EXPECT_EQ(fighter->getStatus(), STATUS_JUMP_ATTACKING);
    EXPECT_EQ(fighter->getCurrentAction()->name, "airKick");
    fighter->setCurrentSpeed({0, 300});  // kept in the air: only its own movement runs here
    playAttack(fighter, 0.35f);
    EXPECT_EQ(fighter->getStatus(), STATUS_JUMPING);

    Character* boxer = makeBrawler();
    boxer->attack(COMMAND_PUNCH);
    // The jab must be over, since an attack in progress refuses the next, but not so long ago that
    // the combo has lapsed.
    playAttack(boxer, 0.65f);
    ASSERT_TRUE(boxer->attack(COMMAND_PUNCH));  // within the combo window: the uppercut
    ASSERT_EQ(boxer->getCurrentAction()->name, "uppercut");
    while (!boxer->isAttacking()) playAttack(boxer, 0.01f);
    EXPECT_EQ(boxer->getDamage(), 30);  // 20 at level 2's multiplier 1.5
    // The lift is the jump power for half a body height, read in the very step in which the window
    // triggers.
    EXPECT_NEAR(boxer->getCurrentSpeed().y, boxer->calculateJumpPower(0.5f * kBodyHeight), 0.01f);
}

// --- hits ---

TEST_F(AttackTest, TheDamageChainScalesByComboPowerCriticalAndDefense) {
    const struct {
        int critical;
        // A percentage kept off the blow, held to 100: 150 would otherwise turn 36 into -18 and
        // heal.
        int defense;
        int hpLeft;
    } cases[] = {
        {100, 25, 100 - 54},  // 30, doubled, x 12 / 10 = 72; defense 25 keeps 18 of it off
        {0, 25, 100 - 27},    // 30 x 12 / 10 = 36, less 25 %
        {0, 150, 100},        // past 100 the blow is stopped, not turned into healing
    };
    for (const auto& c : cases) {
        Character* attacker = makeBrawler(100);
        Character* victim = makeBrawler(1000);  // out of reach of the jab
        victim->changeDirection(DIRECTION_LEFT);
        victim->setDefense(c.defense);
        attacker->setPower(12);
        attacker->setCritical(c.critical);
        hero = attacker;
        attacker->attack(COMMAND_PUNCH);
        // The jab is spent on empty air, so the victim still has its full 100 HP for the uppercut.
        frames(0.65f);
        victim->setObjPosition({170, kFloorTop});  // its body from 130 to 170, facing the attacker
        ASSERT_TRUE(attacker->attack(COMMAND_PUNCH));  // the uppercut: 20 x 1.5 = 30
        while (!attacker->isAttacking()) frame();
        EXPECT_EQ(attacker->isCriticalAttack(), c.critical == 100);
        EXPECT_EQ(victim->getHP(), c.hpLeft) << c.critical;
        // The sound goes by the critical, not by the damage: the blow that defense stops whole
        // still queues punch0.
        EXPECT_TRUE(queued(c.critical ? "sound/punch1.wav" : "sound/punch0.wav"));
        playSounds();
        // The fighters of this case must not meet the next pair; clearing takes the floor out too,
        // so it is put back.
        stage.clear();
        stage.emplace_back(floor);
    }
}

TEST_F(AttackTest, WhatAHitDoesDependsOnTheKnockBackAndWhereTheVictimIs) {
    const float launch = std::sqrt(6000.0f * 0.5f * kBodyHeight);
    // Damage 0 makes a push: it does not count as landed, and on a turned back it does nothing.
    // With damage, a knock-back with y 0 staggers a victim on the ground and one with y above 0
    // launches it; a victim already in the air is knocked down even with y 0. The killing blow
    // throws at 400, 400 although its knock-back is only 3, 0 and the victim's back is turned.
    const struct {
        const char* name;
        float damage;
        ink::Point knockBack;
        float victimSpeedY;  // airborne when not 0
        bool facingAttacker;
        bool landed;
        int status;
        ink::Point speed;
        bool pendingDown;
    } cases[] = {
        {"push on a turned back", 0, {3, 0}, 0, false, false, STATUS_STANDING, {0, 0}, false},
        {"push from the front", 0, {3, 0}, 0, true, false, STATUS_HURT, {0, 0}, false},
        {"stagger", 10, {3, 0}, 0, true, true, STATUS_HURT, {0, 0}, false},
        {"launch", 10, {3, 0.5f}, 0, true, true, STATUS_HURT, {60, launch}, true},
        {"air hit", 10, {10, 0}, 100, true, true, STATUS_HURT, {100, 250}, true},
        {"air push", 0, {10, 0}, 100, true, false, STATUS_STANDING, {0, 100}, false},
        {"killing blow", 500, {3, 0}, 0, false, true, STATUS_HURT, {400, 400}, true},
    };
    for (const auto& c : cases) {
        Character* victim = makeBrawler();
        // The blow comes from an attacker facing right, hit()'s last argument, so a victim facing
        // left looks at him.
        victim->changeDirection(c.facingAttacker ? DIRECTION_LEFT : DIRECTION_RIGHT);
        victim->setCurrentSpeed({0, c.victimSpeedY});
        EXPECT_EQ(victim->hit(c.damage, c.knockBack, true), c.landed) << c.name;
        EXPECT_EQ(victim->getStatus(), c.status) << c.name;
        EXPECT_NEAR(victim->getCurrentSpeed().x, c.speed.x, 0.01f) << c.name;
        EXPECT_NEAR(victim->getCurrentSpeed().y, c.speed.y, 0.01f) << c.name;
        EXPECT_EQ(victim->isPendingDown(), c.pendingDown) << c.name;
    }
}

TEST_F(AttackTest, AStaggerPushesTheVictimAlongTheAttackersFacingAndItRecovers) {
    for (const bool attackerFacesRight : {true, false}) {
        Character* victim = makeBrawler();
        const float x = victim->getObjPosition().x;
        victim->hit(10, {3, 0}, attackerFacesRight);
        EXPECT_EQ(victim->getHP(), 90);
        EXPECT_EQ(victim->getCurrentAction()->name, "hit");
        frames(0.05f);
        EXPECT_NEAR(victim->getObjPosition().x, x + (attackerFacesRight ? 3 : -3), 0.01f);
        frames(0.3f);
        EXPECT_EQ(victim->getStatus(), STATUS_STANDING);
    }
}

TEST_F(AttackTest, AKillingBlowScreamsOnceAndTheBodyLiesBlinksAndLeaves) {
    Character* victim = makeBrawler();
    victim->setHP(5);
    victim->setDefense(50);
    EXPECT_TRUE(victim->hit(20, {3, 0}, false));
    // 50 % defense halves the 20 to 10, and 5 - 10 goes below zero; hit() does not stop at 0.
    EXPECT_EQ(victim->getHP(), -5);
    EXPECT_EQ(victim->getCurrentAction()->name, "knockdown");
    EXPECT_EQ(victim->getCurrentSpeed(), ink::Point(-400, 400));
    EXPECT_TRUE(queued("sound/scream.wav"));
    playSounds();
    frame();
    victim->hit(20, {3, 0}, false);  // still falling: hit again, no second scream
    EXPECT_FALSE(queued("sound/scream.wav"));
    frames(1.0f);
    EXPECT_TRUE(victim->isLying());
    frames(1.6f);
    EXPECT_EQ(victim->getStatus(), STATUS_DEAD);
    // Lying dead on the ground, it only flashes.
    EXPECT_TRUE(victim->hit(20, {3, 0}, false));
}

TEST_F(AttackTest, ALyingVictimTakesTheDamageAndStaysDown) {
    Character* victim = makeBrawler();
    victim->hit(10, {3, 0.5f}, true);
    frames(0.6f);
    ASSERT_TRUE(victim->isLying());
    ASSERT_EQ(victim->getCurrentAction()->name, "down");
    // The same launching blow that threw it at first must not lift it off the ground again.
    victim->hit(10, {3, 0.5f}, true);
    EXPECT_EQ(victim->getHP(), 80);
    EXPECT_TRUE(victim->isLying());
    EXPECT_EQ(victim->getCurrentAction()->name, "down");
    EXPECT_EQ(victim->getCurrentSpeed(), ink::Point(0, 0));
    frames(1.0f);
    EXPECT_EQ(victim->getStatus(), STATUS_GETTING_UP);  // the down sequence went on
}

// --- blocks ---

TEST_F(AttackTest, ABlockerStopsPushesFromTheFrontOnTheGroundOnly) {
    const struct {
        const char* name;
        bool facingAttacker;
        ink::Point knockBack;
        bool airborne;
        bool lying;
        bool blocked;
    } cases[] = {
        {"from the front", true, {3, 0}, false, false, true},
        {"from behind", false, {3, 0}, false, false, false},
        {"a launcher", true, {3, 0.5f}, false, false, false},
        {"in the air", true, {3, 0}, true, false, false},
        {"lying", true, {3, 0}, false, true, false},
    };
    for (const auto& c : cases) {
        Character* blocker = makeBrawler();
        blocker->setHasBlockingAbility(true);
        // The cases count on 99 blocking without a miss, so a blow that gets through does so by
        // its kind and not by luck.
        blocker->setChanceToBlock(99);
        blocker->changeDirection(c.facingAttacker ? DIRECTION_LEFT : DIRECTION_RIGHT);
        if (c.airborne) blocker->setCurrentSpeed({0, 100});
        blocker->setIsLying(c.lying);
        // Empties the queue of the last case's sounds, or its bump would be found again.
        playSounds();
        const bool landed = blocker->hit(10, c.knockBack, true);
        EXPECT_EQ(blocker->getStatus() == STATUS_BLOCKING, c.blocked) << c.name;
        EXPECT_EQ(blocker->getHP(), c.blocked ? 100 : 90) << c.name;
        EXPECT_EQ(landed, !c.blocked) << c.name;
        EXPECT_EQ(queued("sound/bump.wav"), c.blocked) << c.name;
    }
}

TEST_F(AttackTest, ABlockSlidesBackTwiceTheKnockBackAndEvenNoChanceBlocksSometimes) {
    Character* blocker = makeBrawler();
    blocker->setHasBlockingAbility(true);
    blocker->setChanceToBlock(99);
    const float x = blocker->getObjPosition().x;
    // block() takes the direction from the knock-back's sign, with no facing argument: -3 slides
    // to x - 6.
    ASSERT_TRUE(blocker->block({-3, 0}));
    EXPECT_EQ(blocker->getCurrentAction()->name, "block");
    frames(0.1f);
    EXPECT_NEAR(blocker->getObjPosition().x, x - 6, 0.01f);
    frames(0.2f);
    EXPECT_EQ(blocker->getStatus(), STATUS_STANDING);

    blocker->setChanceToBlock(0);
    int blocks = 0;
    for (int i = 0; i < 1000; ++i) blocks += blocker->block({-3, 0}) ? 1 : 0;
    // Loose bounds for a random roll: some of the 1000 tries must block, but fewer than 5 %.
    EXPECT_GT(blocks, 0);
    EXPECT_LT(blocks, 50);
}

// --- damage without a hit ---

TEST_F(AttackTest, BurningKillsWithAKnockDownAwayFromTheFacing) {
    Character* victim = makeBrawler();
    victim->decreaseHP(40);
    EXPECT_EQ(victim->getHP(), 60);
    EXPECT_EQ(victim->getStatus(), STATUS_STANDING);
    // Burning has no attacker to give a direction, so the facing does: turned left, it is thrown
    // right.
    victim->changeDirection(DIRECTION_LEFT);
    victim->decreaseHP(60);
    EXPECT_EQ(victim->getStatus(), STATUS_HURT);
    EXPECT_TRUE(victim->isPendingDown());
    EXPECT_EQ(victim->getCurrentSpeed(), ink::Point(400, 400));
    EXPECT_EQ(victim->getCurrentAction()->name, "knockdown");
    EXPECT_TRUE(queued("sound/scream.wav"));
    playSounds();
    // HP is already at 0 and stays there, unlike after the killing hit() above, which leaves -5.
    victim->decreaseHP(10);
    EXPECT_EQ(victim->getHP(), 0);
    EXPECT_FALSE(queued("sound/scream.wav"));
}

}  // namespace
