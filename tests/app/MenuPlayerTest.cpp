// The autoplayer through the real screens from a fresh data folder: a new game, stages chosen
// and won, coins spent on the upgrade screens (and found in the slot on the disk afterwards),
// a lost try retried, a stage given up after its tries, a survival map played until the hero
// falls.
#include "platform/launch/MenuPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "combat/Stickman.h"
#include "data/CharacterData.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/scene/Director.h"
#include "platform/host/DesktopHost.h"
#include "platform/launch/CampaignReport.h"
#include "screens/StatUpgrade.h"
#include "screens/UpgradeParts.h"
#include "stage/GameScene.h"
#include "support/GeneratedWorld.h"

namespace {

// Seeds the game's random numbers in SetUp and every MenuPlayer here, so that a run plays out the
// same way each time.
constexpr std::uint32_t kSeed = 1;

// Shared by the fixture's host and the one storedSlot makes, so the two differ in nothing but the
// moment they open the folder.
DesktopHostSettings quietSettings() {
    DesktopHostSettings settings;
    settings.urlOpener = "";
    return settings;
}

// A hero kept at one hit point (food and levels up would heal him) falls to the first blow.
void hurtHero(GameScene& stage) {
    Stickman& hero = *stage.getHero();
    // Only ever lowers the value: a hero already at zero is not brought back to life by a late
    // call.
    if (hero.getHP() > 1) hero.setHP(1);
}

// Every skill of a combo tree by its letters ("PPK"), with its level.
void collectSkillLevels(const ComboDefinition& node, const std::string& letters, std::map<std::string, int>& levels) {
    // Only the ends of the tree count as skills; a node with children is just a step on the way.
    // The letters gather from the root down, the root adding none: children P, then P, then K give
    // "PPK".
    if (node.getChildren().empty()) {
        levels[letters] = node.getCurrentLevel();
        return;
    }
    for (const auto& child : node.getChildren())
        collectSkillLevels(*child, letters + upgrade::letterOf(child->getCommand()), levels);
}

std::map<std::string, int> skillLevels(const CharacterData& slot) {
    std::map<std::string, int> levels;
    // A slot without a combo tree gives an empty map, which the size check of the caller then
    // catches.
    if (slot.comboManager && slot.comboManager->getRoot()) collectSkillLevels(*slot.comboManager->getRoot(), "", levels);
    return levels;
}

class MenuPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::Director::shared().reset();
        // Set anew for each test, so that its draws do not depend on the tests that ran before it
        // in the same process.
        ink::seedRandom(kSeed);
        openGeneratedWorld(host);
    }

    void TearDown() override {
        ink::Director::shared().reset();
        closeGeneratedWorld();
        // The fixed seed and the silent log are process-wide and would otherwise carry over into
        // the tests that follow.
        ink::useSystemRandom();
        ink::LogBuffer::setEchoToStderr(true);
    }

    // The slot as the next launch finds it in the data folder.
    const CharacterData& storedSlot(int slot = 0) {
        nextLaunch = std::make_unique<DesktopHost>(dataFolder.path(), quietSettings());
        // The data manager is shared and still holds what the run left in memory. A new host on
        // the same folder, followed by a new start, makes the checks read what was really written.
        HostBridge::install(nextLaunch.get());
        DataManager* data = DataManager::sharedManager();
        data->startUp();
        data->prepareCharacterData(slot);
        // This is the data manager's active slot, so finish with one slot before asking for
        // another.
        return *data->activeData;
    }

    // Declared before the hosts, which are built from its path. Members are destroyed in reverse
    // order, so the folder also outlives both hosts.
    ink::test::TempFolder dataFolder;
    DesktopHost host{dataFolder.path(), quietSettings()};
    std::unique_ptr<DesktopHost> nextLaunch;
};

TEST_F(MenuPlayerTest, TwoPlayersJoinOnCharacterSelectFightShopInTurnAndEachSlotKeepsWhatItEarned) {
    MenuPlayer player(kSeed, Difficulty::Medium);
    player.setPlayers(2);
    const std::vector<StagePlay> stages = player.playCampaign(3);
    EXPECT_EQ(player.problem(), "");
    ASSERT_EQ(stages.size(), 3u);
    bool secondBought = false;
    for (const StagePlay& play : stages) {
        SCOPED_TRACE(describe(play));
        EXPECT_EQ(play.result.outcome, StageResult::Outcome::Cleared);
        EXPECT_TRUE(play.result.partner) << "the second hero fought every stage";
        // One purchase in any of the stages is enough; the second player need not afford something
        // every time.
        secondBought = secondBought || !play.partnerBought.empty();
    }
    // The third stage is left out because the run stops on its end panel, before the upgrade
    // screens.
    EXPECT_TRUE(stages[0].shopped && stages[1].shopped);
    EXPECT_TRUE(secondBought) << "the upgrade screens served the second player on their turn";
    const int secondCoins = stages.back().result.partnerCoins;

    const CharacterData& first = storedSlot(0);
    EXPECT_EQ(first.levelsCompleted, 3) << "the progress is the first player's";
    // Nothing is bought after the last stage, so the coins of its result are still the balance in
    // the slot.
    EXPECT_EQ(first.coins, stages.back().result.coins);
    const CharacterData& second = storedSlot(1);
    EXPECT_EQ(second.levelsCompleted, 0) << "the second player's slot opens the stages on its own";
    EXPECT_EQ(second.coins, secondCoins) << "and keeps the coins its hero earned";
    EXPECT_GT(second.experience, 0);
}

TEST_F(MenuPlayerTest, WinsTheFirstStagesThroughTheScreensAndSpendsTheCoinsOnUpgrades) {
    // An unplayed hero as the baseline: each level found in the slot at the end must be this one's
    // plus the purchases counted on the way.
    const ink::RefPtr<CharacterData> fresh = CharacterData::createWithHero(0);
    MenuPlayer player(kSeed, Difficulty::Medium);
    const std::vector<StagePlay> stages = player.playCampaign(4);
    EXPECT_EQ(player.problem(), "");
    ASSERT_EQ(stages.size(), 4u);

    std::map<std::string, int> statsBought, skillsBought;
    for (const StagePlay& play : stages) {
        SCOPED_TRACE(describe(play));
        EXPECT_EQ(play.result.outcome, StageResult::Outcome::Cleared);
        EXPECT_EQ(play.tries(), 1);
        int spent = 0;
        for (const Purchase& purchase : play.bought) {
            spent += purchase.price;
            const bool stat = purchase.what == "hp" || purchase.what == "power" || purchase.what == "defense" ||
                              purchase.what == "critical" || purchase.what == "special" || purchase.what == "rage";
            // The condition picks the map and the increment counts one level, so "hp" bought in
            // two places of the run ends as 2. Whatever is not one of the six stats is taken for a
            // skill, named by its letters.
            ++(stat ? statsBought : skillsBought)[purchase.what];
        }
        if (play.shopped) {
            // Holds for each shopping trip by itself: the result has the coins from before it,
            // coinsLeft those from after it.
            EXPECT_EQ(play.coinsLeft, play.result.coins - spent);
        }
    }
    EXPECT_TRUE(stages[0].shopped);
    EXPECT_FALSE(stages[0].bought.empty()) << "a first win pays for a level of something";
    EXPECT_FALSE(stages.back().shopped) << "the run ends on the last stage's end panel";
    EXPECT_FALSE(skillsBought.empty()) << "three wins pay for a skill";

    const CharacterData& slot = storedSlot();
    EXPECT_EQ(slot.difficultyMultiplier, 1.0f);
    EXPECT_EQ(slot.levelsCompleted, 4);
    EXPECT_EQ(slot.coins, stages.back().result.coins);
    // Indexing statsBought adds a zero for a stat nobody bought, so those are checked to have
    // stayed as they were.
    for (const char* stat : {"hp", "power", "defense", "critical", "special", "rage"})
        EXPECT_EQ(slot.getValueForKey(makeKeyLevel(stat)), fresh->getValueForKey(makeKeyLevel(stat)) + statsBought[stat])
            << stat;
    const std::map<std::string, int> before = skillLevels(*fresh), after = skillLevels(slot);
    // Buying raises levels and must not add or drop skills. With equal sizes, and at() throwing on
    // an unknown name, the two trees have to hold the same skills.
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [letters, level] : before) {
        const auto bought = skillsBought.find(letters);
        EXPECT_EQ(after.at(letters), level + (bought == skillsBought.end() ? 0 : bought->second)) << letters;
    }
}

TEST_F(MenuPlayerTest, ANewGameTakesTheDifficultyChosenOnCharacterSelect) {
    const struct {
        Difficulty difficulty;
        float multiplier;
    } cases[] = {{Difficulty::Easy, 0.5f}, {Difficulty::Medium, 1.0f}, {Difficulty::Hard, 2.0f}};
    for (const auto& c : cases) {
        MenuPlayer player(kSeed, c.difficulty);
        // A campaign of no stages still goes through the screens and starts the new game, which is
        // all this test needs.
        EXPECT_TRUE(player.playCampaign(0).empty());
        EXPECT_EQ(player.problem(), "");
        // The slot stores it with the first stage's hero; the game runs on it from here.
        ASSERT_NE(DataManager::sharedManager()->activeData, nullptr);
        EXPECT_EQ(DataManager::sharedManager()->activeData->difficultyMultiplier, c.multiplier);
    }
}

// The carousel is turned with a swipe, as a player turns it, before New is pressed.
TEST_F(MenuPlayerTest, ANewGameIsForTheHeroTheCarouselWasTurnedTo) {
    // Hero 0 comes second on purpose: the first round leaves hero 1 active, so finding 0
    // afterwards takes a real choice and not a leftover.
    for (const int hero : {1, 0}) {
        MenuPlayer player(kSeed, Difficulty::Medium);
        player.setHero(hero);
        EXPECT_TRUE(player.playCampaign(0).empty());
        EXPECT_EQ(player.problem(), "") << heroName(hero);
        EXPECT_EQ(DataManager::sharedManager()->activeCharacter, hero) << heroName(hero);
    }
}

TEST_F(MenuPlayerTest, RetriesALostStageFromTheEndPanel) {
    MenuPlayer player(kSeed, Difficulty::Medium);
    // Tries are counted from 1. Only the first is spoiled, and the retry is fought with the hero's
    // normal health.
    player.setFightHook([](GameScene& stage, int attempt) {
        if (attempt == 1) hurtHero(stage);
    });
    const std::vector<StagePlay> stages = player.playCampaign(1);
    EXPECT_EQ(player.problem(), "");
    ASSERT_EQ(stages.size(), 1u);
    const StagePlay& play = stages[0];
    SCOPED_TRACE(describe(play));
    ASSERT_EQ(play.tries(), 2);
    // The lost list holds the tries before the final one, and result holds the final one, so two
    // tries leave one entry here.
    EXPECT_EQ(play.lost[0].outcome, StageResult::Outcome::Died);
    EXPECT_EQ(play.result.outcome, StageResult::Outcome::Cleared);

    // The death stays in the summary although the stage was won afterwards; succeeding depends on
    // the stages cleared, not on a run without losses.
    const CampaignSummary summary = summarize(stages, 1, 1);
    EXPECT_TRUE(summary.succeeded());
    EXPECT_EQ(summary.deaths, 1);
    EXPECT_EQ(storedSlot().levelsCompleted, 1);
}

// Died three times, or three times restarted from the pause menu when the stage would not end
// within the frame limit: the run stops there and fails.
TEST_F(MenuPlayerTest, GivesUpAStageAfterThreeTries) {
    const struct {
        const char* name;
        // The second case shortens this to 120 frames, far too few to win the stage, so each try
        // runs out with the hero alive. That is why it expects no deaths where the first expects
        // three.
        unsigned giveUpFrames;
        bool hurt;
        StageResult::Outcome outcome;
        int deaths;
    } cases[] = {
        {"lost", MenuPlayer::kGiveUpFrames, true, StageResult::Outcome::Died, 3},
        {"not ended in time", 120, false, StageResult::Outcome::GaveUp, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MenuPlayer player(kSeed, Difficulty::Medium, c.giveUpFrames);
        if (c.hurt) player.setFightHook([](GameScene& stage, int) { hurtHero(stage); });
        const std::vector<StagePlay> stages = player.playCampaign(3);
        EXPECT_EQ(player.problem(), "");
        // Three stages were asked for, but the run ends with the one it could not get past.
        ASSERT_EQ(stages.size(), 1u);
        const StagePlay& play = stages[0];
        ASSERT_EQ(play.tries(), MenuPlayer::kTriesPerStage);
        for (const StageResult& lost : play.lost) EXPECT_EQ(lost.outcome, c.outcome);
        EXPECT_EQ(play.result.outcome, c.outcome);
        // A try that ran out of frames also says what kept the stage from ending; for a death
        // there is nothing to explain.
        if (c.outcome == StageResult::Outcome::GaveUp) {
            EXPECT_NE(play.result.stall.find("stage 1 cannot end"), std::string::npos) << play.result.stall;
        }

        const CampaignSummary summary = summarize(stages, 1, 3);
        EXPECT_FALSE(summary.succeeded());
        EXPECT_TRUE(summary.gaveUp);
        EXPECT_EQ(summary.stoppedAt, 1);
        EXPECT_EQ(summary.deaths, c.deaths);
        EXPECT_NE(describe(summary).find("gave up on stage 1 after 3 tries"), std::string::npos) << describe(summary);
        EXPECT_EQ(storedSlot().levelsCompleted, 0);
        // storedSlot left its own host installed, and its next call replaces that one. The next
        // case has to play on the fixture's host again, as the first did.
        HostBridge::install(&host);
    }
}

TEST_F(MenuPlayerTest, PlaysASurvivalMapUntilTheHeroFalls) {
    MenuPlayer player(kSeed, Difficulty::Medium);
    player.setFightHook([](GameScene& stage, int) {
        // Checked from inside the fight, where the scene exists: the number given to playSurvival
        // arrives as the stage's level.
        EXPECT_EQ(stage.getMode(), StageScene::MODE_SURVIVAL);
        EXPECT_EQ(stage.getLevel(), 2);
        hurtHero(stage);
    });
    const SurvivalResult result = player.playSurvival(2);
    EXPECT_EQ(player.problem(), "");
    EXPECT_TRUE(result.fell);
    EXPECT_EQ(result.map, 2);
    EXPECT_GT(result.seconds, 0);
    EXPECT_GE(result.waves, 1);
}

TEST(CampaignReport, SaysHowEachStageAndTheRunWent) {
    const StageResult won{.stage = 3, .outcome = StageResult::Outcome::Cleared, .seconds = 77.24f, .stars = 3,
                          .coins = 2958, .hp = 509};
    const StageResult died{.stage = 3, .outcome = StageResult::Outcome::Died, .seconds = 30.2f, .coins = 900};
    const StageResult stalled{.stage = 3, .outcome = StageResult::Outcome::GaveUp, .seconds = 700, .coins = 950, .hp = 80};
    // Purchases are grouped by name in the order they first appear: hp, power, hp becomes "hp+2
    // power+1", while a skill bought once is written bare. The prices add up to 950, which takes
    // 2958 coins down to 2008.
    const struct {
        StagePlay play;
        const char* line;
    } stages[] = {
        {{.result = won, .shopped = true, .bought = {{"hp", 100}, {"power", 150}, {"hp", 200}, {"➜➜P", 500}},
          .coinsLeft = 2008},
         "stage 3: cleared in 77.2 s, 3 stars, 2958 coins, 509 hp left, 1 try, bought hp+2 power+1 ➜➜P, 2008 coins left"},
        {{.result = won, .lost = {died, stalled}, .shopped = true, .coinsLeft = 2958},
         "stage 3: cleared in 77.2 s, 3 stars, 2958 coins, 509 hp left, 3 tries (died after 30.2 s, given up after "
         "700.0 s), bought nothing, 2958 coins left"},
        {{.result = died, .lost = {died, died}},
         "stage 3: died after 30.2 s, 0 stars, 900 coins, 0 hp left, 3 tries (died after 30.2 s, died after 30.2 s)"},
        {{.result = {.stage = 9}}, "stage 9: could not be loaded"},
    };
    // The last row sets only a stage number, so an outcome left at its default must read as a
    // stage that could not be loaded.
    for (const auto& c : stages) EXPECT_EQ(describe(c.play), c.line);

    // The number of stages comes from both ends of the range, 5 - 2 + 1 = 4, and a count of one
    // takes the singular. A run that gave up names its tries and the slot; one stopped by a
    // problem quotes the problem.
    const struct {
        CampaignSummary summary;
        const char* text;
    } runs[] = {
        {{.first = 1, .last = 40, .cleared = 40, .seconds = 5954.2f, .endingPlayed = true},
         "cleared 40 of 40 stages (1 to 40) in 5954.2 s of stage time, 0 deaths\nthe ending played, then the title"},
        {{.first = 2, .last = 5, .cleared = 1, .deaths = 3, .seconds = 300, .stoppedAt = 3, .gaveUp = true,
          .slot = "hero level 4"},
         "cleared 1 of 4 stages (2 to 5) in 300.0 s of stage time, 3 deaths\ngave up on stage 3 after 3 tries; hero "
         "level 4"},
        {{.first = 1, .last = 1, .deaths = 1, .seconds = 20, .stoppedAt = 1, .problem = "the stage select did not show"},
         "cleared 0 of 1 stage (1 to 1) in 20.0 s of stage time, 1 death\nstopped on stage 1: the stage select did not "
         "show"},
    };
    for (const auto& c : runs) EXPECT_EQ(describe(c.summary), c.text);

    EXPECT_EQ(describe(SurvivalResult{.map = 1, .fell = true, .seconds = 312.44f, .score = 12345, .waves = 7, .kills = 58}),
              "survival 1: the hero fell after 312.4 s, wave 7, 58 kills, score 12345");
    // Two heroes change only the opening words; without the field the text speaks of one hero.
    EXPECT_EQ(describe(SurvivalResult{.map = 2, .fell = true, .seconds = 40, .score = 900, .waves = 2, .kills = 9,
                                      .heroes = 2}),
              "survival 2: both heroes fell after 40.0 s, wave 2, 9 kills, score 900");
}

TEST(CampaignReport, CountsTheStagesAskedForAndEveryTryOfTheRun) {
    // Every final try lasts 10 seconds, which makes the sums below easy to follow.
    const auto play = [](int stage, StageResult::Outcome outcome, std::vector<StageResult> lost = {}) {
        return StagePlay{.result = {.stage = stage, .outcome = outcome, .seconds = 10}, .lost = std::move(lost)};
    };
    const StageResult died{.stage = 2, .outcome = StageResult::Outcome::Died, .seconds = 5};
    const std::vector<StagePlay> stages = {play(1, StageResult::Outcome::Cleared),
                                           play(2, StageResult::Outcome::Cleared, {died}),
                                           play(3, StageResult::Outcome::Cleared)};
    const CampaignSummary all = summarize(stages, 2, 3);
    EXPECT_EQ(all.cleared, 2) << "stage 1 was played on the way, not asked for";
    EXPECT_EQ(all.deaths, 1);
    // Time is counted over the whole run, stage 1 and the lost try included: 10 + 10 + 10 + 5.
    // Only the cleared count keeps to the stages 2 to 3 that were asked for.
    EXPECT_FLOAT_EQ(all.seconds, 35);
    EXPECT_TRUE(all.succeeded());

    // Asked for five stages with three played: the run stopped at the first one without a result,
    // which is 4.
    const CampaignSummary short_ = summarize(stages, 1, 5);
    EXPECT_EQ(short_.stoppedAt, 4);
    EXPECT_FALSE(short_.gaveUp) << "stage 4 was never tried";
    EXPECT_FALSE(short_.succeeded());
}

}  // namespace
