/*
 * Checks the saved record of one hero: its starting values, the XML it writes, and how forgiving
 * the reader is. Records come from createWithHero or from createWithXML, and most tests send one
 * through toXML and back to compare the fields. Messages for bad or partial text are looked up in
 * the shared log, which the fixture empties before each test. No test deletes a record; the
 * fixture drains the autorelease pool afterwards.
 */
#include "data/CharacterData.h"

#include <gtest/gtest.h>

#include "data/DataTestFixture.h"

namespace {

class CharacterDataTest : public DataTestFixture {
protected:
    // Each integer field gets a value no other one has, so a pair swapped on only one side,
    // writing or reading, shows up. The experience has seven digits on purpose, and the star list
    // ends in 0 to show that a zero entry is kept.
    static CharacterData* filled() {
        CharacterData* record = CharacterData::createWithHero(0);
        record->difficultyMultiplier = 2.0f;
        record->experience = 1234567.0f;
        record->levelsCompleted = 12;
        record->hpLevel = 4;
        record->criticalLevel = 2;
        record->defenseLevel = 3;
        record->specialLevel = 5;
        record->rageLevel = 6;
        record->powerLevel = 7;
        record->currentLevel = 9;
        record->coins = 98765;
        record->hp = 150;
        record->maxHP = 180;
        record->critical = 11;
        record->power = 13;
        record->defense = 17;
        record->special = 290;
        record->rage = 8;
        record->hasSharedOnFB = true;
        record->starScores = {3, 2, 1, 0};
        record->survivalScore = 4321;
        return record;
    }

    // Whatever is not passed in is missing from the text, which lets a test read a record with
    // chosen gaps.
    static std::string slotText(const std::string& elements) {
        return "<?xml version=\"1.0\"?><root>" + elements + "</root>";
    }
};

TEST_F(CharacterDataTest, AFreshRecordHasTheDefaultsAndTheHerosCombinationFile) {
    CharacterData* record = CharacterData::createWithHero(1);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->difficultyMultiplier, 0.5f);
    EXPECT_EQ(record->experience, 0);
    for (const char* key : {"hpLevel", "powerLevel", "defenseLevel", "rageLevel", "specialLevel", "criticalLevel"})
        EXPECT_EQ(record->getValueForKey(key), 1) << key;
    // Only the levels start at 1. The values stay 0 until a hero is first built from the record
    // and takes them from the stat tables.
    EXPECT_EQ(record->coins + record->hp + record->maxHP + record->levelsCompleted + record->survivalScore, 0);
    EXPECT_TRUE(record->starScores.empty());
    EXPECT_FALSE(record->hasSharedOnFB);
    ASSERT_EQ(record->comboManager->getRoot()->getChildren().size(), 1u);
    EXPECT_EQ(record->comboManager->getRoot()->getChildren()[0]->getActionName(), "slashKick1");

    EXPECT_EQ(CharacterData::createWithHero(0)->comboManager->getRoot()->getChildren()[0]->getActionName(), "ryanPunch1");
    // Ids on either side of 0 and 1 give null, not a default hero.
    EXPECT_EQ(CharacterData::createWithHero(2), nullptr);
    EXPECT_EQ(CharacterData::createWithHero(-1), nullptr);
}

TEST_F(CharacterDataTest, WritesTheElementsInOrderWithStarsJoinedAndTheCombosAsCData) {
    CharacterData* record = filled();
    const std::string text = record->toXML();
    // With position 0, rfind can match only at the very start, so this is a prefix test.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>", 0), 0u);
    std::size_t last = 0;
    for (const char* element : {"<root>", "difficultyMultiplier value=\"2\"", "experience value=\"1234567\"",
                                "levelsCompleted", "hpLevel", "criticalLevel", "defenseLevel", "specialLevel",
                                "rageLevel", "powerLevel", "currentLevel", "coins value=\"98765\"", "hp value",
                                "maxHP", "critical value", "power value", "defense value", "special value",
                                "rage value", "hasSharedOnFB value=\"YES\"", "survivalScore", "starScores value=\"3,2,1,0\"",
                                "<ComboDefinition><![CDATA[<?xml version=\"1.0\"?>", "]]></ComboDefinition>", "</root>"}) {
        // Searching from the previous match is what enforces the order. Names that begin alike are
        // told apart by their text: "hp value" cannot match hpLevel, nor "power value" powerLevel.
        const std::size_t at = text.find(element, last);
        ASSERT_NE(at, std::string::npos) << element << " after offset " << last << " in\n" << text;
        last = at;
    }
    // An empty list still writes its element, so on reading it differs from a missing one, which
    // is logged.
    record->starScores.clear();
    EXPECT_NE(record->toXML().find("<starScores value=\"\"/>"), std::string::npos);
}

TEST_F(CharacterDataTest, ASlotSurvivesWritingAndReadingBackWithEqualValues) {
    CharacterData* record = filled();
    // Set after creation, so the combo comparison below covers more than what the hero's own
    // combination file supplies.
    record->comboManager->getRoot()->getChildren()[0]->setCurrentLevel(2);
    record->starScores.assign(700, 3);  // far beyond what a fixed working text could hold
    CharacterData* back = CharacterData::createWithXML(record->toXML());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->difficultyMultiplier, record->difficultyMultiplier);
    EXPECT_EQ(back->experience, record->experience);  // exact: no rounding to six digits
    for (const char* key : {"hpLevel", "powerLevel", "defenseLevel", "rageLevel", "specialLevel", "criticalLevel"})
        EXPECT_EQ(back->getValueForKey(key), record->getValueForKey(key)) << key;
    EXPECT_EQ(back->levelsCompleted, record->levelsCompleted);
    EXPECT_EQ(back->currentLevel, record->currentLevel);
    EXPECT_EQ(back->coins, record->coins);
    EXPECT_EQ(back->hp, record->hp);
    EXPECT_EQ(back->maxHP, record->maxHP);
    EXPECT_EQ(back->critical, record->critical);
    EXPECT_EQ(back->power, record->power);
    EXPECT_EQ(back->defense, record->defense);
    EXPECT_EQ(back->special, record->special);
    EXPECT_EQ(back->rage, record->rage);
    EXPECT_EQ(back->hasSharedOnFB, record->hasSharedOnFB);
    EXPECT_EQ(back->starScores, record->starScores);
    EXPECT_EQ(back->survivalScore, record->survivalScore);
    EXPECT_EQ(back->comboManager->toXML(), record->comboManager->toXML());
    // Comparing the whole text also covers any written field the list above leaves out.
    EXPECT_EQ(back->toXML(), record->toXML());
}

TEST_F(CharacterDataTest, ExperienceBeyondSixDigitsKeepsEveryPointAndOldTextsStillRead) {
    // Six significant digits would turn 1234567 into 1.23457e+06, which is 1234570. 999999 is the
    // last whole number that fits them, 16777216 is 2^24, up to which a float holds every whole
    // number, and 0.1 has no exact binary form. The comparison is exact, with no tolerance.
    const struct {
        float experience;
    } cases[] = {{999999.0f}, {1000001.0f}, {1234567.0f}, {16777216.0f}, {0.1f}, {12.75f}};
    for (const auto& c : cases) {
        CharacterData* record = CharacterData::createWithHero(0);
        record->experience = c.experience;
        EXPECT_EQ(CharacterData::createWithXML(record->toXML())->experience, c.experience);
    }
    // Written by the six-digit form: read as it always was.
    CharacterData* old = CharacterData::createWithXML(
        slotText("<experience value=\"1.23457e+06\"/><difficultyMultiplier value=\"1\"/><starScores value=\"\"/>"));
    ASSERT_NE(old, nullptr);
    // The digits lost when the text was written stay lost: 1.23457e+06 is 1234570.
    EXPECT_EQ(old->experience, 1234570.0f);
    EXPECT_EQ(old->difficultyMultiplier, 1.0f);
}

TEST_F(CharacterDataTest, ReadingRules) {
    CharacterData* record = CharacterData::createWithXML(
        "<?xml version=\"1.0\"?><slot><coins value=\"12abc\"/><hp/><hasSharedOnFB value=\"yes\"/>"
        "<maxHP value=\"99999999999\"/><starScores value=\"3,,1\"/><ComboDefinition><![CDATA[<items><item command=\"k\">"
        "<actions><action name=\"kick\"/></actions></item></items>]]></ComboDefinition></slot>");
    ASSERT_NE(record, nullptr);  // the root's name is not checked
    // Reading stops at the first character that is not a digit, so "12abc" gives 12.
    EXPECT_EQ(record->coins, 12);
    EXPECT_EQ(record->hp, 0);              // no "value": 0
    EXPECT_EQ(record->hpLevel, 0);         // missing element: 0
    EXPECT_EQ(record->difficultyMultiplier, 0.0f);
    EXPECT_FALSE(record->hasSharedOnFB);   // only "YES" exactly
    EXPECT_EQ(record->maxHP, 2147483647);  // clamped, not wrapped
    // The gap in "3,,1" counts as an entry of 0. Dropping it would move the 1 from stage 3 to
    // stage 2, since a score's place in the list is its stage.
    EXPECT_EQ(record->starScores, (std::vector<int>{3, 0, 1}));
    // The CDATA text is read as a document of its own, and here it does without an XML
    // declaration.
    EXPECT_EQ(record->comboManager->getRoot()->getChildren()[0]->getActionName(), "kick");
}

TEST_F(CharacterDataTest, WithoutStarsOrCombosTheRecordReadsEmptyListsAndSaysSo) {
    // The second argument names the slot and starts each message logged about it.
    CharacterData* record = CharacterData::createWithXML(slotText("<coins value=\"5\"/>"), "character0");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->starScores.empty());
    EXPECT_TRUE(record->comboManager->getRoot()->getChildren().empty());
    EXPECT_TRUE(ink::LogBuffer::contains("character0: no \"starScores\""));
    EXPECT_TRUE(ink::LogBuffer::contains("character0: no \"ComboDefinition\""));
    // Empty lists must not stop the record from being written and read again.
    EXPECT_NE(CharacterData::createWithXML(record->toXML()), nullptr);
}

TEST_F(CharacterDataTest, TextThatDoesNotParseGivesNoRecord) {
    // No text at all, a coins element that is never closed, and text without markup.
    for (const char* text : {"", "<root><coins value=\"1\"></root>", "just words"}) {
        // Without this, the message left by the previous text would satisfy the check.
        ink::LogBuffer::clear();
        EXPECT_EQ(CharacterData::createWithXML(text, "character1"), nullptr) << text;
        EXPECT_TRUE(ink::LogBuffer::contains("Error occurred while attempting to open XML file")) << text;
    }
    // A lone comment does parse, so this case gets past the parser and ends at a separate check
    // with its own message.
    EXPECT_EQ(CharacterData::createWithXML("<?xml version=\"1.0\"?><!-- nothing -->", "character1"), nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("character1: the document has no element"));
}

TEST_F(CharacterDataTest, LevelKeysAnswerOnlyForTheSixStats) {
    CharacterData* record = CharacterData::createWithHero(0);
    // Keys must match a stat's level name exactly. "special" is the stat's value and
    // "currentLevel" is no stat, so writes to them are dropped and reading "special" gives 0.
    record->setValueForKey(5, "specialLevel");
    record->setValueForKey(9, "special");
    record->setValueForKey(9, "currentLevel");
    EXPECT_EQ(record->specialLevel, 5);
    EXPECT_EQ(record->special, 0);
    EXPECT_EQ(record->currentLevel, 0);
    EXPECT_EQ(record->getValueForKey("special"), 0);
}

}  // namespace
