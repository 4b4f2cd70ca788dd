// The autoplayer's fighter on stages started straight from a prepared slot: it clears the first
// stages on any seed, reaches a late boss, and says what a stage that cannot end waits for.
#include "support/DirectStagePlayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "combat/ActionDefinition.h"
#include "combat/Slash.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"
#include "support/GeneratedWorld.h"

namespace {

constexpr std::uint32_t kSeed = 1;

// The real stage files over an empty in-memory host, recorded sound, and the game's randomness
// seeded as --autoplay seeds it.
template <class Base>
class AutoplayWorld : public Base {
protected:
    void open(std::uint32_t seed) {
        ink::LogBuffer::setEchoToStderr(false);
        ink::Director::shared().reset();
        ink::seedRandom(seed);
        openGeneratedWorld(host);
        DirectStagePlayer::startFreshSlot(DirectStagePlayer::kMediumDifficulty);
    }

    void TearDown() override {
        ink::Director::shared().reset();
        closeGeneratedWorld();
        ink::useSystemRandom();
        ink::LogBuffer::setEchoToStderr(true);
    }

    MemoryHost host;
};

class StageBotTest : public AutoplayWorld<::testing::Test> {
protected:
    void SetUp() override { open(kSeed); }
};

TEST_F(StageBotTest, ClearsTheFirstSixStagesOnMediumFromAFreshSlot) {
    const std::vector<StageResult> results = DirectStagePlayer(kSeed).play(1, 6);
    ASSERT_EQ(results.size(), 6u);
    int coinsBefore = 0;
    for (const StageResult& result : results) {
        SCOPED_TRACE(describe(result));
        EXPECT_EQ(result.outcome, StageResult::Outcome::Cleared);
        EXPECT_EQ(result.stall, "") << "only a stage given up has a stall to tell";
        EXPECT_GT(result.hp, 0);
        EXPECT_GE(result.stars, 1);
        // The reward of every cleared stage comes on top of what the slot carried in.
        EXPECT_GT(result.coins, coinsBefore);
        coinsBefore = result.coins;
    }
    // What the next session would load: progress, stars and coins in the stored slot.
    DataManager* data = DataManager::sharedManager();
    data->loadCharacterData(0);
    EXPECT_EQ(data->activeData->levelsCompleted, 6);
    for (const StageResult& result : results) EXPECT_EQ(data->getStarScore(result.stage), result.stars);
    EXPECT_EQ(data->activeData->coins, results.back().coins);
}

// A slot as a player would bring it to stage 20: the earlier stages cleared, a few stat levels
// bought, the hero levelled by the fights.
void prepareSlotForStage20() {
    constexpr int kStatLevel = 6;
    constexpr int kHeroLevel = 12;
    DataManager* data = DataManager::sharedManager();
    CharacterData& slot = *data->activeData;
    slot.levelsCompleted = 19;
    slot.starScores.assign(19, 2);
    slot.hpLevel = slot.powerLevel = slot.defenseLevel = slot.criticalLevel = slot.specialLevel = slot.rageLevel =
        kStatLevel;
    slot.maxHP = slot.hp = data->getValuePerLevel(kStatLevel, "hp");
    slot.power = data->getValuePerLevel(kStatLevel, "power");
    slot.defense = data->getValuePerLevel(kStatLevel, "defense");
    slot.critical = data->getValuePerLevel(kStatLevel, "critical");
    slot.special = data->getValuePerLevel(kStatLevel, "special");
    slot.rage = data->getValuePerLevel(kStatLevel, "rage");
    slot.experience = static_cast<float>(data->getMinExp(kHeroLevel));
    data->saveActiveCharacterData();
}

TEST_F(StageBotTest, ReachesTheBossOfStage20) {
    prepareSlotForStage20();
    const std::vector<StageResult> results = DirectStagePlayer(kSeed).play(20, 20);
    ASSERT_EQ(results.size(), 1u);
    SCOPED_TRACE(describe(results[0]));
    EXPECT_TRUE(results[0].bossReached);
    EXPECT_NE(results[0].outcome, StageResult::Outcome::GaveUp);
}

// Slash's blows land only where their boxes meet a body, so the bot must know a punch flies
// over an enemy lying in the street, where his low kick lands.
TEST_F(StageBotTest, SeesWhichOfSlashsBlowsMeetABodyAtItsHeight) {
    DataManager* data = DataManager::sharedManager();
    data->resetData(1);
    data->prepareCharacterData(1);
    ink::RefPtr<Slash> slash(Slash::create());
    ASSERT_TRUE(slash && slash->isSimpleHitTest());
    constexpr float kFeet = 70;
    const ink::Rect standing{300, kFeet, 40, 100}, lying{280, kFeet, 90, 40}, thrownUp{300, kFeet + 100, 40, 60};
    const struct {
        const char* blow;
        ink::Rect body;
        bool meets;
    } cases[] = {
        {"punch1", standing, true}, {"punch1", lying, false}, {"kick1", lying, true},
        {"kick1", standing, true},  {"kick1", thrownUp, false}, {"punch3", thrownUp, true},
    };
    for (const auto& c : cases) {
        const ActionDefinition* blow = slash->getActionDefinition(c.blow);
        ASSERT_NE(blow, nullptr) << c.blow;
        EXPECT_EQ(StageBot::blowMeetsHeight(*blow, c.body, kFeet), c.meets)
            << c.blow << " at a body from " << c.body.getMinY() - kFeet << " to " << c.body.getMaxY() - kFeet;
    }
}

TEST_F(StageBotTest, StopsAtAStageThatCannotBeLoaded) {
    const std::vector<StageResult> results = DirectStagePlayer(kSeed).play(99, 100);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, StageResult::Outcome::NotLoaded);
    EXPECT_EQ(describe(results[0]), "stage 99: could not be loaded");
}

// Stage 7 as a file that cannot end: the one enemy stands past the end of the street's floor
// and falls for ever, and an event waits for the hero beyond the limits.
constexpr const char* kStageThatCannotEnd = R"(<?xml version="1.0"?>
<stage>
  <background batchFile="images/background1">
    <group zOrder="-10" multiplier="1">
      <item type="sprite" frameName="bg1_street.png" anchorPoint="0,0" position="0,0" repeat="2"/>
    </group>
  </background>
  <reward value="10"/>
  <enemiesType value="images/enemiesTypeA"/>
  <events>
    <event>
      <actions>
        <action type="backgroundLimit" min="0" max="600"/>
        <action type="create" className="WeakGuy" position="absolute" coord="30000,70"/>
      </actions>
    </event>
    <event>
      <conditions>
        <condition type="heroPosition" value="5000"/>
      </conditions>
      <actions>
        <action type="createEach" className="ZombieGuy" position="relative" coord="400,70" repeat="1"/>
      </actions>
    </event>
  </events>
</stage>
)";

TEST_F(StageBotTest, SaysWhatAStageThatCannotEndWaitsFor) {
    const ink::test::TempFolder stages;
    stages.write("level7.xml", kStageThatCannotEnd);
    ink::FileUtils::shared().setSearchPaths({stages.path().string(), ""});
    const std::vector<StageResult> results = DirectStagePlayer(kSeed, 600).play(7, 7);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, StageResult::Outcome::GaveUp);
    const std::string& stall = results[0].stall;
    for (const char* says : {
             "stage 7 cannot end",
             "script: 1 on the enemy list",
             "event waiting on: heroPosition 5000; then makes ZombieGuy x1",
             "enemy WeakGuy at (30000.0, ",
             "jumping, facing right, ",
             " hp, leaf chase chosen at ",
             "hero Ryan at (",
             "limits: the hero between x 0.0 and 600.0",
         })
        EXPECT_NE(stall.find(says), std::string::npos) << "no \"" << says << "\" in:\n" << stall;
}

// A spread of seeds through the first six stages, among them seeds on which earlier versions of
// the bot stalled: it must never be stuck on its own account. One test per seed, so they run
// side by side.
class StageBotSeeds : public AutoplayWorld<::testing::TestWithParam<std::uint32_t>> {
protected:
    void SetUp() override { open(GetParam()); }
};

TEST_P(StageBotSeeds, NeverGivesUpOnTheFirstSixStages) {
    for (const StageResult& result : DirectStagePlayer(GetParam()).play(1, 6)) {
        EXPECT_NE(result.outcome, StageResult::Outcome::GaveUp) << describe(result) << "\n" << result.stall;
        EXPECT_NE(result.outcome, StageResult::Outcome::NotLoaded) << describe(result);
    }
}

INSTANTIATE_TEST_SUITE_P(Spread, StageBotSeeds,
                         ::testing::Values(2u, 71u, 178u, 261u, 281u, 333u, 500u, 646u, 792u, 857u, 920u, 1000u));

TEST(AutoplayerReport, SaysHowEachStageWent) {
    const struct {
        StageResult result;
        const char* line;
    } cases[] = {
        {{.stage = 2, .outcome = StageResult::Outcome::Cleared, .seconds = 95.34f, .stars = 3, .coins = 820, .hp = 140},
         "stage 2: cleared in 95.3 s, 3 stars, 820 coins, 140 hp left"},
        {{.stage = 4, .outcome = StageResult::Outcome::Cleared, .seconds = 60, .stars = 1, .coins = 5, .hp = 1},
         "stage 4: cleared in 60.0 s, 1 star, 5 coins, 1 hp left"},
        {{.stage = 5, .outcome = StageResult::Outcome::Died, .seconds = 41.06f, .coins = 300},
         "stage 5: died after 41.1 s, 0 stars, 300 coins, 0 hp left"},
        {{.stage = 6, .outcome = StageResult::Outcome::GaveUp, .seconds = 384, .coins = 10, .hp = 80},
         "stage 6: given up after 384.0 s, 0 stars, 10 coins, 80 hp left"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(c.result), c.line);
}

}  // namespace
