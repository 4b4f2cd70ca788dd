/*
 * Drives the shared DataManager through start-up, settings, level and stat tables, saved slots and
 * the move from an older store, then compares its fields, the host's stored values and the log. A
 * slot is chosen with prepareCharacterData, loaded into a hero by building one, and written back
 * as XML under "character0" or "character1". Many tests put XML straight into the host and load it
 * again to see how damage is handled. DataManagerTest starts the store before each test, while
 * MigrationTest leaves startUp to the test, so that the older store can be filled first.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "combat/Stickman.h"
#include "data/DataTestFixture.h"

namespace {

class DataManagerTest : public DataTestFixture {
protected:
    void SetUp() override {
        // The fixture's own set-up has to come first, because startUp already reads settings and
        // tables.
        DataTestFixture::SetUp();
        store->startUp();
    }

    // A hero built for the active slot, as the stage would build one.
    Stickman* buildHero() {
        Stickman* hero = ink::createAutoreleased<Stickman>();
        // Loading also reads the active slot again from the host, so changes made only in
        // store->activeData are lost once the slot has been saved. A slot must have been prepared
        // before this call.
        hero->loadData();
        return hero;
    }

    DataManager* store = DataManager::sharedManager();
};

TEST_F(DataManagerTest, AFirstStartOnAnEmptyStoreUsesTheDefaults) {
    EXPECT_EQ(store->musicVolume, 1.0f);
    EXPECT_EQ(store->sfxVolume, 1.0f);
    EXPECT_EQ(store->getLaunchCount(), 0);
    EXPECT_EQ(store->nextReviewRequestCount, 5);
    // The fallback here is 0, so a 5 shows that the first start wrote its default to the host and
    // did not just keep it in the field.
    EXPECT_EQ(host.getInt("nextReviewRequestCount", 0), 5);
    EXPECT_FALSE(store->hasReviewed);
    EXPECT_TRUE(ink::LogBuffer::contains("launch count : 0, next review : 5"));
    EXPECT_EQ(store->experienceTable, (std::vector<std::int32_t>{0, 100, 300}));
    // Starting up chooses no slot; that waits for prepareCharacterData.
    EXPECT_EQ(store->activeData, nullptr);
}

TEST_F(DataManagerTest, StoredValuesAreReadAndAStoredSilenceStaysSilent) {
    // A stored 0 must be told apart from a missing value, which would give full volume.
    host.setFloat("musicVolume", 0.0f);
    host.setFloat("sfxVolume", 0.25f);
    host.setInt("launchCount", 7);
    host.setInt("nextReviewRequestCount", 12);
    host.setInt("classicModeTotalScore", 4000);
    host.setBool("hasReviewed", true);
    host.setBool("showedStatUpgradeGuide", true);
    // startUp has already run in SetUp, so values put into the host afterwards need this second
    // read.
    store->loadBasicData();
    EXPECT_EQ(store->musicVolume, 0.0f);
    EXPECT_EQ(store->sfxVolume, 0.25f);
    EXPECT_EQ(store->launchCount, 7);
    EXPECT_EQ(store->nextReviewRequestCount, 12);
    EXPECT_EQ(store->classicModeTotalScore, 4000);
    EXPECT_TRUE(store->hasReviewed);
    EXPECT_TRUE(store->showedStatUpgradeGuide);
    EXPECT_FALSE(store->showedSkillUpgradeGuide);
}

TEST_F(DataManagerTest, EverySetterKeepsItsFieldAndWritesThrough) {
    store->setLaunchCount(3);
    store->setNextReviewRequestCount(9);
    store->setClassicModeTotalScore(123456);
    store->setMusicVolume(0.5f);
    store->setSFXVolume(0.75f);
    store->setHasReviewed(true);
    store->setShowedSkillUpgradeGuide(true);
    store->setShowedStatUpgradeGuide(true);
    // The fallbacks in these reads differ from the values set above, so a setter that changed only
    // its field would be caught.
    EXPECT_EQ(host.getInt("launchCount", 0), 3);
    EXPECT_EQ(host.getInt("nextReviewRequestCount", 0), 9);
    EXPECT_EQ(host.getInt("classicModeTotalScore", 0), 123456);
    EXPECT_EQ(host.getFloat("musicVolume", 0), 0.5f);
    EXPECT_EQ(host.getFloat("sfxVolume", 0), 0.75f);
    EXPECT_TRUE(host.getBool("hasReviewed", false));
    EXPECT_TRUE(host.getBool("showedSkillUpgradeGuide", false));
    EXPECT_TRUE(host.getBool("showedStatUpgradeGuide", false));
    // Reading everything back from the host must give the same values again.
    store->loadBasicData();
    EXPECT_EQ(store->getLaunchCount(), 3);
    EXPECT_EQ(store->classicModeTotalScore, 123456);
    // A running total past the int range saturates instead of turning negative.
    store->setClassicModeTotalScore(5000000000L);
    EXPECT_EQ(host.getInt("classicModeTotalScore", 0), 2147483647);
}

TEST_F(DataManagerTest, TheExperienceCurveGivesLevelsAndTheirBounds) {
    // The level is the number of thresholds reached in {0, 100, 300}: 299 has reached 0 and 100,
    // so level 2, while -5 has reached none and gives 0.
    const struct {
        int experience;
        int level;
    } levels[] = {{-5, 0}, {0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {100000, 3}};
    for (const auto& c : levels) EXPECT_EQ(store->getCharacterLevelByExperience(c.experience), c.level) << c.experience;
    // A level's upper bound is the next threshold less one: level 2 runs from 100 to 300 - 1 =
    // 299. The top level has no next threshold and repeats 299, which is below its own minimum of
    // 300. Levels outside the table count as the nearest one in it, so 4 acts as 3, and 0 and -3
    // act as 1.
    const struct {
        int level;
        int minExp;
        int maxExp;
    } bounds[] = {{1, 0, 99}, {2, 100, 299}, {3, 300, 299}, {4, 300, 299}, {0, 0, 99}, {-3, 0, 99}};
    for (const auto& c : bounds) {
        EXPECT_EQ(store->getMinExp(c.level), c.minExp) << c.level;
        EXPECT_EQ(store->getMaxExp(c.level), c.maxExp) << c.level;
    }
    // With one threshold the first level is also the top one, and its upper bound is 0 - 1 = -1.
    store->experienceTable = {0};
    EXPECT_EQ(store->getMaxExp(0), -1);
    // An empty table must answer 0 throughout instead of being indexed.
    store->experienceTable.clear();
    EXPECT_EQ(store->getMinExp(1), 0);
    EXPECT_EQ(store->getMaxExp(1), 0);
    EXPECT_EQ(store->getCharacterLevelByExperience(50), 0);
}

TEST_F(DataManagerTest, ExperienceLinesWithoutASecondColumnAreSkippedAndNamed) {
    const auto table = DataManager::parseExperienceTable("1\t0\n\n2\t 100\r\n3\n4\t300abc\textra\n5\t\n", "experience.dat");
    EXPECT_EQ(table, (std::vector<std::int32_t>{0, 100, 300}));  // "5\t" has one column too
    EXPECT_TRUE(ink::LogBuffer::contains("experience.dat: line 2 has no second column; skipped"));
    EXPECT_TRUE(ink::LogBuffer::contains("experience.dat: line 4 has no second column; skipped"));
    EXPECT_TRUE(DataManager::parseExperienceTable("", "x").empty());
}

TEST_F(DataManagerTest, StatTablesAreReadPerLevel) {
    EXPECT_EQ(store->getMaxLevelForKey("hp"), 3);  // "10,20,35,": the trailing comma adds nothing
    // The increase is a level's value less that of the level before: 20 - 10 = 10, then 35 - 20 =
    // 15. Level 1 has nothing before it and level 4 is past the table, so both give 0.
    EXPECT_EQ(store->getIncreaseAmountByLevel(2, "hp"), 10);
    EXPECT_EQ(store->getIncreaseAmountByLevel(3, "hp"), 15);
    EXPECT_EQ(store->getIncreaseAmountByLevel(4, "hp"), 0);
    EXPECT_EQ(store->getIncreaseAmountByLevel(1, "hp"), 0);
    EXPECT_EQ(store->getValuePerLevel(1, "hp"), 10);
    EXPECT_EQ(store->getValuePerLevel(3, "hp"), 35);
    // A level outside the table, even 0, gets the last value, whereas a cost outside it is 0.
    EXPECT_EQ(store->getValuePerLevel(9, "hp"), 35);
    EXPECT_EQ(store->getValuePerLevel(0, "hp"), 35);
    EXPECT_EQ(store->getCostPerLevel(2, "hp"), 100);
    EXPECT_EQ(store->getCostPerLevel(3, "hp"), 250);
    EXPECT_EQ(store->getCostPerLevel(4, "hp"), 0);
    EXPECT_EQ(store->getCostPerLevel(0, "hp"), 0);
    // An empty entry between commas is an entry of 0.
    EXPECT_EQ(store->getMaxLevelForKey("power"), 3);
    EXPECT_EQ(store->getValuePerLevel(2, "power"), 0);
    // The step is 12 - 0 = 12, because the empty second entry keeps its place; dropping it would
    // leave only two levels.
    EXPECT_EQ(store->getIncreaseAmountByLevel(3, "power"), 12);
    // An empty list, and a stat the table does not have.
    for (const char* stat : {"rage", "luck"}) {
        // A stat without values answers 0 to every question, so callers need not ask first whether
        // it exists.
        EXPECT_EQ(store->getMaxLevelForKey(stat), 0) << stat;
        EXPECT_EQ(store->getValuePerLevel(1, stat), 0) << stat;
        EXPECT_EQ(store->getCostPerLevel(1, stat), 0) << stat;
        EXPECT_EQ(store->getIncreaseAmountByLevel(2, stat), 0) << stat;
    }
}

TEST_F(DataManagerTest, StarScoresAppendReplaceAndRefuseGaps) {
    store->prepareCharacterData(0);
    EXPECT_EQ(store->getStarScore(1), 0);
    // The stars come first and the stage second. The calls build {2}, then {2, 3}, and the last
    // one replaces stage 1 to give {1, 3}: a lower score replaces a higher one.
    store->setStarScore(2, 1);
    store->setStarScore(3, 2);
    store->setStarScore(1, 1);
    EXPECT_EQ(store->activeData->starScores, (std::vector<int>{1, 3}));
    // Stages count from 1, so 0 is no stage. It gives 0 stars, as does stage 3, which has no score
    // yet.
    EXPECT_EQ(store->getStarScore(0), 0);
    EXPECT_EQ(store->getStarScore(2), 3);
    EXPECT_EQ(store->getStarScore(3), 0);
    EXPECT_EQ(store->getTotalStarScores(), 4);
    // With two scores stored only stage 3 could be appended; stage 4 would leave a gap.
    for (int stage : {4, 0, -1}) {
        // Cleared in each round, or the line logged for one stage would satisfy the check for the
        // next.
        ink::LogBuffer::clear();
        store->setStarScore(3, stage);
        EXPECT_TRUE(ink::LogBuffer::contains("Invalid operation")) << stage;
    }
    EXPECT_EQ(store->activeData->starScores, (std::vector<int>{1, 3}));
}

TEST_F(DataManagerTest, WithoutAnActiveSlotNothingIsSavedOrCounted) {
    EXPECT_EQ(store->getTotalStarScores(), 0);
    EXPECT_EQ(store->getStarScore(1), 0);
    store->setStarScore(3, 1);
    // Saving with no active slot must do nothing, neither fail nor create a slot.
    store->saveCoins(10);
    store->saveActiveCharacterData();
    EXPECT_FALSE(store->saveDataExists(0));
}

TEST_F(DataManagerTest, ANewHeroGetsLevelOneValuesAndCreatesItsSlot) {
    store->prepareCharacterData(1);
    // Preparing a slot only makes its data in memory; building the hero is what first writes it to
    // the host.
    EXPECT_FALSE(store->saveDataExists(1));
    // This unsaved choice survives the hero's loading because the host has no slot yet that could
    // replace it.
    store->activeData->difficultyMultiplier = 2.0f;  // chosen with the new game
    Stickman* hero = buildHero();
    // Each of these is the first value in its stat table; rage is 0 because its list is empty.
    EXPECT_EQ(hero->getHP(), 10);
    EXPECT_EQ(hero->getMaxHp(), 10);
    EXPECT_EQ(hero->getPower(), 8);
    EXPECT_EQ(hero->getCritical(), 5);
    EXPECT_EQ(hero->getDefense(), 2);
    EXPECT_EQ(hero->getSpecial(), 200);
    EXPECT_EQ(hero->getRage(), 0);
    EXPECT_EQ(hero->getCoins(), 0);
    EXPECT_EQ(hero->getLevel(), 1);
    EXPECT_EQ(hero->getMinExp(), 0);
    EXPECT_EQ(hero->getMaxExp(), 99);
    ASSERT_TRUE(store->saveDataExists(1));
    EXPECT_FALSE(store->saveDataExists(0));
    CharacterData* saved = CharacterData::createWithXML(host.getString("character1", ""));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->difficultyMultiplier, 2.0f);
    EXPECT_EQ(saved->maxHP, 10);
    // The starting combinations are saved with the new slot, so the hero has an attack from the
    // first load.
    EXPECT_EQ(saved->comboManager->getRoot()->getChildren()[0]->getActionName(), "slashKick1");
}

TEST_F(DataManagerTest, BuildingAHeroReloadsTheSlotAndDropsUnsavedChanges) {
    store->prepareCharacterData(0);
    Stickman* hero = buildHero();
    hero->setExperience(150);
    // The 40 coins stay with the hero until saveData writes them along with the rest.
    hero->setCoinsWithNoSave(40);
    hero->setMaxHp(55);
    hero->saveData();
    // Writes the coins of the slot directly, so the next hero gets 75 and not the 40 saved just
    // before.
    store->saveCoins(75);

    store->activeData->levelsCompleted = 9;  // not saved
    Stickman* again = buildHero();
    EXPECT_EQ(store->activeData->levelsCompleted, 0);
    EXPECT_EQ(again->getExperience(), 150);
    EXPECT_EQ(again->getCoins(), 75);
    EXPECT_EQ(again->getMaxHp(), 55);
    // The level and its bounds follow from the experience: 150 lies between 100 and 299, which is
    // level 2.
    EXPECT_EQ(again->getLevel(), 2);
    EXPECT_EQ(again->getMinExp(), 100);
    EXPECT_EQ(again->getMaxExp(), 299);
}

TEST_F(DataManagerTest, AFallenHeroIsSavedWithNoHitPointsAndLoadsWithoutAMend) {
    store->prepareCharacterData(0);
    Stickman* hero = buildHero();
    hero->setHP(-6);  // the blow that felled him went past his last hit point
    hero->saveData();
    CharacterData* saved = CharacterData::createWithXML(host.getString("character0", ""));
    ASSERT_NE(saved, nullptr);
    // The save holds 0 instead of -6. A negative value would be out of range on the next load and
    // would log a mend for an ordinary defeat.
    EXPECT_EQ(saved->hp, 0);
    ink::LogBuffer::clear();
    Stickman* again = buildHero();
    EXPECT_EQ(again->getHP(), 0);
    EXPECT_FALSE(ink::LogBuffer::contains("out of range"));
}

TEST_F(DataManagerTest, ANewGameClearsTheSlotAndBothGuideFlags) {
    store->prepareCharacterData(0);
    buildHero();
    store->setShowedSkillUpgradeGuide(true);
    store->setShowedStatUpgradeGuide(true);
    store->resetData(1);
    EXPECT_TRUE(store->saveDataExists(0));
    // The fallback "x" shows that the key is still there with an empty text, and saveDataExists
    // counts such a slot as missing.
    EXPECT_EQ(host.getString("character1", "x"), "");
    // Read with a fallback of true, so only a stored false passes.
    EXPECT_FALSE(host.getBool("showedSkillUpgradeGuide", true));
    EXPECT_FALSE(store->showedSkillUpgradeGuide);
    EXPECT_FALSE(store->showedStatUpgradeGuide);
    // The active data is let go even though slot 0 was the active one and slot 1 was cleared.
    EXPECT_EQ(store->activeData, nullptr);
    store->resetData(0);
    EXPECT_FALSE(store->saveDataExists(0));
}

TEST_F(DataManagerTest, AnUnreadableSlotIsKeptAsideAndTheHeroStartsAfresh) {
    // The inner root tag is opened again instead of closed, so the text is not well-formed XML.
    const std::string broken = "<?xml version=\"1.0\"?><root><coins value=\"900\"><root>";
    host.setString("character0", broken);
    store->prepareCharacterData(0);
    // An unreadable slot still leaves usable data behind, so building a hero needs no special
    // case.
    ASSERT_NE(store->activeData, nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("Error occurred while attempting to open XML file"));
    EXPECT_TRUE(ink::LogBuffer::contains("character0: the save does not parse"));
    // The text is kept exactly as found, under a key of its own, before a new save can take its
    // place.
    EXPECT_EQ(host.getString("character0.unreadable", ""), broken);

    Stickman* hero = buildHero();
    EXPECT_EQ(hero->getMaxHp(), 10);
    EXPECT_EQ(hero->getLevel(), 1);
    // The new hero has overwritten the slot with a save that parses, and the copy set aside is
    // untouched.
    EXPECT_NE(CharacterData::createWithXML(host.getString("character0", "")), nullptr);
    EXPECT_EQ(host.getString("character0.unreadable", ""), broken);
}

TEST_F(DataManagerTest, ASlotWhoseCombinationsDoNotReadKeepsThemAsideAndThePlayerKeepsPlaying) {
    store->prepareCharacterData(0);
    store->activeData->coins = 480;
    store->activeData->powerLevel = 3;
    std::string slot = store->activeData->toXML();
    // The combination text inside the slot is cut short: the slot itself still parses.
    const std::size_t combos = slot.find("<items");
    ASSERT_NE(combos, std::string::npos);
    // Swaps the six characters of "<items" for "<items<", which breaks the combination text at its
    // first tag.
    slot.replace(combos, 6, "<items<");
    host.setString("character0", slot);

    Stickman* hero = buildHero();
    // Only the combinations are given up; coins and stat levels from the same slot are kept.
    EXPECT_EQ(hero->getCoins(), 480);
    EXPECT_EQ(store->activeData->powerLevel, 3);
    EXPECT_EQ(host.getString("character0.unreadable", ""), slot) << "the bought skill levels are kept";
    EXPECT_TRUE(ink::LogBuffer::contains("character0: its combination text does not read"));
    const CharacterData* fresh = CharacterData::createWithHero(0);
    // The lost combinations are replaced by those of a new hero, compared here as XML text.
    EXPECT_EQ(store->activeData->comboManager->toXML(), fresh->comboManager->toXML()) << "the hero can attack";

    hero->saveData();
    // An empty list of combinations must not reach the save, or the next load would give a hero
    // without attacks.
    EXPECT_EQ(host.getString("character0", "").find("<items/>"), std::string::npos);
    EXPECT_EQ(host.getString("character0.unreadable", ""), slot);
}

TEST_F(DataManagerTest, ValuesOutOfTheirRangeAreMendedOnLoadWithALogLine) {
    store->prepareCharacterData(0);
    CharacterData& damaged = *store->activeData;
    damaged.levelsCompleted = -9;
    damaged.hpLevel = 99999;
    damaged.powerLevel = -3;
    damaged.coins = -50;
    damaged.survivalScore = -1;
    damaged.difficultyMultiplier = 7.5f;
    damaged.starScores = {3, 5, -2, 1};
    // Taken from the table, so the limit for hpLevel follows the stat data and is not a fixed
    // number.
    const int topHpLevel = store->getMaxLevelForKey("hp");
    ASSERT_GT(topHpLevel, 1);
    // Writes the bad values as XML that parses, so the load below has to catch them by range
    // alone.
    host.setString("character0", damaged.toXML());

    store->prepareCharacterData(0);
    const CharacterData& mended = *store->activeData;
    EXPECT_EQ(mended.levelsCompleted, 0);
    EXPECT_EQ(mended.hpLevel, topHpLevel);
    EXPECT_EQ(mended.powerLevel, 0);
    EXPECT_EQ(mended.coins, 0);
    EXPECT_EQ(mended.survivalScore, 0);
    EXPECT_FLOAT_EQ(mended.difficultyMultiplier, 2.0f);
    // Each score is brought into 0 to 3 on its own: 5 becomes 3, -2 becomes 0, and the sound ones
    // keep their places.
    EXPECT_EQ(mended.starScores, (std::vector<int>{3, 3, 0, 1}));
    EXPECT_TRUE(ink::LogBuffer::contains("character0: \"levelsCompleted\" -9 is out of range (0 to 40); mended to 0"));
    // The log names stages from 1, so the second entry is stage 2.
    EXPECT_TRUE(ink::LogBuffer::contains("character0: \"starScores of stage 2\" 5 is out of range (0 to 3)"));
    EXPECT_TRUE(ink::LogBuffer::contains("character0: \"hpLevel\" 99999 is out of range"));

    // Stage 41 and on are no stages: a save that lists them keeps the forty.
    damaged.starScores.assign(45, 2);
    damaged.levelsCompleted = 1000;
    host.setString("character0", damaged.toXML());
    ink::LogBuffer::clear();
    store->prepareCharacterData(0);
    // The five scores past the fortieth are dropped, and 1000 completed levels become 40.
    EXPECT_EQ(store->activeData->starScores.size(), 40u);
    EXPECT_EQ(store->activeData->levelsCompleted, 40);

    // A sound save says nothing.
    host.setString("character0", store->activeData->toXML());
    ink::LogBuffer::clear();
    // The mended data, written and loaded again, must be within every range, or each load would
    // log the same mend anew.
    store->prepareCharacterData(0);
    EXPECT_FALSE(ink::LogBuffer::contains("out of range"));
}

TEST_F(DataManagerTest, ABrokenSlotGivesWayToItsReadableSecondCopy) {
    store->prepareCharacterData(0);
    store->activeData->coins = 1234;
    const std::string good = store->activeData->toXML();
    const std::string broken = "<root><coins value=\"5\">";
    host.setString("character0", broken);
    // The second copy is used only because the slot itself does not parse; without one the hero
    // would start afresh.
    host.setString("character0.duplicate", good);

    Stickman* hero = buildHero();
    EXPECT_EQ(hero->getCoins(), 1234);
    // The good copy moves into the slot and its own key goes, while the broken text is set aside
    // as usual.
    EXPECT_EQ(host.getString("character0", ""), good);
    EXPECT_FALSE(host.contains("character0.duplicate"));
    EXPECT_EQ(host.getString("character0.unreadable", ""), broken);
    EXPECT_TRUE(ink::LogBuffer::contains("character0: its second copy \"character0.duplicate\" reads"));
}

// Has no SetUp of its own: startUp does the migration, so each test must fill the older store, and
// the host if needed, before calling it.
class MigrationTest : public DataTestFixture {
protected:
    ink::UserDefault& legacy = ink::UserDefault::shared();
    DataManager* store = DataManager::sharedManager();
};

TEST_F(MigrationTest, OlderSettingsAndSlotsAreCopiedOnceAndChecked) {
    const std::string slot = CharacterData::createWithHero(1)->toXML();
    legacy.setStringForKey("character1", slot);
    legacy.setBoolForKey("hasReviewed", true);
    legacy.setIntegerForKey("launchCount", 14);
    legacy.setIntegerForKey("nextReviewRequestCount", 20);
    legacy.setFloatForKey("musicVolume", 0.25f);
    // An empty text counts as no value, so the host ends up with the default volume of 1 instead
    // of 0.
    legacy.setStringForKey("sfxVolume", "");
    legacy.setIntegerForKey("classicModeTotalScore", 999);
    store->startUp();

    EXPECT_TRUE(ink::LogBuffer::contains("passed validation."));
    EXPECT_TRUE(host.getBool("hasCompletedMigration", false));
    EXPECT_EQ(host.getString("character1", ""), slot);
    // A slot the older store lacks is not created in the host.
    EXPECT_FALSE(host.contains("character0"));
    EXPECT_TRUE(host.getBool("hasReviewed", false));
    EXPECT_EQ(host.getInt("launchCount", 0), 14);
    EXPECT_EQ(host.getFloat("musicVolume", 0), 0.25f);
    EXPECT_EQ(host.getFloat("sfxVolume", 0), 1.0f);
    // The classic mode total is the one setting here that is not carried over.
    EXPECT_FALSE(host.contains("classicModeTotalScore"));
    // The fields already hold the copied values after the same startUp, so the settings are read
    // after the migration.
    EXPECT_EQ(store->launchCount, 14);
    EXPECT_EQ(store->nextReviewRequestCount, 20);
    EXPECT_EQ(store->musicVolume, 0.25f);
    EXPECT_EQ(legacy.getStringForKey("character1"), slot);  // the older store is left as it was

    // A second start never migrates again, whatever the older store holds.
    legacy.setIntegerForKey("launchCount", 50);
    ink::LogBuffer::clear();
    store->startUp();
    // "validation." ends both the passed and the failed message, so this rules out a second run
    // with either result.
    EXPECT_FALSE(ink::LogBuffer::contains("validation."));
    EXPECT_EQ(store->launchCount, 14);
}

TEST_F(MigrationTest, ASlotTheHostAlreadyHoldsIsNeverOverwritten) {
    CharacterData* newer = CharacterData::createWithHero(0);
    newer->coins = 1234;
    host.setString("character0", newer->toXML());
    CharacterData* older = CharacterData::createWithHero(0);
    older->coins = 5;
    legacy.setStringForKey("character0", older->toXML());
    CharacterData* onlyOlder = CharacterData::createWithHero(1);
    legacy.setStringForKey("character1", onlyOlder->toXML());
    store->startUp();

    EXPECT_EQ(host.getString("character0", ""), newer->toXML());
    // The choice is made slot by slot: slot 0 keeps the host's 1234 coins, while the empty slot 1
    // is still filled from the older store.
    EXPECT_EQ(host.getString("character1", ""), onlyOlder->toXML());
    EXPECT_TRUE(ink::LogBuffer::contains("character0: the host already holds this slot; kept it"));
    // A slot that was kept does not count as a failed copy, although it differs from the older
    // one.
    EXPECT_TRUE(ink::LogBuffer::contains("passed validation."));
    EXPECT_TRUE(host.getBool("hasCompletedMigration", false));
}

TEST_F(MigrationTest, SettingsWithoutSlotsAreNotMigrated) {
    legacy.setIntegerForKey("launchCount", 14);
    legacy.setBoolForKey("hasReviewed", true);
    // Only a saved slot counts as older data; settings alone do not start a migration, and its
    // flag stays unset.
    EXPECT_FALSE(store->legacyDataExists());
    store->startUp();
    EXPECT_FALSE(ink::LogBuffer::contains("validation."));
    EXPECT_FALSE(host.contains("hasCompletedMigration"));
    EXPECT_EQ(store->launchCount, 0);
    EXPECT_FALSE(store->hasReviewed);
}

// A host that loses one kind of write, so the read-back check has something to catch.
class ForgetfulHost : public MemoryHost {
public:
    void setString(const std::string& key, const std::string& value) override {
        // Keeps the first half of each text: "<root/>" has 7 characters, so 3 are stored, "<ro".
        // The other kinds of value go through MemoryHost unchanged.
        MemoryHost::setString(key, value.substr(0, value.size() / 2));
    }
};

TEST_F(MigrationTest, ACopyThatDoesNotReadBackIsLoggedAsFailedAndNotRetried) {
    ForgetfulHost forgetful;
    // From here the store writes to this host, so the checks below ask it and not the fixture's
    // own.
    HostBridge::install(&forgetful);
    legacy.setStringForKey("character0", "<root/>");
    store->startUp();
    EXPECT_TRUE(ink::LogBuffer::contains("failed validation."));
    // The flag is set even when the check fails, which is why the second start below does not copy
    // again.
    EXPECT_TRUE(forgetful.getBool("hasCompletedMigration", false));
    ink::LogBuffer::clear();
    store->startUp();
    EXPECT_FALSE(ink::LogBuffer::contains("validation."));
}

}  // namespace
