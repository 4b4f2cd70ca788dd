/*
 * Checks how a single Character moves between its states: standing, walking, running, jumping,
 * lying, getting up and dying, and how timed presses are linked into combos. The tests take a
 * fighter from makeFighter, give it commands or set its status and speed directly, let time pass
 * with play, and read back status, action, speed and position. Falls and landings are staged by
 * setting the speed by hand between calls to play. The order of calls matters in the timed tests,
 * because the gap since the combo reference time decides whether a press continues the current
 * combo or starts again from the root.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/FighterFixture.h"
#include "engine/scene/Node.h"

namespace {

using CharacterTest = FighterFixture;

// The last check creates a Character without the fixture's set-up: it is still an idle object, so
// the standing status comes from the set-up and not from construction.
TEST_F(CharacterTest, SetUpEndsStandingWithPhysicsOn) {
    Character* fighter = makeFighter();
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
    EXPECT_TRUE(fighter->isPhysicsEnabled());
    EXPECT_EQ(fighter->getCurrentAction()->name, "standing");
    EXPECT_EQ(fighter->getWalkSpeed(), 200);
    EXPECT_EQ(fighter->getDefaultColor(), ink::colors::white);
    EXPECT_EQ(ink::createAutoreleased<Character>()->getStatus(), STATUS_IDLE_OBJECT);
}

// The power follows v = sqrt(2 * g * h) with a rising gravity of 3000 points per second squared,
// hence the 6000: a height of 1 gives sqrt(6000), about 77.46, and 100 gives about 774.6. A
// negative height must yield 0, since its square root would not be a number.
TEST_F(CharacterTest, JumpPowerLiftsByTheHeightAgainstGravity) {
    Character* fighter = makeFighter();
    EXPECT_EQ(fighter->calculateJumpPower(0), 0);
    EXPECT_NEAR(fighter->calculateJumpPower(1), 77.46f, 0.01f);
    EXPECT_NEAR(fighter->calculateJumpPower(100), std::sqrt(6000.0f * 100), 0.01f);
    EXPECT_EQ(fighter->calculateJumpPower(-5), 0);
}

// Turning moves the logical x by one body width and the anchor from 0 to 1 at the same time, so
// the two cancel out on screen. Changing only one of them would make the body jump sideways. The
// return value tells whether the facing really changed.
TEST_F(CharacterTest, TurningMovesTheLogicalPositionByTheBodyWidthAndFlipsTheAnchor) {
    Character* fighter = makeFighter();
    const ink::Point start = fighter->getObjPosition();
    const ink::Rect onScreen = fighter->getBoundingBox();
    EXPECT_FALSE(fighter->changeDirection(DIRECTION_RIGHT));
    EXPECT_EQ(fighter->getObjPosition(), start);

    EXPECT_TRUE(fighter->changeDirection(DIRECTION_LEFT));
    EXPECT_TRUE(fighter->isFlipX());
    EXPECT_EQ(fighter->getAnchorPoint().x, 1);
    EXPECT_EQ(fighter->getObjPosition(), start + ink::Point(kBodyWidth, 0));
    EXPECT_EQ(fighter->getBoundingBox(), onScreen);  // the body stays where it was
    EXPECT_FALSE(fighter->changeDirection(0));        // anything but right means left

    // Turning back must undo the shift completely, or a character that turns often would drift.
    EXPECT_TRUE(fighter->changeDirection(DIRECTION_RIGHT));
    EXPECT_FALSE(fighter->isFlipX());
    EXPECT_EQ(fighter->getAnchorPoint().x, 0);
    EXPECT_EQ(fighter->getObjPosition(), start);
}

// The window is 0.2 s: second presses after 0.1 s and 0.19 s double the speed from 200 to 400,
// while one after 0.25 s finds the window closed and walks again.
TEST_F(CharacterTest, ASecondPressWithinTheWindowRunsAndALateOneWalks) {
    const struct {
        float pause;
        float speed;
        const char* movement;
    } cases[] = {{0.1f, 400, "running"}, {0.19f, 400, "running"}, {0.25f, 200, "walking"}};
    for (const auto& c : cases) {
        // A new fighter for each case keeps the combo position and reference time of the previous
        // case out of the next one.
        Character* fighter = makeFighter();
        ASSERT_TRUE(fighter->move(DIRECTION_RIGHT, true));
        EXPECT_EQ(fighter->getStatus(), STATUS_WALKING);
        EXPECT_EQ(fighter->getWalkSpeed(), 200);
        play(c.pause);
        fighter->move(DIRECTION_RIGHT, true);
        EXPECT_EQ(fighter->getWalkSpeed(), c.speed) << c.pause;
        EXPECT_EQ(fighter->getCurrentAction()->name, c.movement) << c.pause;
    }
}

// While a run is held, move is called with false for "not a new press", and that call brings the
// combo reference time up to the present. The window therefore stays open however long the run
// lasts, here a full second.
TEST_F(CharacterTest, RunningKeepsTheComboWindowOpenAndTurningStartsFromTheRoot) {
    Character* fighter = makeFighter();
    fighter->move(DIRECTION_RIGHT, true);
    play(0.05f);
    fighter->move(DIRECTION_RIGHT, true);
    ASSERT_EQ(fighter->getWalkSpeed(), 400);
    play(1.0f);
    fighter->move(DIRECTION_RIGHT, false);  // still held
    EXPECT_FLOAT_EQ(fighter->getComboReferenceTime(), fighter->getElapsedTime());
    EXPECT_LT(fighter->calculateComboTimeDiff(), 0.2f);

    // A press the other way turns and starts from the root: a walk, not a run.
    fighter->move(DIRECTION_LEFT, true);
    EXPECT_EQ(fighter->getWalkSpeed(), 200);
    // This second press follows with no time between, so it lies inside the window that the turn
    // opened and becomes a run to the left.
    fighter->move(DIRECTION_LEFT, true);
    EXPECT_EQ(fighter->getWalkSpeed(), 400);
}

TEST_F(CharacterTest, WalkingMovesAlongTheFacingAndOnlyWhileWalking) {
    Character* fighter = makeFighter();
    const float x = fighter->getObjPosition().x;
    play(0.5f);
    EXPECT_EQ(fighter->getObjPosition().x, x);
    fighter->move(DIRECTION_RIGHT, true);
    play(0.5f);
    EXPECT_NEAR(fighter->getObjPosition().x, x + 100, 0.5f);
    fighter->backToDefaultState();
    fighter->move(DIRECTION_LEFT, true);
    // The start is read after the turn, because turning itself moves the logical x by the body
    // width and would spoil the measured distance.
    const float turned = fighter->getObjPosition().x;
    play(0.25f);
    EXPECT_NEAR(fighter->getObjPosition().x, turned - 50, 0.5f);
    // The repeated press may be accepted or refused. What is ruled out is an accepted move that
    // leaves the fighter in a status other than walking.
    EXPECT_FALSE(fighter->move(DIRECTION_LEFT, true) && fighter->getStatus() != STATUS_WALKING);
    // A hurt fighter refuses movement, so a press cannot cut short its hit reaction.
    fighter->setStatus(STATUS_HURT);
    EXPECT_FALSE(fighter->move(DIRECTION_RIGHT, true));
}

// Holding changes which movement names are looked up. When the movement file lacks such a name the
// current action becomes null, with no fallback to the plain walk or stand, yet the status still
// changes. Code that reads the current action must allow for null here.
TEST_F(CharacterTest, HoldingAnObjectWalksAndStandsWithTheHoldingMovements) {
    Character* fighter = makeFighter();
    fighter->setLiftingObject(LiftableObject::create());
    fighter->move(DIRECTION_RIGHT, true);
    EXPECT_EQ(fighter->getCurrentAction(), nullptr);  // "hold_walking" is not in the file
    fighter->jump();
    EXPECT_EQ(fighter->getStatus(), STATUS_WALKING);  // no jumping while holding
    fighter->backToDefaultState();
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
    EXPECT_EQ(fighter->getCurrentAction(), nullptr);  // nor "holding"
}

// An upward speed given from outside turns a standing fighter into a jumping one on its next step.
// The speed must stay at 250: adding a jump power of its own would throw away the push. Zero
// vertical speed is what the fighter takes as having landed.
TEST_F(CharacterTest, PushedUpWhileStandingItJumpsKeepingItsSpeedAndLandsStanding) {
    Character* fighter = makeFighter();
    fighter->setCurrentSpeed({0, 250});
    play(0.01f);
    EXPECT_EQ(fighter->getStatus(), STATUS_JUMPING);
    EXPECT_EQ(fighter->getCurrentSpeed(), ink::Point(0, 250));
    EXPECT_EQ(fighter->getCurrentAction()->name, "jump");
    EXPECT_GT(fighter->getNumberOfRunningActions(), 0u);
    fighter->setCurrentSpeed({0, 0});  // the physics pass landed it
    play(0.01f);
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
}

// The walk speed is added along the facing when a jump starts: -200 to the left for the first
// fighter, and 10 + 200 = 210 to the right for the second. The upward power aims at 0.7 of the
// body height.
TEST_F(CharacterTest, AJumpFromWalkingCarriesTheWalkAndAFallShowsTheLastJumpFrame) {
    Character* fighter = makeFighter();
    fighter->changeDirection(DIRECTION_LEFT);
    fighter->move(DIRECTION_LEFT, true);
    fighter->jump();
    EXPECT_EQ(fighter->getStatus(), STATUS_JUMPING);
    EXPECT_EQ(fighter->getCurrentSpeed(), ink::Point(-200, fighter->calculateJumpPower(0.7f * kBodyHeight)));

    Character* faller = makeFighter();
    faller->move(DIRECTION_RIGHT, true);
    // With a downward speed already present, jump is a fall: -300 is kept instead of being
    // replaced by the jump power, and a still frame is shown, so no action is running.
    faller->setCurrentSpeed({10, -300});
    faller->jump();
    EXPECT_EQ(faller->getCurrentSpeed(), ink::Point(210, -300));
    EXPECT_EQ(faller->getDisplayFrame(), ink::SpriteFrameCache::shared().spriteFrameByName("fighter3.png"));
    EXPECT_EQ(faller->getNumberOfRunningActions(), 0u);
}

// For a lying character backToDefaultState works in two stages. The first call clears the hit
// count and starts the get-up movement but keeps the damage value; once that movement has ended,
// the character stands and the damage is cleared.
TEST_F(CharacterTest, ALyingCharacterGetsUpInsteadOfStanding) {
    Character* fighter = makeFighter();
    fighter->setStatus(STATUS_HURT);
    fighter->setIsLying(true);
    fighter->setContinousHitCount(3);
    fighter->setDamage(12);
    fighter->backToDefaultState();
    EXPECT_EQ(fighter->getContinousHitCount(), 0);
    EXPECT_EQ(fighter->getStatus(), STATUS_GETTING_UP);
    EXPECT_FALSE(fighter->isLying());
    EXPECT_EQ(fighter->getDamage(), 12);  // nothing else was reset
    EXPECT_EQ(fighter->getCurrentAction()->name, "situp");
    play(0.25f);  // the get-up movement ends
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
    EXPECT_EQ(fighter->getDamage(), 0);
}

// A pending knock-down waits for the vertical speed to reach zero, so the fighter does not lie
// down in mid-air. Landing turns the pending flag into the lying one and clears the hit count,
// while the status remains hurt until the get-up movement starts.
TEST_F(CharacterTest, KnockedDownItLiesForItsDownTimeThenGetsUp) {
    Character* fighter = makeFighter();
    fighter->setStatus(STATUS_HURT);
    fighter->setPendingDown(true);
    fighter->setContinousHitCount(2);
    fighter->setCurrentSpeed({0, -100});
    play(0.1f);
    EXPECT_TRUE(fighter->isPendingDown());  // still in the air
    fighter->setCurrentSpeed({0, 0});
    play(0.01f);
    EXPECT_TRUE(fighter->isLying());
    EXPECT_FALSE(fighter->isPendingDown());
    EXPECT_EQ(fighter->getContinousHitCount(), 0);
    EXPECT_EQ(fighter->getCurrentAction()->name, "down");
    play(1.05f);  // the down movement (0.1 s), then the down time...
    EXPECT_EQ(fighter->getStatus(), STATUS_HURT);
    // This brings the time since the landing step to 1.11 s. The change to getting up falls
    // between 1.05 s and here, which pins the down movement and the down time together to a narrow
    // range.
    play(0.06f);
    EXPECT_EQ(fighter->getStatus(), STATUS_GETTING_UP);
    play(0.3f);
    EXPECT_EQ(fighter->getStatus(), STATUS_STANDING);
}

// With no hit points left, the landing leads to removal instead of getting up. The status becomes
// dead only at the end, so until then the body is still on the stage and not yet counted as dead.
TEST_F(CharacterTest, DeadInTheAirItLiesDownOnLandingBlinksAndIsRemoved) {
    auto* stage = ink::Node::create();
    Character* fighter = makeFighter();
    stage->addChild(fighter);
    fighter->setHP(0);
    fighter->setStatus(STATUS_HURT);
    fighter->setPendingDown(true);
    fighter->setCurrentSpeed({-50, 120});
    play(0.5f);
    EXPECT_EQ(fighter->getParent(), stage);
    // From here the 0.1 s down movement and 1.5 s of blinking make 1.6 s: the fighter is still
    // there after 1.5 s and gone after 1.7 s.
    fighter->setCurrentSpeed({0, 0});
    play(1.5f);
    EXPECT_EQ(fighter->getParent(), stage);  // the down movement, then 1.5 s of blinking
    EXPECT_NE(fighter->getStatus(), STATUS_DEAD);
    play(0.2f);
    EXPECT_EQ(fighter->getParent(), nullptr);
    EXPECT_EQ(fighter->getStatus(), STATUS_DEAD);
}

// The window is counted from the end of an action, not from the press. The punch here lasts 0.6 s,
// three times the window, so without a new reference time at its end no follow-up could ever be in
// time. A pause of 0.1 s then reaches the child node, and 0.3 s starts over at the root.
TEST_F(CharacterTest, CombosContinueWithinTheWindowFromTheEndOfTheLastAction) {
    const struct {
        float pause;
        const char* movement;
    } cases[] = {{0.1f, "uppercut"}, {0.3f, "punch1"}};
    for (const auto& c : cases) {
        Character* fighter = makeFighter();
        ASSERT_NE(fighter->findComboAndAction(COMMAND_PUNCH, fighter->calculateComboTimeDiff()), nullptr);
        fighter->setStatus(STATUS_ATTACKING);
        play(0.6f);
        fighter->backToDefaultState();  // the end of the punch
        play(c.pause);
        ComboDefinition* node = fighter->findComboAndAction(COMMAND_PUNCH, fighter->calculateComboTimeDiff());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(fighter->getCurrentAction()->name, c.movement) << c.pause;
    }
}

// A null result does not mean that nothing happened: the combo manager has already moved on to the
// node it matched, and only the fighter's action is unchanged. The time of 1.0 s lies past the
// window, so the search begins at the root.
TEST_F(CharacterTest, AComboNodeWithoutItsMovementLeavesTheCurrentAction) {
    Character* fighter = makeFighter();
    fighter->getComboManager()->loadComboDefinitionFromString(
        "<items><item command=\"k\"><actions><action name=\"nowhere\"/></actions></item></items>");
    EXPECT_EQ(fighter->findComboAndAction(COMMAND_KICK, 1.0f), nullptr);
    EXPECT_EQ(fighter->getCurrentAction()->name, "standing");
    EXPECT_EQ(fighter->getComboManager()->getCurrent()->getActionName(), "nowhere");
    // The fighter's preview flag is handed to the node it finds. The reset puts the search back at
    // the root, so the same kick node is matched again.
    fighter->setPreview(true);
    fighter->getComboManager()->reset();
    fighter->findComboAndAction(COMMAND_KICK, 1.0f);
    EXPECT_TRUE(fighter->getComboManager()->getCurrent()->isPreview());
}

// Checks how a frame's padding and boxes are turned into stage coordinates, first facing right and
// then mirrored.
TEST_F(CharacterTest, TheDrawnPositionAndBoundsFollowTheFrameOnScreen) {
    Character* fighter = makeFighter();
    fighter->setObjPosition({100, 50});
    EXPECT_EQ(fighter->getPosition(), ink::Point(100, 50));
    EXPECT_EQ(fighter->getCollisionBound(), fighter->getBoundingBox());  // no frame shown yet

    play(0.15f);  // "standing" frame 1: padding {5,-3}, box {{1,2},{3,4}}
    // The padding is subtracted from the logical position: (100 - 5, 50 + 3) gives (95, 53).
    fighter->setObjPosition({100, 50});
    EXPECT_EQ(fighter->getPosition(), ink::Point(95, 53));
    const ink::Rect box = fighter->getBoundingBox();
    EXPECT_EQ(fighter->getCollisionBound(), ink::Rect(box.origin.x + 1, box.origin.y + 2, 3, 4));
    EXPECT_EQ(fighter->getAttackBound(), ink::Rect(box.origin.x + 6, box.origin.y, 10, 8));

    fighter->changeDirection(DIRECTION_LEFT);
    // The turn moved the logical position by a body width, so it is set again to make the numbers
    // comparable with those above.
    fighter->setObjPosition({100, 50});
    EXPECT_EQ(fighter->getPosition(), ink::Point(105, 53));  // the offset mirrors too
    const ink::Rect mirrored = fighter->getBoundingBox();
    // Facing left, boxes are measured from the right edge. The box from 1 to 4 starts at the right
    // edge minus 4, and the one from 6 to 16 starts at the right edge minus 16; heights are not
    // mirrored.
    EXPECT_EQ(fighter->getCollisionBound(), ink::Rect(mirrored.getMaxX() - 4, mirrored.origin.y + 2, 3, 4));
    EXPECT_EQ(fighter->convertBoundingBox(ink::Rect(6, 0, 10, 8)), ink::Rect(mirrored.getMaxX() - 16, mirrored.origin.y, 10, 8));
}

// Leaving an attack must reset the attack's displayed frame index to -1, so that no frame of the
// finished attack is still taken as the one on screen. The same call restarts the combo window.
TEST_F(CharacterTest, AnAttackThatEndsForgetsItsFrameAndTheStandShowsTheReferenceFrame) {
    Character* fighter = makeFighter();
    fighter->findComboAndAction(COMMAND_PUNCH, 1.0f);
    ActionDefinition* punch = fighter->getCurrentAction();
    fighter->setStatus(STATUS_ATTACKING);
    fighter->runAction(fighter->addMovementForCurrentAction());
    play(0.35f);
    EXPECT_EQ(punch->animation->getDisplayedFrameIndex(), 3);
    // With the stand also marked as showing no frame, the fighter has to fall back to its default
    // sprite frame.
    fighter->getActionDefinition("standing")->animation->setDisplayedFrameIndex(-1);
    fighter->backToDefaultState();
    EXPECT_EQ(punch->animation->getDisplayedFrameIndex(), -1);
    EXPECT_EQ(fighter->getDisplayFrame(), fighter->getDefaultSpriteFrame());
    EXPECT_FLOAT_EQ(fighter->getComboReferenceTime(), fighter->getElapsedTime());
}

// The table pairs each key with the getter that must show the change, and each key gets its own
// value, from 11 to 16, so that a value stored under the wrong stat is noticed.
TEST_F(CharacterTest, StatsAreSetByName) {
    Character* fighter = makeFighter();
    const struct {
        const char* key;
        int (Character::*read)() const;
    } stats[] = {{"hp", &Character::getHP},           {"power", &Character::getPower},
                 {"defense", &Character::getDefense}, {"rage", &Character::getRage},
                 {"special", &Character::getSpecial}, {"critical", &Character::getCritical}};
    int value = 11;
    for (const auto& stat : stats) {
        fighter->setValueForKey(value, stat.key);
        EXPECT_EQ((fighter->*stat.read)(), value) << stat.key;
        ++value;
    }
    EXPECT_EQ(fighter->getMaxHp(), 100);  // "hp" is not the maximum
    // Unknown keys are ignored, and keys are case-sensitive: "HP" changes neither the maximum nor
    // the current hit points, which still hold the 11 from the first step.
    fighter->setValueForKey(99, "maxHp");
    fighter->setValueForKey(99, "HP");
    EXPECT_EQ(fighter->getMaxHp(), 100);
    EXPECT_EQ(fighter->getHP(), 11);
}

// An effect is either applied or not, with no count kept: added twice, it is gone after one
// removal. Removing it once more must simply do nothing.
TEST_F(CharacterTest, AppliedEffectsDoNotStack) {
    Character* fighter = makeFighter();
    fighter->addAppliedEffect("burning");
    fighter->addAppliedEffect("burning");
    EXPECT_TRUE(fighter->isApplied("burning"));
    fighter->removeAppliedEffect("burning");
    EXPECT_FALSE(fighter->isApplied("burning"));
    fighter->removeAppliedEffect("burning");
}

}  // namespace
