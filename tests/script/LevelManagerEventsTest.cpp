// The event tree on a fixed clock: conditions, firing, durations, children and the two-step
// change of the enemy sheet.
#include <gtest/gtest.h>

#include "combat/ActionsRepository.h"
#include "engine/core/Log.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"

namespace {

// The helpers put event XML together as text. What is passed in is pasted unchanged, so
// attributes, conditions and children must be well-formed, with inner quotes as XML wants them.
class LevelManagerEventsTest : public ScriptFixture {
protected:
    // An event calling gogogo each time it fires.
    static std::string calling(const std::string& attributes, const std::string& conditions = "",
                               const std::string& children = "") {
        // Empty arguments leave empty elements behind, which count as no conditions and no
        // children.
        return "<event " + attributes + "><conditions>" + conditions + "</conditions>" +
               R"(<actions><action type="behavior" selector="gogogo"/></actions><events>)" + children +
               "</events></event>";
    }
    static std::string condition(const std::string& type, const std::string& value) {
        return R"(<condition type=")" + type + R"(" value=")" + value + R"("/>)";
    }
};

TEST_F(LevelManagerEventsTest, AnEventWithoutConditionsFiresOnceOnTheFirstStep) {
    // Two events, one with no condition and one whose condition is met at once, so the first step
    // has to give two calls.
    ASSERT_NE(loadEvents(calling("") + calling("", condition("time", "0"))), nullptr);

    runner_->step(kFrame);
    EXPECT_EQ(callsOf("gogogo"), 2u) << "a time of 0 holds on the first step";
    // A second more of steps must add nothing: without a duration an event is finished after one
    // firing.
    run(1.0f);
    EXPECT_EQ(callsOf("gogogo"), 2u);
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, AFirstFrameOfNoTimeStillFiresAnEventOnlyOnce) {
    ASSERT_NE(loadEvents(calling("")), nullptr);

    // The clock still reads 0 after this step, so the time of the first firing cannot double as a
    // sign that the event has not fired yet.
    runner_->step(0);
    run(0.5f);
    EXPECT_EQ(callsOf("gogogo"), 1u);
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, ADurationRepeatsFiringAtTheLastCreationPaceThenFreesItsChildren) {
    ASSERT_NE(loadEvents(calling(R"(duration="2.5")", condition("lastCreation", "0.5"),
                                 R"(<event><actions><action type="behavior" selector="hideGoSign"/></actions></event>)")),
              nullptr);

    // lastCreation counts from the stage's start before the first firing: 0.5 s.
    run(0.5f - kFrame);
    // One frame short of the half second, so nothing may have fired.
    EXPECT_EQ(callsOf("gogogo"), 0u);
    runner_->step(kFrame);
    EXPECT_EQ(callsOf("gogogo"), 1u);
    // Then every half second until 2.5 s after that first firing.
    run(2.5f);
    // The firings come at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0 s: one to start with and five more in
    // the 2.5 s of the duration, its last moment included.
    EXPECT_EQ(callsOf("gogogo"), 6u);
    EXPECT_EQ(callsOf("hideGoSign"), 0u) << "a child that has just finished waits for the next step";
    runner_->step(kFrame);
    EXPECT_EQ(callsOf("hideGoSign"), 1u);
    run(3.0f);
    // The duration is over, so the parent stays at six although its pace condition would hold
    // again.
    EXPECT_EQ(callsOf("gogogo"), 6u);
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, AChildsTimeCountsFromItsParentsFinish) {
    // Parent and child both wait for a time of 1. Counted from the stage's start, the child's
    // second would be up as soon as the parent finished.
    ASSERT_NE(loadEvents(calling("", condition("time", "1"),
                                 R"(<event><conditions><condition type="time" value="1"/></conditions>)"
                                 R"(<actions><action type="behavior" selector="hideGoSign"/></actions></event>)")),
              nullptr);

    run(1.0f);
    EXPECT_EQ(callsOf("gogogo"), 1u);
    // Stops two frames short of 2 s, the parent's finish at 1 s plus the child's own second. The
    // next two frames take it over the line.
    run(1.0f - 2 * kFrame);
    EXPECT_EQ(callsOf("hideGoSign"), 0u);
    run(2 * kFrame);
    EXPECT_EQ(callsOf("hideGoSign"), 1u);
}

TEST_F(LevelManagerEventsTest, ConditionsReadTheStage) {
    // Endless events fire on each step on which their conditions hold, so the number of new calls
    // tells how many of the four conditions held.
    ASSERT_NE(loadEvents(calling(R"(duration="-1")", condition("enemyCount", "0")) +
                         calling(R"(duration="-1")", condition("heroPosition", "800")) +
                         calling(R"(duration="-1")", condition("enemyType", "images/enemiesTypeB")) +
                         calling(R"(duration="-1")", condition("weather", "rain"))),
              nullptr);

    stage_.enemies.emplace_back(GameObject::create());
    runner_->step(kFrame);
    // A condition type the reader does not know counts as met, so a misspelt one does not block
    // its event. The other three fail here, with an enemy on the stage.
    EXPECT_EQ(callsOf("gogogo"), 1u) << "only the unknown condition holds";

    stage_.enemies.clear();
    // Exactly the value in the condition: reaching 800 is enough, the hero need not pass it.
    runner_->getHero()->setPosition(800, 0);
    runner_->step(kFrame);
    // Three new calls on top of the first: enemyCount, heroPosition and the unknown type. The
    // enemy sheet is still another one, so enemyType holds back.
    EXPECT_EQ(callsOf("gogogo"), 4u) << "no enemy left and the hero far enough";
}

TEST_F(LevelManagerEventsTest, AnEndlessEventKeepsTheScriptGoingAndCountsSurvivalWaves) {
    ASSERT_NE(loadEvents(R"(<event duration="-1"><conditions><condition type="lastCreation" value="1"/></conditions>)"
                         R"(<actions><action type="createRandom"/></actions></event>)"),
              nullptr);

    // With a pace of one second the event fires at 1, 2 and 3 s, which gives three waves of one
    // enemy each.
    run(3.5f);
    // A duration of -1 has no end, so there is more to come however long the script runs.
    EXPECT_TRUE(runner_->hasMoreEvents());
    EXPECT_EQ(runner_->getWaveCount(), 3);
    EXPECT_EQ(stage_.enemies.size(), 3u);
}

TEST_F(LevelManagerEventsTest, TheFixtureStagePlaysInOrder) {
    ASSERT_NE(load(STICKBRAWL_TEST_DATA_DIR "/script/stage.xml"), nullptr);
    Stickman* hero = runner_->getHero();
    hero->setObjPosition({150, 0});

    runner_->step(kFrame);
    EXPECT_EQ(stage_.calls, std::vector<std::string>{"gogogo"});
    EXPECT_EQ(stage_.enemies.size(), 2u);
    EXPECT_EQ(stage_.objects.size(), 4u) << "the hero, two enemies and the crate";

    // The child fires 1 s after its parent finished, then every 0.5 s for 2.5 s.
    run(3.5f + 2 * kFrame);
    // Six firings again: one at the start of the child's 2.5 s and one per half second after it.
    // The two extra frames leave room for the steps on which events change over.
    EXPECT_EQ(runner_->getBatchNodeWithKey("fgObject")->getChildrenCount(), 6u);
    // Finished events leave the tree, so just the finale is left under the root.
    EXPECT_EQ(runner_->getRootEvent()->children.size(), 1u);

    // The finale waits for the stage to be clear and the hero far enough.
    stage_.enemies.clear();
    hero->setPosition(900, 0);
    // Kept for comparison: the reload must put a new batch node in its place.
    ink::Node* oldEnemyBatch = runner_->getBatchNodeWithKey("enemy");
    runner_->step(kFrame);
    EXPECT_EQ(stage_.calls.back(), "showLoadingPanel");
    EXPECT_EQ(runner_->getEnemiesType(), "images/enemiesTypeA") << "the reload waits for the next step";
    EXPECT_FLOAT_EQ(stage_.background->getMaxSizeX(), 1200);

    runner_->step(kFrame);
    EXPECT_EQ(stage_.calls.back(), "hideLoadingPanel");
    EXPECT_EQ(runner_->getEnemiesType(), "images/enemiesTypeB");
    EXPECT_NE(runner_->getBatchNodeWithKey("enemy"), oldEnemyBatch);
    EXPECT_EQ(runner_->getBatchNodeWithKey("enemy")->getParent(), stage_.layer.get());
    EXPECT_FLOAT_EQ(stage_.background->getMinSizeX(), 100);
    // The crowd's size is drawn at random, so a range is checked. The list was cleared before the
    // finale, so enemies from earlier events are not in the count.
    const std::size_t random = stage_.enemies.size();
    EXPECT_GE(random, 3u);
    EXPECT_LE(random, 6u);
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, TheSheetChangeTakesTwoStepsAndRerunsTheActionsAheadOfIt) {
    // The sheet change sits between two calls, so the order of the calls shows which actions ran
    // on which step.
    ASSERT_NE(loadEvents(R"(<event><actions><action type="behavior" selector="gogogo"/>)"
                         R"(<action type="changeEnemyType" sheet="images/enemiesTypeB"/>)"
                         R"(<action type="behavior" selector="hideGoSign"/></actions></event>)"),
              nullptr);
    ink::Node* oldBatch = runner_->getBatchNodeWithKey("enemy");
    // Puts an entry in the repository so that its removal by the reload can be seen below.
    ActionsRepository::sharedInstance()->setObject({}, "enemyMovements.xml");

    runner_->step(kFrame);
    // The first step stops at the sheet change: the panel is up, the old batch is still in place,
    // and the action after the change has not run.
    EXPECT_EQ(stage_.calls, (std::vector<std::string>{"gogogo", "showLoadingPanel"}));
    EXPECT_EQ(oldBatch->getParent(), stage_.layer.get());
    EXPECT_TRUE(runner_->hasMoreEvents());

    runner_->step(kFrame);
    // The event fires again from its first action, so gogogo is called twice. By then the sheet is
    // the new one and the list runs through to hideGoSign. Actions placed ahead of a sheet change
    // must bear being repeated.
    EXPECT_EQ(stage_.calls,
              (std::vector<std::string>{"gogogo", "showLoadingPanel", "gogogo", "hideLoadingPanel", "hideGoSign"}));
    EXPECT_EQ(oldBatch->getParent(), nullptr);
    EXPECT_FALSE(ActionsRepository::sharedInstance()->hasKey("enemyMovements.xml"));
    EXPECT_TRUE(ink::SpriteFrameCache::shared().hasSpriteFrame("guy.png"));
    EXPECT_FALSE(runner_->hasMoreEvents());
}

// The hero crossed the line, and stepped back over it before the event could fire again.
TEST_F(LevelManagerEventsTest, ASheetChangeWhoseEventDoesNotFireAgainStillFinishesOnTheNextStep) {
    ASSERT_NE(loadEvents(R"(<event><conditions><condition type="heroPosition" value="500"/></conditions><actions>)"
                         R"(<action type="changeEnemyType" sheet="images/enemiesTypeB"/>)"
                         R"(<action type="behavior" selector="hideGoSign"/></actions></event>)"),
              nullptr);
    Stickman* hero = runner_->getHero();
    hero->setPosition(510, 0);
    runner_->step(kFrame);
    EXPECT_EQ(stage_.calls, std::vector<std::string>{"showLoadingPanel"});

    hero->setPosition(495, 0);
    // At 495 the condition no longer holds and the event stays quiet. The reload begun on the step
    // before is carried out all the same, as it does not depend on the event firing.
    runner_->step(kFrame);
    EXPECT_EQ(stage_.calls, (std::vector<std::string>{"showLoadingPanel", "hideLoadingPanel"}))
        << "the panel must not stay over the controls";
    EXPECT_EQ(runner_->getEnemiesType(), "images/enemiesTypeB");
    EXPECT_TRUE(runner_->hasMoreEvents()) << "the rest of the event still waits for the hero";

    // Over the line again: the sheet is the new one already, the event goes on from there.
    hero->setPosition(510, 0);
    runner_->step(kFrame);
    // No second pair of panel calls: the sheet asked for is already in use, so the change is
    // passed over and the next action runs.
    EXPECT_EQ(stage_.calls, (std::vector<std::string>{"showLoadingPanel", "hideLoadingPanel", "hideGoSign"}));
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, ASheetChangeToTheCurrentSheetDoesNothing) {
    ASSERT_NE(loadEvents(R"(<event><actions><action type="changeEnemyType" sheet="images/enemiesTypeA"/>)"
                         R"(</actions></event>)"),
              nullptr);
    ink::Node* batch = runner_->getBatchNodeWithKey("enemy");

    runner_->step(kFrame);
    EXPECT_TRUE(stage_.calls.empty());
    // The same node as before, so the sheet was not reloaded, and the event finished within a
    // single step.
    EXPECT_EQ(runner_->getBatchNodeWithKey("enemy"), batch);
    EXPECT_FALSE(runner_->hasMoreEvents());
}

TEST_F(LevelManagerEventsTest, BehaviorCallsTheStageRepeatTimesAndNeverAnObject) {
    // Four actions: make an object with tag 12, call the stage twice, then aim the same call at
    // tag 12 and at tag 99, which no object has.
    ASSERT_NE(loadEvents(R"(<event><actions><action type="createEach" className="Prop" tag="12" foreground="YES"/>)"
                         R"(<action type="behavior" selector="bossIntro" repeat="2"/>)"
                         R"(<action type="behavior" selector="bossIntro" target="12"/>)"
                         R"(<action type="behavior" selector="bossIntro" target="99"/></actions></event>)"),
              nullptr);

    runner_->step(kFrame);
    // Just the two untargeted calls arrive. A call with a target is not passed on to the stage,
    // whether the object exists or not.
    EXPECT_EQ(callsOf("bossIntro"), 2u);
    EXPECT_TRUE(ink::LogBuffer::contains("targets object 12"));
}

}  // namespace
