/*
 * Exercises a key-value store kept in an XML file: values are set and flushed, then the store is
 * pointed at the same path again so that reads come from disk. The store is one shared object, so
 * the fixture gives it a file in a fresh temporary folder before each test and clears the path
 * afterwards. Several tests also read the captured log, to tell a quiet load from a reported one.
 */
#include "engine/io/UserDefault.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "IoTestHelpers.h"

namespace ink {
namespace {

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { store.setFilePath(path); }
    void TearDown() override { store.setFilePath(""); }
    // Forgets memory so the next read comes from the file.
    void reopen() { store.setFilePath(path); }

    // Built in this order and destroyed in reverse: the folder has to exist before the path is
    // formed from it.
    test::QuietLog quiet;
    const test::ResourceFolder folder;
    const std::string path = folder / "engineSettings.xml";
    UserDefault& store = UserDefault::shared();
};

TEST_F(UserDefaultTest, EveryTypeReadsBackFaithfullyAfterAFlush) {
    // The value is itself XML, with a CDATA section whose ]]> would end an enclosing one early and
    // a bare ampersand, so it survives only if the writer escapes it.
    const std::string slot =
        "<?xml version=\"1.0\"?>\n<character>\n\t<coins>1200</coins>\n\t<combo><![CDATA[P,K]]></combo> & more\n</character>";
    store.setBoolForKey("hasReviewed", true);
    store.setBoolForKey("showedStatUpgradeGuide", false);
    // The lowest 32-bit int, written as a subtraction because 2147483648 does not fit an int.
    store.setIntegerForKey("launchCount", -2147483647 - 1);
    store.setFloatForKey("musicVolume", 0.3f);
    store.setFloatForKey("sfxVolume", 1.0f / 3);
    // The sum is 0.30000000000000004, not 0.3, so the exact comparison below needs 17 significant
    // digits in the file.
    store.setDoubleForKey("precise", 0.1 + 0.2);
    store.setStringForKey("character1", slot);
    store.setStringForKey("blank", "");
    store.setStringForKey("spaces", "  \n\t ");
    ASSERT_TRUE(store.flush());

    reopen();
    EXPECT_TRUE(store.getBoolForKey("hasReviewed"));
    EXPECT_FALSE(store.getBoolForKey("showedStatUpgradeGuide", true));
    EXPECT_EQ(store.getIntegerForKey("launchCount"), -2147483647 - 1);
    EXPECT_EQ(store.getFloatForKey("musicVolume"), 0.3f);
    EXPECT_EQ(store.getFloatForKey("sfxVolume"), 1.0f / 3);
    EXPECT_EQ(store.getDoubleForKey("precise"), 0.1 + 0.2);
    EXPECT_EQ(store.getStringForKey("character1"), slot);
    EXPECT_EQ(store.getStringForKey("spaces"), "  \n\t ");
    // An empty string is a stored value: the key exists and the fallback stays unused.
    EXPECT_TRUE(store.hasKey("blank"));
    EXPECT_EQ(store.getStringForKey("blank", "fallback"), "");
    EXPECT_TRUE(LogBuffer::lines().empty());
}

TEST_F(UserDefaultTest, AbsentKeysAndUnreadableTextGiveTheFallback) {
    store.setStringForKey("words", "not a number");
    EXPECT_FALSE(store.hasKey("character0"));
    EXPECT_EQ(store.getStringForKey("character0"), "");
    EXPECT_EQ(store.getStringForKey("character0", "none"), "none");
    EXPECT_EQ(store.getIntegerForKey("nextReviewRequestCount"), 0);
    EXPECT_EQ(store.getFloatForKey("musicVolume", 1.0f), 1.0f);
    EXPECT_TRUE(store.getBoolForKey("hasReviewed", true));
    EXPECT_EQ(store.getIntegerForKey("words", 9), 9);
    EXPECT_EQ(store.getFloatForKey("words", 0.5f), 0.5f);
}

TEST_F(UserDefaultTest, MissingOrBrokenFilesReadAsEmptyWithoutTouchingThem) {
    EXPECT_EQ(store.getIntegerForKey("launchCount", 3), 3);
    EXPECT_FALSE(std::filesystem::exists(path));

    for (const char* broken : {"", "<settings><launchCount>4</launchCount>", "<!-- only a comment -->", "garbage\x01\xff"}) {
        SCOPED_TRACE(broken);
        folder.write("engineSettings.xml", broken);
        LogBuffer::clear();
        reopen();
        // The second file holds a launchCount of 4, but its root is never closed; a file that
        // fails to parse gives no values, so the fallback 3 comes back.
        EXPECT_EQ(store.getIntegerForKey("launchCount", 3), 3);
        EXPECT_TRUE(LogBuffer::contains(path)) << "the log names the file";
        EXPECT_EQ(FileUtils::shared().getStringFromFile(path), broken);
    }
}

TEST_F(UserDefaultTest, APipeInPlaceOfTheFileReadsAsEmptyWithoutWaiting) {
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    reopen();
    EXPECT_EQ(store.getIntegerForKey("launchCount", 3), 3);
    EXPECT_TRUE(LogBuffer::contains("not a regular file"));
}

TEST_F(UserDefaultTest, ReadsFilesWrittenByHandWithAnyRootName) {
    folder.write("engineSettings.xml",
                 "<?xml version=\"1.0\"?>\n<root>\n  <launchCount>12</launchCount>\n  <musicVolume>0.5</musicVolume>\n"
                 "  <hasReviewed>true</hasReviewed>\n  <character0>&lt;a/&gt;</character0>\n  <empty/>\n</root>\n");
    reopen();
    EXPECT_EQ(store.getIntegerForKey("launchCount"), 12);
    EXPECT_EQ(store.getFloatForKey("musicVolume"), 0.5f);
    EXPECT_TRUE(store.getBoolForKey("hasReviewed"));
    EXPECT_EQ(store.getStringForKey("character0"), "<a/>");
    // A self-closed element counts as present with empty text, so the fallback is not used.
    EXPECT_EQ(store.getStringForKey("empty", "x"), "");
}

TEST_F(UserDefaultTest, KeysThatCannotBeElementNamesAreRefused) {
    for (const char* bad : {"", "two words", "9lives", "a<b", "-dash"}) {
        LogBuffer::clear();
        store.setIntegerForKey(bad, 1);
        EXPECT_FALSE(store.hasKey(bad)) << bad;
        EXPECT_TRUE(LogBuffer::contains("refused")) << bad;
    }
    // Digits, dots and dashes are refused at the start of a key but accepted later in it.
    store.setIntegerForKey("character_0.v-2", 1);
    ASSERT_TRUE(store.flush());
    reopen();
    EXPECT_EQ(store.getIntegerForKey("character_0.v-2"), 1);
}

TEST_F(UserDefaultTest, RemovedKeysStayRemovedAfterAFlush) {
    store.setIntegerForKey("launchCount", 5);
    store.setIntegerForKey("other", 6);
    store.removeKey("launchCount");
    ASSERT_TRUE(store.flush());
    reopen();
    EXPECT_FALSE(store.hasKey("launchCount"));
    EXPECT_EQ(store.getIntegerForKey("other"), 6);
}

TEST_F(UserDefaultTest, DefaultFileLivesInTheWritablePath) {
    FileUtils::shared().setWritablePath(folder.path().string());
    store.setFilePath("");
    EXPECT_EQ(store.getFilePath(), (folder.path() / UserDefault::kDefaultFileName).string());
}

}  // namespace
}  // namespace ink
