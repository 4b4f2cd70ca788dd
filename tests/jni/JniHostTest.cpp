/*
 * Drives JniHost against a Java VM running inside the test process. Values written through the
 * host are read back either through the host, which proves the round trip, or through static
 * methods of the Java test classes, which show what Java itself holds. SetUp clears the stored
 * preferences, the recorded activity calls and the log. TearDown then demands that no Java
 * exception is pending and that the VM printed no warning, so a JNI misuse fails a test even when
 * its values were right.
 */
#include "platform/host/JniHost.h"

#include <thread>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "jni/JavaVm.h"

namespace {

using namespace std::string_literals;

constexpr const char* kPreferences = "com/velmarko/ktb/PreferenceUtil";
constexpr const char* kActivity = "com/velmarko/ktb/KTBMainActivity";

class JniHostTest : public testing::Test {
protected:
    void SetUp() override {
        ink::LogBuffer::setEchoToStderr(false);
        ink::LogBuffer::clear();
        jnitest::callStaticVoid(kPreferences, "clear");
        // The result is dropped on purpose: taking the calls discards what earlier tests recorded,
        // and the activity test compares the whole record.
        jnitest::callStaticString(kActivity, "takeCalls");
    }

    void TearDown() override {
        EXPECT_FALSE(jnitest::env()->ExceptionCheck()) << "a Java exception was left pending";
        EXPECT_EQ(jnitest::vmOutput().find("WARNING"), std::string::npos) << jnitest::vmOutput();
    }

    JniHost host;
};

TEST_F(JniHostTest, EveryTypeRoundTrips) {
    host.setInt("launchCount", -42);
    host.setFloat("musicVolume", 0.1f);
    host.setString("character0", "<CharacterData coins=\"10\"/>");
    host.setBool("hasReviewed", true);
    host.setBool("showedStatUpgradeGuide", false);

    // The defaults differ from the stored values here and below, so a getter that quietly fell
    // back would be noticed.
    EXPECT_EQ(host.getInt("launchCount", 0), -42);
    EXPECT_EQ(host.getFloat("musicVolume", 1.0f), 0.1f);
    EXPECT_EQ(host.getString("character0", ""), "<CharacterData coins=\"10\"/>");
    EXPECT_TRUE(host.getBool("hasReviewed", false));
    EXPECT_FALSE(host.getBool("showedStatUpgradeGuide", true));
    EXPECT_TRUE(ink::LogBuffer::lines().empty());
}

TEST_F(JniHostTest, AbsentKeysGiveTheDefaultPassed) {
    EXPECT_EQ(host.getInt("launchCount", 5), 5);
    EXPECT_EQ(host.getFloat("sfxVolume", 0.5f), 0.5f);
    EXPECT_EQ(host.getString("character1", "empty"), "empty");
    EXPECT_TRUE(host.getBool("hasCompletedMigration", true));
    EXPECT_FALSE(host.getBool("hasCompletedMigration", false));
}

TEST_F(JniHostTest, ContainsAndRemove) {
    // Zero is a stored value like others, so contains must answer by the key and not by the value.
    host.setFloat("musicVolume", 0.0f);
    EXPECT_TRUE(host.contains("musicVolume"));
    EXPECT_FALSE(host.contains("sfxVolume"));
    host.remove("musicVolume");
    EXPECT_FALSE(host.contains("musicVolume"));
    EXPECT_EQ(host.getFloat("musicVolume", 1.0f), 1.0f);
}

// Java must see the real characters, not JNI's modified UTF-8 read as if it were UTF-8.
TEST_F(JniHostTest, TextArrivesInJavaAsTheSameCharacters) {
    const std::string key = "slot \xF0\x9F\x98\x80";
    // The s suffix keeps the zero byte and what follows it; a plain literal would end after the
    // "a".
    host.setString(key, "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE"s);
    // The helper lists code points in hex, so one emoji must show as 1f3ae and not as two
    // surrogates.
    EXPECT_EQ(jnitest::callStaticString(kPreferences, "describe", key), "73 6c 6f 74 20 1f600 = 61 0 e9 20ac 1f3ae ");
    EXPECT_EQ(host.getString(key, ""), "a\0\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xAE"s);
}

TEST_F(JniHostTest, TextFromJavaArrivesAsUtf8) {
    jnitest::callStaticVoid(kPreferences, "storeJavaText", "fromJava");
    EXPECT_EQ(host.getString("fromJava", ""), "nul\0\xF0\x9F\x98\x80\xC3\xA9\xE2\x82\xAC"s);
}

TEST_F(JniHostTest, LargeValuesRoundTrip) {
    // The three-byte character sits at the very end, where a value cut short or converted with a
    // wrong length would show.
    const std::string slot = std::string(100 * 1024, 'x') + "<\xE2\x9C\x93/>";
    host.setString("character0", slot);
    EXPECT_EQ(host.getString("character0", ""), slot);
}

TEST_F(JniHostTest, ActivityCallsReachTheHostWithTheirArguments) {
    host.updateTopScoreLeaderboard(0, 1234);
    // Five billion does not fit in 32 bits; narrowed to an int it would arrive as 705032704.
    host.updateTopScoreLeaderboard(1, 5'000'000'000LL);
    host.showLeaderBoard();
    host.showFBPage();
    host.showAppPage();
    host.showKeyboard(true);
    host.showKeyboard(false);
    EXPECT_EQ(jnitest::callStaticString(kActivity, "takeCalls"),
              "updateTopScoreLeaderboard(0, 1234)\n"
              "updateTopScoreLeaderboard(1, 5000000000)\n"
              "showLeaderBoard()\n"
              "showFBPage()\n"
              "showAppPage()\n"
              "showKeyboard(true)\n"
              "showKeyboard(false)");
}

TEST_F(JniHostTest, AJavaExceptionGivesTheDefaultAndLeavesNothingPending) {
    // A string stored under a key that is then read as an int makes the Java side throw.
    host.setString("launchCount", "not a number");
    EXPECT_EQ(host.getInt("launchCount", 7), 7);
    EXPECT_TRUE(ink::LogBuffer::contains("com/velmarko/ktb/PreferenceUtil.getInt threw"));
    EXPECT_FALSE(jnitest::env()->ExceptionCheck());
    // The failed read must leave the stored string as it was.
    EXPECT_EQ(host.getString("launchCount", ""), "not a number");
}

TEST_F(JniHostTest, AThreadOfItsOwnIsAttachedAndDetached) {
    int seen = 0;
    std::thread worker([&] {
        host.setInt("fromWorker", 9);
        seen = host.getInt("fromWorker", 0);
    });
    // The join comes before seen is read, so the two threads never touch it at once.
    worker.join();
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(host.getInt("fromWorker", 0), 9);
}

// Threads attached by the host have no Java frame that would free local references. A leaked
// one would keep each 100 KB string alive until the VM's 8 MB heap runs out and calls fail.
TEST_F(JniHostTest, ManyCallsOnAnAttachedThreadLeakNoReferences) {
    std::string slot(100 * 1024, 's');
    std::thread worker([&] {
        // 150 strings of 100 KB are about 15 MB, well past the heap if they stayed referenced.
        for (int i = 0; i < 150; ++i) host.setString("character0", slot + std::to_string(i));
    });
    worker.join();
    EXPECT_EQ(host.getString("character0", ""), slot + "149");
    EXPECT_TRUE(ink::LogBuffer::lines().empty()) << ink::LogBuffer::lines().front();
}

}  // namespace
