/*
 * Drives a hero through the HUD's buffer and held buttons, and checks how it answers input, blows,
 * experience and a full rage gauge. A press or a held button takes effect only when a frame runs,
 * so the tests queue input, step time, then look at status, current action and buffer. Direct
 * calls such as hit() and deadlyAttack() act at once and need no frame. The guard tests share the
 * same hero and add helpers that raise the guard and strike at it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/BrawlerFixture.h"
#include "stage/DeadlyAttackButton.h"

namespace {

class StickmanTest : public BrawlerFixture {
protected:
    void SetUp() override {
        BrawlerFixture::SetUp();
        player = makeHero(100);
    }
    TestHero* player = nullptr;
};

// --- input ---

TEST_F(StickmanTest, APunchPressedDuringAPunchWaitsAndContinuesTheCombo) {
    press(COMMAND_PUNCH);
    frame();
    ASSERT_EQ(player->getCurrentAction()->name, "jab");
    frames(0.2f);
    // Pressed 0.2 s into the jab, this punch still waits at 0.4 s; by 0.65 s the jab has given way
    // to the uppercut and the buffer is empty.
    press(COMMAND_PUNCH);
    frames(0.2f);
    EXPECT_EQ(hud->getBuffer().size(), 1u);  // it continues the combo: it may wait
    EXPECT_EQ(player->getCurrentAction()->name, "jab");
    frames(0.25f);
    EXPECT_EQ(player->getCurrentAction()->name, "uppercut");
    EXPECT_TRUE(hud->getBuffer().empty());
}

// The kick stands in front of a punch that could have continued the combo. Both are still there
// after 0.05 s and both are gone after 0.15 s, so the unusable command takes the usable one with
// it.
TEST_F(StickmanTest, ACommandThatContinuesNoComboIsDroppedWithTheBufferAfterATenthOfASecond) {
    press(COMMAND_PUNCH);
    frame();
    press(COMMAND_KICK);  // the jab has no kick after it
    press(COMMAND_PUNCH);
    frames(0.05f);
    EXPECT_EQ(hud->getBuffer().size(), 2u);
    frames(0.1f);
    EXPECT_TRUE(hud->getBuffer().empty());
    EXPECT_EQ(player->getCurrentAction()->name, "jab");
}

// While the hero is hurt a command leaves the buffer whether or not it works. The punch and the
// special without rage change nothing; with the gauge at 100 the special breaks out of the hurt
// state and spends it all.
TEST_F(StickmanTest, WhileHurtOnlyTheSpecialAttackIsTakenFromTheBuffer) {
    player->hit(5, {3, 0}, false);
    ASSERT_EQ(player->getStatus(), STATUS_HURT);
    press(COMMAND_PUNCH);
    frame();
    EXPECT_TRUE(hud->getBuffer().empty());
    EXPECT_EQ(player->getStatus(), STATUS_HURT);

    press(COMMAND_DEADLY_ATTACK);  // not enough rage: refused, and gone all the same
    frame();
    EXPECT_TRUE(hud->getBuffer().empty());
    EXPECT_EQ(player->getStatus(), STATUS_HURT);

    player->setRageGauge(100);
    press(COMMAND_DEADLY_ATTACK);
    frame();
    EXPECT_TRUE(hud->getBuffer().empty());
    EXPECT_EQ(player->getStatus(), STATUS_ATTACKING);
    EXPECT_EQ(player->getRageGauge(), 0);
}

// The status picks the move, not the button: the punch that gives a jab on the ground becomes the
// air kick during a jump.
TEST_F(StickmanTest, AnAttackInTheAirIsTheJumpKick) {
    press(COMMAND_JUMP);
    frame();
    ASSERT_EQ(player->getStatus(), STATUS_JUMPING);
    EXPECT_TRUE(hud->getBuffer().empty());
    press(COMMAND_PUNCH);
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_JUMP_ATTACKING);
    EXPECT_EQ(player->getCurrentAction()->name, "airKick");
}

TEST_F(StickmanTest, AHeldArrowWalksAndLettingGoStopsInTheSameFrame) {
    hold(COMMAND_LEFT, true);
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_WALKING);
    EXPECT_TRUE(player->isFacingLeft());
    hold(COMMAND_RIGHT, true);  // the arrows are exclusive: this lets go of the left one
    frame();
    EXPECT_FALSE(player->isFacingLeft());
    hold(COMMAND_RIGHT, false);
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
}

TEST_F(StickmanTest, ADoubleTapRunsAndAHeldArrowTurnsTheHeroBeforeItStrikes) {
    hold(COMMAND_RIGHT, true);
    // The held state makes the hero walk, while the queued presses are what counts as taps: the
    // second, a little over 0.05 s after the first, doubles the speed from 200 to 400.
    press(COMMAND_RIGHT);
    frame();
    EXPECT_EQ(player->getWalkSpeed(), 200);
    frames(0.05f);
    press(COMMAND_RIGHT);
    frame();
    EXPECT_EQ(player->getWalkSpeed(), 400);
    EXPECT_EQ(player->getCurrentAction()->name, "running");

    hold(COMMAND_RIGHT, false);
    frame();
    ASSERT_EQ(player->getStatus(), STATUS_STANDING);
    // Arrow and punch arrive in the same frame. The turn has to be applied first, or the blow
    // would go to the right.
    hold(COMMAND_LEFT, true);
    press(COMMAND_PUNCH);
    frame();
    EXPECT_TRUE(player->isFacingLeft());
    EXPECT_EQ(player->getStatus(), STATUS_ATTACKING);
}

TEST_F(StickmanTest, ADeadHeroReadsNoInput) {
    player->setHP(0);
    press(COMMAND_JUMP);
    frame();
    // The jump is neither carried out nor dropped; it stays queued because the buffer is not read
    // at all.
    EXPECT_EQ(hud->getBuffer().size(), 1u);
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
}

// --- hits and invincibility ---

TEST_F(StickmanTest, TheFourthHitInARowKnocksDownAndGettingUpBlinksInvincibleForTwoSeconds) {
    for (int i = 0; i < 3; ++i) player->hit(1, {3, 0}, false);
    EXPECT_FALSE(player->isPendingDown());
    player->hit(1, {3, 0}, false);
    EXPECT_TRUE(player->isPendingDown());
    // The fourth hit replaces its own small push of 3 with a fixed throw, backwards for a hero who
    // faces right.
    EXPECT_EQ(player->getCurrentSpeed().x, -400);
    // The launch speed follows v² = 2gh, so it grows with the root of the body height: a height of
    // 100 would give the root of 300000, about 548.
    EXPECT_NEAR(player->getCurrentSpeed().y, std::sqrt(6000.0f * 0.5f * kBodyHeight), 0.01f);
    // The run starts over with the knock-down, so the next hit counts as the first again.
    EXPECT_EQ(player->getContinousHitCount(), 0);

    while (player->getStatus() != STATUS_GETTING_UP) frame();
    EXPECT_TRUE(player->isInvincible());
    EXPECT_FALSE(player->hit(50, {3, 0}, false));
    // Four hits of 1 took 100 down to 96; the refused blow of 50 took nothing.
    EXPECT_EQ(player->getHP(), 96);
    frames(0.15f);
    EXPECT_FALSE(player->isVisible());  // 0.1 s on, 0.1 s off
    frames(0.1f);
    EXPECT_TRUE(player->isVisible());
    // Now 2.05 s after getting up. The blinking must end with the hero visible, whichever half of
    // the blink the end falls in.
    frames(1.8f);
    EXPECT_FALSE(player->isInvincible());
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(player->hit(50, {3, 0}, false));
}

TEST_F(StickmanTest, HitsInARowAreCountedOnlyUntilTheDefaultState) {
    for (int i = 0; i < 3; ++i) player->hit(1, {3, 0}, false);
    // Without this reset the next hit would be the fourth in a row and knock the hero down.
    player->backToDefaultState();
    player->hit(1, {3, 0}, false);
    EXPECT_FALSE(player->isPendingDown());
}

// --- the guard ---

class GuardTest : public StickmanTest {
protected:
    // The hold button pressed and kept down, as a finger does.
    void raiseGuard() {
        press(COMMAND_HOLD);
        hold(COMMAND_HOLD, true);
        frames(0.05f);
    }
    // A blow of 10 at the hero, who faces right: from the front unless `fromBehind`.
    bool blow(ink::Point knockBack = {3, 0}, bool fromBehind = false) {
        // Empties the sound queue first, so that a later queued() tells of this blow and not of an
        // earlier one.
        playSounds();
        return player->hit(10, knockBack, fromBehind);
    }
};

TEST_F(GuardTest, TheHeldHoldButtonGuardsAgainstBlowsFromTheFrontAndLettingGoLowersIt) {
    raiseGuard();
    ASSERT_TRUE(player->isGuarding());
    EXPECT_EQ(player->getStatus(), STATUS_BLOCKING);
    EXPECT_EQ(player->getCurrentAction()->name, "block");
    hold(COMMAND_RIGHT, true);
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_BLOCKING) << "a guard does not walk";

    // Each unblocked case changes one thing against the first: the side it comes from, or an
    // upward part, where as little as 0.5 gets past the guard.
    const struct {
        const char* name;
        ink::Point knockBack;
        bool fromBehind;
        bool blocked;
    } cases[] = {
        {"a blow from the front", {3, 0}, false, true},
        {"a blow from behind", {3, 0}, true, false},
        {"a launching blow", {3, 0.5f}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the previous blow left behind, so HP of exactly 100 afterwards means that
        // this one was blocked.
        player->setHP(100);
        player->setIsLying(false);
        raiseGuard();
        ASSERT_TRUE(player->isGuarding());
        blow(c.knockBack, c.fromBehind);
        EXPECT_EQ(player->getHP() == 100, c.blocked);
        EXPECT_EQ(queued("sound/bump.wav"), c.blocked);
        frames(3);  // down and up again, the guard back to its full strength
        hold(COMMAND_HOLD, false);
        frame();
    }
    hold(COMMAND_RIGHT, false);
    raiseGuard();
    hold(COMMAND_HOLD, false);
    frame();
    EXPECT_FALSE(player->isGuarding());
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
    blow();
    EXPECT_EQ(player->getHP(), 90) << "without the guard the hero never blocks";
}

// The blow that uses up the guard is still blocked, so HP stays at 100 through all four and only
// the fifth lands, 100 - 10 = 90.
TEST_F(GuardTest, EachBlockedBlowWearsTheGuardAndTheOneThatSpendsItBreaksIt) {
    raiseGuard();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(blow()) << "blow " << i + 1 << " is blocked";
        frames(0.02f);
    }
    EXPECT_EQ(player->getHP(), 100);
    EXPECT_FALSE(player->isPendingDown()) << "blocked blows make no run of hits";
    EXPECT_FALSE(player->isGuarding()) << "the fourth spent it";
    EXPECT_TRUE(queued("sound/impact.wav"));
    EXPECT_TRUE(blow());
    EXPECT_EQ(player->getHP(), 90);

    frames(1.4f);
    EXPECT_FALSE(player->isGuarding()) << "a broken guard stays down for a second and a half";
    frames(0.2f);
    EXPECT_TRUE(player->isGuarding()) << "the button still held raises it again";
    // The guard returns with more than the price of one blow, so the next one does not break it at
    // once.
    EXPECT_GT(player->getGuard(), Stickman::kGuardBlowCost);
}

TEST_F(GuardTest, HoldingTheGuardWearsItDownAndLoweredItComesBack) {
    raiseGuard();
    frames(5);
    // About 10 a second: 50 are left after five seconds, and the second five use up the rest.
    EXPECT_NEAR(player->getGuard(), 50, 1);
    frames(5.1f);
    EXPECT_FALSE(player->isGuarding()) << "a guard cannot be held for ever";
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
    // Let go before waiting, since a button still held would raise the guard again and wear it
    // instead of letting it recover.
    hold(COMMAND_HOLD, false);
    frames(3.1f);
    EXPECT_EQ(player->getGuard(), Stickman::kFullGuard);
    raiseGuard();
    EXPECT_TRUE(player->isGuarding());
}

// --- experience ---

TEST_F(StickmanTest, ExperienceLevelsUpAlongTheCurveAndStopsAtItsLastLevel) {
    DataManager* data = DataManager::sharedManager();
    // A copy of the shared manager's table, put back at the end because other tests read the same
    // manager.
    const auto table = data->experienceTable;
    // Entry n - 1 is where level n begins, so 350 lies between 300 and 600 and means level 3. The
    // last entry is the top level, where even 1e9 stays.
    data->experienceTable = {0, 100, 300, 600};
    const struct {
        float experience;
        int level;
    } cases[] = {{99, 1}, {100, 2}, {350, 3}, {599, 3}, {600, 4}, {1e9f, 4}};
    for (const auto& c : cases) {
        TestHero* fresh = makeBrawler<TestHero>();
        fresh->setLevel(1);
        // Both bounds must be set before the experience: they place the hero on the curve, and
        // without them setExperience() only stores the value, as the last hero shows.
        fresh->setMinExp(data->getMinExp(1));
        fresh->setMaxExp(data->getMaxExp(1));
        fresh->setMaxHp(100);
        fresh->setHP(40);
        fresh->setExperience(c.experience);
        // For 350 two levels are gained: maximum HP 100 + 30 = 130 with HP refilled to it, power,
        // defense and critical 2, special 60. Without a gain HP stays at 40.
        const int gained = c.level - 1;
        EXPECT_EQ(fresh->getLevel(), c.level) << c.experience;
        EXPECT_EQ(fresh->getMinExp(), data->getMinExp(c.level));
        EXPECT_EQ(fresh->getMaxExp(), data->getMaxExp(c.level));
        EXPECT_EQ(fresh->getMaxHp(), 100 + 15 * gained);
        EXPECT_EQ(fresh->getHP(), gained ? fresh->getMaxHp() : 40);
        EXPECT_EQ(fresh->getPower(), gained);
        EXPECT_EQ(fresh->getDefense(), gained);
        EXPECT_EQ(fresh->getCritical(), gained);
        EXPECT_EQ(fresh->getSpecial(), 30 * gained);
        EXPECT_EQ(fresh->getExperience(), c.experience);
    }
    // Not yet on the curve (its first load), a hero only takes the value.
    TestHero* loading = makeBrawler<TestHero>();
    loading->setExperience(350);
    EXPECT_EQ(loading->getLevel(), 0);
    data->experienceTable = table;
}

// --- rage and the special attack ---

TEST_F(StickmanTest, TheSpecialAttackNeedsAFullGaugeOnTheGround) {
    const struct {
        const char* name;
        float rage;
        bool airborne;
        bool fires;
    } cases[] = {{"99.5", 99.5f, false, false}, {"in the air", 100, true, false}, {"full", 100, false, true}};
    for (const auto& c : cases) {
        // Leaves nothing but the floor on the stage before the next hero is made, so the cases do
        // not meet each other.
        stage.assign(1, floor);
        player = makeHero();
        player->setRageGauge(c.rage);
        // An upward speed alone makes the hero count as airborne; its position is not touched.
        if (c.airborne) player->setCurrentSpeed({0, 100});
        player->deadlyAttack();
        EXPECT_EQ(player->getStatus() == STATUS_ATTACKING, c.fires) << c.name;
        // A refused attack costs nothing: 99.5 is still 99.5 afterwards.
        EXPECT_EQ(player->getRageGauge(), c.fires ? 0 : c.rage) << c.name;
        EXPECT_EQ(queued("sound/charge.wav"), c.fires) << c.name;
        playSounds();
    }
}

TEST_F(StickmanTest, TheSpecialAttackStrikesAfterItsPrepareAndKeepsTheHeroSafeUntilItEnds) {
    player->setRageGauge(120);
    player->deadlyAttack();
    EXPECT_EQ(player->getCurrentAction()->name, "deadlyAttackPrepare");
    EXPECT_TRUE(player->isInvincible());
    EXPECT_FALSE(player->isBlinkEnabled());
    frames(0.15f);
    EXPECT_FALSE(player->isDeadlyAttackPending());
    frames(0.1f);
    EXPECT_TRUE(player->isDeadlyAttackPending());  // the stage strikes and clears it
    EXPECT_EQ(player->getCurrentAction()->name, "deadlyAttack");
    // The test plays the stage's part here: the hero raises the flag when the prepare move ends,
    // after 0.15 s but within 0.25 s, and whoever strikes lowers it.
    player->setDeadlyAttackPending(false);
    frames(2.0f);  // longer than the invincibility, but it does not run out during the special
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
    EXPECT_TRUE(player->isBlinkEnabled());
    EXPECT_FALSE(player->isInvincible());  // counted from the start once it blinks again
}

TEST_F(StickmanTest, TheRageButtonShowsTheGaugeEveryFrame) {
    player->addRage(42);
    frame();
    // The cast is unchecked and relies on the HUD giving this command a DeadlyAttackButton.
    EXPECT_EQ(static_cast<DeadlyAttackButton*>(hud->btn(COMMAND_DEADLY_ATTACK))->getRage(), 42);
}

TEST_F(StickmanTest, ALaunchingBlowWithoutItsOwnSoundGrunts) {
    press(COMMAND_PUNCH);
    frames(0.65f);
    press(COMMAND_PUNCH);
    frame();
    // An assertion and not an expectation, since the loop below waits for a striking moment that
    // another action might never reach.
    ASSERT_EQ(player->getCurrentAction()->name, "uppercut");
    while (!player->isAttacking()) frame();
    EXPECT_TRUE(queued("sound/grunt2.mp3"));  // raw damage 20
    EXPECT_TRUE(queued("sound/whoosh.wav"));
}

}  // namespace
