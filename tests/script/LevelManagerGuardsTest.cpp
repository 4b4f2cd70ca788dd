// What a stage file cannot get away with: elements and types the reader does not know are
// logged by name and line, whether the script brings on any enemy is known at load, and no
// file makes the stage build objects without end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"

namespace {

using ink::LogBuffer;
using LevelManagerGuardsTest = ScriptFixture;

// Counts enemies by their type at run time, since the list also holds the hero and the props.
std::size_t enemiesOf(const GameObjectList& objects) {
    return static_cast<std::size_t>(std::count_if(objects.begin(), objects.end(), [](const auto& object) {
        return dynamic_cast<const StageEnemy*>(object.get()) != nullptr;
    }));
}

}  // namespace

TEST_F(LevelManagerGuardsTest, UnknownElementsAndTypesAreLoggedByNameAndLine) {
    const std::string text = R"(<stage>
<background batchFile="images/street3"><group zOrder="-10" multiplier="1">
<item type="sprite" frameName="road.png" anchorPoint="0,0" position="0,0" repeat="4"/><itme/>
</group><grup/></background>
<enemiesType value="images/enemiesTypeA"/><rewards value="5"/>
<events>
<evnt><actions><action type="createEach" className="WeakGuy"/></actions></evnt>
<event>
<conditions><condtion type="time" value="1"/><condition type="tme" value="1"/></conditions>
<actions><actoin type="createEach" className="WeakGuy"/><action type="spawn" className="WeakGuy"/></actions>
<evens><event/></evens>
</event>
</events>
</stage>)";
    LogBuffer::clear();
    ASSERT_NE(load(writeStage(text)), nullptr);
    // The messages start with the path of the file. writeStage numbers its files, so the name is
    // put together after the load, when the counter stands at the file just written.
    const std::string file = *folder_ / ("stage" + std::to_string(stageFiles_) + ".xml");
    for (const char* line : {":3: unknown element <itme> in <group>", ":4: unknown element <grup> in <background>",
                             ":5: unknown element <rewards> in <stage>", ":7: unknown element <evnt> in <events>",
                             ":9: unknown element <condtion> in <conditions>", ":9: unknown condition type \"tme\"",
                             ":10: unknown element <actoin> in <actions>", ":10: unknown action type \"spawn\"",
                             ":11: unknown element <evens> in <event>"})
        EXPECT_TRUE(LogBuffer::contains(file + line)) << line;
    // Nine mistakes, nine lines: none is reported twice, and the correct elements around them log
    // nothing.
    EXPECT_EQ(LogBuffer::lines().size(), 9u) << "nothing else is logged";
}

TEST_F(LevelManagerGuardsTest, KnowsWhetherTheScriptBringsOnAnyEnemy) {
    // The answer follows from what the events could create, not from what has happened: the nested
    // event and the one waiting for 100 s count as true, while a repeat of 0 and an event inside
    // an unknown element count as false.
    const struct {
        const char* what;
        const char* events;
        bool enemies;
    } cases[] = {
        {"no events", "", false},
        {"only props and calls", R"(<event><actions><action type="create" className="Prop"/>)"
                                 R"(<action type="createEach" className="Coin"/><action type="behavior" selector="gogogo"/>)"
                                 R"(</actions></event>)", false},
        {"an enemy of none", R"(<event><actions><action type="createEach" className="WeakGuy" repeat="0"/></actions></event>)", false},
        {"a misspelt event", R"(<evnt><actions><action type="createEach" className="WeakGuy"/></actions></evnt>)", false},
        {"built with the file", R"(<event><actions><action type="create" className="StandInGuy"/></actions></event>)", true},
        {"deep in the tree", R"(<event><events><event><events><event><actions>)"
                             R"(<action type="createEach" className="FlameThrower"/></actions></event></events></event></events></event>)", true},
        {"the guarded boss", R"(<event><conditions><condition type="time" value="100"/></conditions>)"
                             R"(<actions><action type="createEach" className="MrK2"/></actions></event>)", true},
        {"a random crowd", R"(<event duration="-1"><actions><action type="createRandom" repeat="3"/></actions></event>)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(loadEvents(c.events), nullptr);
        // Asked before the first step, so no event has fired yet.
        EXPECT_EQ(runner_->createsEnemies(), c.enemies);
        // The runner goes first, while the stage it was loaded with is still there; then the stage
        // is replaced so that nothing carries over to the next case.
        runner_ = nullptr;
        stage_ = StandInStage();
    }
}

TEST_F(LevelManagerGuardsTest, OneEventDoesAtMostTwoHundredThingsEachTimeItFires) {
    // One such action asks for a hundred; the event below holds three of them and so asks for
    // three hundred.
    const std::string threeHundred = R"(<action type="createEach" className="Prop" repeat="100"/>)";
    LogBuffer::clear();
    ASSERT_NE(loadEvents("<event><actions>" + threeHundred + threeHundred + threeHundred + "</actions></event>"), nullptr);
    runner_->step(kFrame);
    // The limit applies to the event as a whole: the first two actions use up the 200 and the
    // third gets nothing.
    EXPECT_EQ(stage_.objects.size(), 1u + 200u) << "the hero and two hundred props";
    EXPECT_TRUE(LogBuffer::contains(".xml: an event asks for more than 200 things at once"));

    // Built with the file, too: two hundred of the three hundred crates.
    const std::string crates = R"(<action type="create" className="Prop" repeat="150"/>)";
    // 150 + 150 = 300 are asked for, so the limit falls inside the second action, after 50 of its
    // crates.
    ASSERT_NE(loadEvents("<event><actions>" + crates + crates + "</actions></event>"), nullptr);
    // Emptied after loading and before the step, so the hero and the props of the first part are
    // gone. The crates come onto the stage when the event fires, and what is counted next is
    // theirs alone.
    stage_.objects.clear();
    runner_->step(kFrame);
    EXPECT_EQ(stage_.objects.size(), 200u);

    // An endless event does its share on every frame.
    stage_ = StandInStage();
    // Here a single action goes beyond the limit by its own repeat, and one step still brings just
    // 200.
    ASSERT_NE(loadEvents(R"(<event duration="-1"><actions><action type="createEach" className="Prop" repeat="1000"/>)"
                         R"(</actions></event>)"),
              nullptr);
    runner_->step(kFrame);
    EXPECT_EQ(stage_.objects.size(), 1u + 200u);
}

TEST_F(LevelManagerGuardsTest, TheScriptBuildsNothingWhileTheStageIsFull) {
    // Enemies first: a thousand at most, more as soon as some are gone.
    LogBuffer::clear();
    ASSERT_NE(loadEvents(R"(<event duration="-1"><actions><action type="createEach" className="StandInGuy" repeat="50"/>)"
                         R"(</actions></event>)"),
              nullptr);
    // Twenty steps of 50 enemies reach the thousand. The twenty-first finds the stage full and
    // must add none.
    for (int frame = 0; frame < 21; ++frame) runner_->step(kFrame);
    EXPECT_EQ(stage_.enemies.size(), 1000u);
    // The enemies are held in two lists, and both have to agree. With the hero the object list
    // comes to the 1001 named in the message.
    EXPECT_EQ(enemiesOf(stage_.objects), 1000u);
    EXPECT_TRUE(LogBuffer::contains(".xml: the stage holds 1001 objects and 1000 enemies, the most it may"));
    // Makes room by keeping just the first object. The enemy list is cleared as well, since it is
    // counted separately.
    stage_.objects.resize(1);
    stage_.enemies.clear();
    runner_->step(kFrame);
    // The same event goes on with its usual 50: a full stage holds building back but does not end
    // the event.
    EXPECT_EQ(stage_.enemies.size(), 50u);

    // Objects: two thousand at most, counting those built with the file.
    stage_ = StandInStage();
    std::string events;
    // Twelve events of 200 crates ask for 2400. They are spread over several events because a
    // single one could not ask for more than 200.
    for (int i = 0; i < 12; ++i) events += R"(<event><actions><action type="create" className="Prop" repeat="200"/></actions></event>)";
    ASSERT_NE(loadEvents(events), nullptr);
    runner_->step(kFrame);
    // The hero counts as one of the 2000, which leaves room for 1999 crates. That is no multiple
    // of 200, so the limit also cuts an event's share short.
    EXPECT_EQ(stage_.objects.size(), 2000u);
}
