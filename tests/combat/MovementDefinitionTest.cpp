/*
 * Checks how a movement file becomes a character's own set of action definitions, and how those
 * move the character once played. The first tests compare the parsed values with the fixture file.
 * The next ones cover the repository, which keeps the parsed movements under the file's path and
 * from which later characters get separate copies. The last ones drive body moves by the clock and
 * compare positions with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>

#include "combat/FighterFixture.h"
#include "combat/GameObjectMoveBy.h"
#include "engine/actions/CompositeActions.h"

namespace {

using MovementDefinitionTest = FighterFixture;

TEST_F(MovementDefinitionTest, ReadsFramesBoxesOffsetsAndWindows) {
    Character* fighter = makeFighter();
    ActionDefinition* standing = fighter->getActionDefinition("standing");
    ASSERT_NE(standing, nullptr);
    EXPECT_FLOAT_EQ(standing->frameDelay, 0.1f);
    // The two frames show both sides of the parser: frame 0 gives no boxes and falls back to the
    // whole frame, while frame 1 has its own values.
    ASSERT_EQ(standing->boxes.size(), 2u);
    EXPECT_EQ(standing->boxes[0], ink::Rect(0, 0, kBodyWidth, kBodyHeight));  // default: the whole frame
    EXPECT_EQ(standing->attackBounds[0], ink::Rect(0, 0, kBodyWidth, kBodyHeight));
    EXPECT_EQ(standing->offsets[0], ink::Point());
    EXPECT_EQ(standing->boxes[1], ink::Rect(1, 2, 3, 4));
    EXPECT_EQ(standing->attackBounds[1], ink::Rect(6, 0, 10, 8));
    EXPECT_EQ(standing->offsets[1], ink::Point(-5, 3));  // "padding" {5,-3}, negated
    EXPECT_TRUE(standing->attacks.empty());

    ActionDefinition* punch = fighter->getActionDefinition("punch1");
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(punch->move, ink::Point(120, 0));
    EXPECT_EQ(punch->startFrame, 2);
    EXPECT_FLOAT_EQ(punch->easeInRate, 0.3f);
    EXPECT_TRUE(punch->animation->getRestoreOriginalFrame());
    // A picture missing from the cache keeps its place, so the windows still count right.
    ASSERT_EQ(punch->animation->getFrames().size(), 6u);
    EXPECT_EQ(punch->animation->getFrames()[4], nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("no sprite frame \"ghost.png\""));
    ASSERT_EQ(punch->attacks.size(), 2u);
    // This window covers frames 2, 3 and 4, and frame 4 is the missing picture. If the empty entry
    // were dropped, the window would reach on to the frame after it.
    const AttackDefinition& first = *punch->attacks[0];
    EXPECT_EQ(first.startFrame, 2);
    EXPECT_EQ(first.frameCount, 3);
    EXPECT_EQ(first.point, ATTACK_POINT_OTHER);
    EXPECT_EQ(first.damage, 20);
    EXPECT_EQ(first.knockBack, ink::Point(3, 0.5f));
    EXPECT_EQ(first.sound, "sound/hit.wav");
    EXPECT_EQ(first.jump, 0);
    EXPECT_EQ(punch->attacks[1]->point, ATTACK_POINT_TOP);
    EXPECT_FLOAT_EQ(punch->attacks[1]->jump, 0.5f);
    EXPECT_TRUE(punch->attacks[1]->sound.empty());

    EXPECT_FLOAT_EQ(fighter->getActionDefinition("uppercut")->easeInRate, 0.6f);
    EXPECT_EQ(fighter->getActionDefinition("uppercut")->startFrame, 0);
    // The nameless movement is left out, with a line that says where.
    EXPECT_EQ(fighter->getActions().size(), 8u);
    EXPECT_TRUE(ink::LogBuffer::contains("a movement without \"action\" \"name\""));
}

TEST_F(MovementDefinitionTest, OnlyAnExactYesRepeatsForever) {
    Character* fighter = makeFighter();
    EXPECT_NE(dynamic_cast<ink::RepeatForever*>(fighter->getActionDefinition("standing")->runnableAction.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ink::RepeatForever*>(fighter->getActionDefinition("walking")->runnableAction.get()), nullptr);
    fighter->move(DIRECTION_RIGHT, true);
    play(1.0f);  // "walking" played once and stopped on its last frame
    EXPECT_EQ(fighter->getCurrentAction()->animation->getDisplayedFrameIndex(), 1);
    // Nothing runs any more, as "walking" is not wrapped in a RepeatForever and had ended well
    // within the second.
    EXPECT_EQ(fighter->getNumberOfRunningActions(), 0u);
}

TEST_F(MovementDefinitionTest, AThousandCharactersOfAClassReadTheirFileOnce) {
    // Works on a copy in the temporary directory, because the test overwrites the file later and
    // the fixture itself must stay as it is.
    const std::string path = (std::filesystem::temp_directory_path() / "thousandMovements.xml").string();
    std::filesystem::copy_file(fixturePath("fighterMovements.xml"), path, std::filesystem::copy_options::overwrite_existing);
    Character* first = makeFighter(path);
    ASSERT_EQ(first->getActions().size(), 8u);
    // From here on the file is unreadable: whoever reads it again gets nothing.
    std::ofstream(path) << "<movements><movement>";
    // Clears what the first character logged, so the check after the loop speaks only for the 999
    // that follow.
    ink::LogBuffer::clear();
    for (int i = 0; i < 999; ++i) {
        auto* fighter = ink::createAutoreleased<Character>();
        fighter->makeActionWithXMLFile(path);
        ASSERT_EQ(fighter->getActions().size(), 8u);
        // Each gets movements of its own, never the cached ones or another's.
        EXPECT_NE(fighter->getActionDefinition("punch1"), first->getActionDefinition("punch1"));
        EXPECT_NE(fighter->getActionDefinition("punch1"),
                  ActionsRepository::sharedInstance()->objectForKey(path)->at("punch1").get());
        // These characters are never retained, so each drain frees them, including the current
        // one, whose checks are done by then. The first fighter survives because makeFighter
        // retained it.
        if (i % 100 == 0) ink::AutoreleasePool::shared().drain();
    }
    EXPECT_FALSE(ink::LogBuffer::contains("Error occurred while attempting to open XML file"));

    // After a reset the next character reads the file again (and now fails, caching nothing).
    ActionsRepository::sharedInstance()->reset();
    auto* late = ink::createAutoreleased<Character>();
    late->makeActionWithXMLFile(path);
    EXPECT_TRUE(late->getActions().empty());
    EXPECT_TRUE(ink::LogBuffer::contains("Error occurred while attempting to open XML file"));
    EXPECT_FALSE(ActionsRepository::sharedInstance()->hasKey(path));
    std::filesystem::remove(path);
}

TEST_F(MovementDefinitionTest, ACopiedMovementPlaysItsOwnAnimation) {
    Character* first = makeFighter();
    Character* second = makeFighter();  // from the cache
    ActionDefinition* mine = second->getActionDefinition("standing");
    ActionDefinition* theirs = first->getActionDefinition("standing");
    EXPECT_NE(mine->animation.get(), theirs->animation.get());
    EXPECT_NE(mine->runnableAction.get(), theirs->runnableAction.get());
    // The copy goes as deep as the animation, the action and the boxes, while the sprite frames
    // themselves are shared between characters.
    EXPECT_EQ(mine->animation->getFrames()[1].get(), theirs->animation->getFrames()[1].get());
    EXPECT_NE(mine->boxes.data(), theirs->boxes.data());

    // With a delay of 0.1 s a frame, 0.15 s lies in the middle of the second frame, index 1.
    play(0.15f);  // both on frame 1 of "standing"
    EXPECT_EQ(second->getCurrentAction()->animation->getDisplayedFrameIndex(), 1);
    EXPECT_EQ(second->getCollisionBound(), second->convertBoundingBox(ink::Rect(1, 2, 3, 4)));
    // The first one turns back to frame 0; the second's record does not follow it.
    first->backToDefaultState();
    // The status is moved off standing between the two calls, so the second one has a state to
    // come back from and starts "standing" afresh. At 0.16 s the other fighter is still on frame
    // 1.
    first->setStatus(STATUS_WALKING);
    first->backToDefaultState();
    play(0.01f);
    EXPECT_EQ(first->getCurrentAction()->animation->getDisplayedFrameIndex(), 0);
    EXPECT_EQ(second->getCurrentAction()->animation->getDisplayedFrameIndex(), 1);
}

TEST_F(MovementDefinitionTest, AFileThatDoesNotParseLeavesNoMovementsAndCachesNothing) {
    const std::string path = (std::filesystem::temp_directory_path() / "brokenMovements.xml").string();
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {{"<movements><movement>", "Error occurred while attempting to open XML file"},
                 {"", "Error occurred while attempting to open XML file"},
                 {"<?xml version=\"1.0\"?><!-- none -->", "brokenMovements.xml: no root element"}};
    for (const auto& [text, logged] : cases) {
        std::ofstream(path) << text;
        // Cleared for each case, so a message left by the case before cannot satisfy the check.
        ink::LogBuffer::clear();
        auto* fighter = ink::createAutoreleased<Character>();
        fighter->makeActionWithXMLFile(path);
        EXPECT_TRUE(fighter->getActions().empty()) << text;
        EXPECT_TRUE(ink::LogBuffer::contains(logged)) << text;
        EXPECT_FALSE(ActionsRepository::sharedInstance()->hasKey(path));
        // Without movements the state machine still runs.
        fighter->onEnter();
        fighter->backToDefaultState();
        fighter->move(DIRECTION_LEFT, true);
        fighter->jump();
        fighter->step(0.1f);
        fighter->situp();
        fighter->onExit();
    }
    std::filesystem::remove(path);
}

TEST_F(MovementDefinitionTest, ABodyMoveWaitsForItsStartFrameThenCarriesTheBody) {
    for (const bool left : {false, true}) {
        Character* fighter = makeFighter();
        if (left) fighter->changeDirection(DIRECTION_LEFT);
        const float startX = fighter->getObjPosition().x;
        const float sign = left ? -1.0f : 1.0f;
        // Makes "punch1" the current action, which addMovementForCurrentAction builds on below.
        // The actions already running are then stopped, so that "standing" does not play alongside
        // the punch.
        ASSERT_NE(fighter->findComboAndAction(COMMAND_PUNCH, 1.0f), nullptr);
        fighter->stopAllActions();
        fighter->setStatus(STATUS_ATTACKING);
        fighter->runAction(fighter->addMovementForCurrentAction());
        play(0.19f);  // startFrame 2 x 0.1 s
        EXPECT_NEAR(fighter->getObjPosition().x, startX, 0.01f);
        // The clock is now at 0.40 s, which is 0.2 s into a move that covers the last four of six
        // frames. Easing in with rate 0.3 gives 120 x 0.5^0.3, about 97.5, and not the 60 of an
        // even move.
        play(0.21f);  // half of the 0.4 s move, eased in with rate 0.3
        EXPECT_NEAR((fighter->getObjPosition().x - startX) * sign, 120 * std::pow(0.5f, 0.3f), 1.0f);
        // At 0.65 s the move, which ends at 0.6 s, is complete, and the whole 120 has been covered
        // in the direction faced.
        play(0.25f);
        EXPECT_NEAR(fighter->getObjPosition().x, startX + sign * 120, 0.01f);
    }
}

TEST_F(MovementDefinitionTest, AJumpingMoveLaunchesTheBodyAtOnce) {
    Character* fighter = makeFighter();
    fighter->changeDirection(DIRECTION_LEFT);
    fighter->findComboAndAction(COMMAND_PUNCH, 1.0f);
    // A second punch 0.1 s after the first carries the combination on to "uppercut".
    fighter->findComboAndAction(COMMAND_PUNCH, 0.1f);
    ASSERT_EQ(fighter->getCurrentAction()->name, "uppercut");
    // Building the action already sets the speed, before anything is run. The x part is negative
    // because the fighter faces left, and the height of the jump is given as 80.
    ink::FiniteTimeAction* played = fighter->addMovementForCurrentAction();
    EXPECT_EQ(fighter->getCurrentSpeed(), ink::Point(-150, fighter->calculateJumpPower(kBodyHeight)));
    EXPECT_NE(dynamic_cast<ink::Spawn*>(played), nullptr);
    // Once airborne a movement plays without its body move.
    EXPECT_EQ(fighter->addMovementForCurrentAction(), fighter->getCurrentAction()->runnableAction.get());
}

TEST_F(MovementDefinitionTest, GameObjectMoveByAddsUpWithOtherMoves) {
    Character* fighter = makeFighter();
    fighter->stopAllActions();
    fighter->runAction(GameObjectMoveBy::create(0.5f, {100, 0}));
    // Reversed, so it takes 40 off y while the other move is still adding to x.
    fighter->runAction(GameObjectMoveBy::create(0.25f, {0, 40})->reverse());
    play(0.1f);
    fighter->setObjPosition(fighter->getObjPosition() + ink::Point(5, 0));  // the physics pass
    play(0.5f);
    // From the start at (100, 50), x gets 100 from the move and 5 from the shift in between, and y
    // loses 40. A move that wrote positions counted from its own start would wipe out those 5.
    EXPECT_NEAR(fighter->getObjPosition().x, 205, 0.01f);
    EXPECT_NEAR(fighter->getObjPosition().y, 10, 0.01f);
}

}  // namespace
