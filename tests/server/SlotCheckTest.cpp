// A run plays the same from a forged slot as from an earned one: the slot it starts from is held
// to what the game's tables and rules allow before anything is played.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "base/HostBridge.h"
#include "base/MemoryHost.h"
#include "combos/ComboDefinition.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/io/FileUtils.h"
#include "replay/ReplayFile.h"
#include "server/LeaderboardRig.h"
#include "server/SlotCheck.h"

using namespace leaderboard::test;

namespace {

// Each name is used in two forms: alone as a key into the data manager's tables, and with "Level"
// added as the record's key for that stat's level. A name added here must be valid in both, and
// needs its own value line in maxStats().
const char* const kStats[] = {"hp", "power", "critical", "defense", "special", "rage"};

int topLevel(const char* stat) { return DataManager::sharedManager()->getMaxLevelForKey(stat); }
int valueAt(int level, const char* stat) { return DataManager::sharedManager()->getValuePerLevel(level, stat); }

// Walks the tree depth first and hands over the nodes without children, so a root that has none is
// itself visited. The node is passed mutable: the visits below edit the record's own tree in
// place.
void forEachLeaf(ComboDefinition& node, const std::function<void(ComboDefinition&)>& visit) {
    if (node.getChildren().empty()) visit(node);
    for (const auto& child : node.getChildren()) forEachLeaf(*child, visit);
}

// Every stat at the top of its table, as the upgrade screen leaves it.
void maxStats(CharacterData& record) {
    // Levels are written as well as values, because the check holds one against the other: a value
    // raised without its level is refused, as the first forged case below shows.
    for (const char* stat : kStats) record.setValueForKey(topLevel(stat), std::string(stat) + "Level");
    record.maxHP = record.hp = valueAt(topLevel("hp"), "hp");
    record.power = valueAt(topLevel("power"), "power");
    record.critical = valueAt(topLevel("critical"), "critical");
    record.defense = valueAt(topLevel("defense"), "defense");
    record.special = valueAt(topLevel("special"), "special");
    record.rage = valueAt(topLevel("rage"), "rage");
}

void everySkillAtTop(CharacterData& record) {
    // A leaf's top level is the number of its actions: one with three actions is set to 3, and 4
    // would be refused.
    forEachLeaf(*record.comboManager->getRoot(),
                [](ComboDefinition& leaf) { leaf.setCurrentLevel(static_cast<int>(leaf.getActions().size())); });
}

// The whole campaign cleared with three stars everywhere.
void campaignCleared(CharacterData& record) {
    record.levelsCompleted = CharacterData::kStageCount;
    // The whole list is replaced, so it holds one score for each stage counted as completed above.
    // Stars on a stage that is not cleared are refused.
    record.starScores.assign(CharacterData::kStageCount, CharacterData::kMostStars);
}

}  // namespace

class SlotCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ink::FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
        HostBridge::install(&host);
    }
    // The bridge holds a pointer to a member of this fixture, so it is cleared before the fixture
    // is destroyed.
    void TearDown() override { HostBridge::install(nullptr); }

    // Edits the slot inside a recorded bot run, reads the result back as a replay and returns the
    // check's answer. An empty string means the slot was accepted.
    std::string refusalOf(const std::function<void(CharacterData&)>& edit) {
        return slotRefusal(readRecorded(withSlotEdited(botSurvivalRun(3).replay, edit)));
    }

    MemoryHost host;
};

TEST_F(SlotCheckTest, TheBotsOwnSlotIsTheGames) {
    EXPECT_EQ(slotRefusal(readRecorded(botSurvivalRun(3).replay)), "");
    // An edit that changes nothing still goes through the rewriting, so a refusal in the other
    // tests comes from their edit and not from the round trip.
    EXPECT_EQ(refusalOf([](CharacterData&) {}), "") << "written out again, the slot is the same";
}

TEST_F(SlotCheckTest, ForgedSlotsAreRefusedWithWhatGivesThemAway) {
    const struct {
        const char* what;
        std::function<void(CharacterData&)> edit;
        // A fragment of the expected refusal. Several stop just before a figure, so the cases need
        // no change when the tables do.
        const char* reason;
    } cases[] = {
        {"power typed in without its levels", [](CharacterData& r) { r.power = valueAt(topLevel("power"), "power"); },
         "its power of "},
        {"a stat level past its table", [](CharacterData& r) { r.defenseLevel = topLevel("defense") + 1; },
         "its defense level "},
        {"every stat bought to the top and every skill, on no stars",
         [](CharacterData& r) {
             maxStats(r);
             everySkillAtTop(r);
         },
         "asks for more stars than its 0"},
        {"a skill that plays another movement",
         [](CharacterData& r) {
             forEachLeaf(*r.comboManager->getRoot(), [](ComboDefinition& leaf) {
                 // Leaves without actions are skipped, since front() on an empty list is
                 // undefined.
                 if (!leaf.getActions().empty()) leaf.getActions().front()->name = "stronger";
             });
         },
         "is not the hero's own"},
        {"a skill above its top level",
         [](CharacterData& r) {
             forEachLeaf(*r.comboManager->getRoot(), [](ComboDefinition& leaf) {
                 leaf.setCurrentLevel(static_cast<int>(leaf.getActions().size()) + 1);
             });
         },
         "not between "},
        {"stars on a stage never cleared", [](CharacterData& r) { r.starScores = {3, 3, 3}; }, "which it has not cleared"},
        {"a difficulty the game has not", [](CharacterData& r) { r.difficultyMultiplier = 0.1f; }, "none of the game's"},
    };
    for (const auto& forgery : cases) {
        SCOPED_TRACE(forgery.what);
        const std::string refusal = refusalOf(forgery.edit);
        EXPECT_TRUE(refusal.starts_with("its slot is not one the game makes: ")) << refusal;
        EXPECT_NE(refusal.find(forgery.reason), std::string::npos) << refusal;
    }
}

TEST_F(SlotCheckTest, AClassicStageMustBeOpenForTheSlot) {
    Replay replay = readRecorded(withSlotEdited(botSurvivalRun(3).replay, [](CharacterData& r) { r.levelsCompleted = 3; }));
    // The bot's run is a survival one, so mode and level are set on the replay once it has been
    // read.
    replay.mode = 0;
    replay.level = 4;
    EXPECT_EQ(slotRefusal(replay), "");
    replay.level = 12;
    EXPECT_EQ(slotRefusal(replay), "stage 12 is locked for its slot, which has cleared 3");
}

// What one file cannot tell: a slot forged whole, progress and stars included, is one the game
// could have made. Only the chain of a player's runs could show it was never played.
TEST_F(SlotCheckTest, ASlotForgedWholeStillPasses) {
    // These are the edits of the refused "on no stars" case plus a cleared campaign, whose stars
    // are enough to pay for every level.
    EXPECT_EQ(refusalOf([](CharacterData& r) {
                  campaignCleared(r);
                  maxStats(r);
                  everySkillAtTop(r);
              }),
              "");
}
