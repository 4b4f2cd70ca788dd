/*
 * Checks the in-memory host from both sides: directly, as a typed key-value store and a tally of
 * leaderboard and page calls, and through HostBridge while it is installed there. Each test builds
 * a MemoryHost of its own, so stored values and counts never carry over from one to the next. The
 * installed pointer and the log outlive a test, so the last one sets the pointer back to null
 * while its host still exists.
 */
#include "base/MemoryHost.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(MemoryHost, KeepsEachTypeAndGivesTheDefaultForAnotherType) {
    MemoryHost host;
    host.setInt("count", 7);
    host.setFloat("volume", 0.25f);
    host.setString("slot", "<data/>");
    host.setBool("flag", true);

    EXPECT_EQ(host.getInt("count", 0), 7);
    EXPECT_FLOAT_EQ(host.getFloat("volume", 1.0f), 0.25f);
    EXPECT_EQ(host.getString("slot", ""), "<data/>");
    EXPECT_TRUE(host.getBool("flag", false));

    // A getter of the wrong type does not convert: "count" holds the int 7, yet getFloat answers
    // its default of -1.
    EXPECT_EQ(host.getInt("volume", -1), -1);
    EXPECT_FLOAT_EQ(host.getFloat("count", -1.0f), -1.0f);
    EXPECT_EQ(host.getString("flag", "none"), "none");
    EXPECT_FALSE(host.getBool("count", false));
}

TEST(MemoryHost, SettingAKeyAgainReplacesItsValueAndType) {
    MemoryHost host;
    host.setInt("key", 3);
    host.setString("key", "text");
    EXPECT_EQ(host.getString("key", ""), "text");
    EXPECT_EQ(host.getInt("key", -1), -1);
}

TEST(MemoryHost, ContainsAndRemove) {
    MemoryHost host({{"volume", 0.0f}});
    EXPECT_TRUE(host.contains("volume"));
    EXPECT_FLOAT_EQ(host.getFloat("volume", 1.0f), 0.0f);
    host.remove("volume");
    host.remove("never there");
    EXPECT_FALSE(host.contains("volume"));
    EXPECT_FLOAT_EQ(host.getFloat("volume", 1.0f), 1.0f);
}

TEST(MemoryHost, RecordsActivityCalls) {
    MemoryHost host;
    host.updateTopScoreLeaderboard(0, 1200);
    // Five billion does not fit in 32 bits, so a score narrowed on its way into the report would
    // not compare equal below.
    host.updateTopScoreLeaderboard(1, 5'000'000'000LL);
    host.showLeaderBoard();
    host.showFBPage();
    host.showAppPage();
    host.showAppPage();

    const std::vector<MemoryHost::ScoreReport> expected{{0, 1200}, {1, 5'000'000'000LL}};
    EXPECT_EQ(host.scoreReports(), expected);
    EXPECT_EQ(host.leaderboardViews(), 1);
    EXPECT_EQ(host.socialPageOpens(), 1);
    EXPECT_EQ(host.storePageOpens(), 2);
}

TEST(HostBridge, InstalledHostServesUntilUninstalled) {
    ink::LogBuffer::setEchoToStderr(false);
    MemoryHost host;
    HostBridge::install(&host);
    HostBridge::instance()->setInt("launchCount", 4);
    EXPECT_EQ(host.getInt("launchCount", 0), 4);

    // With null installed, instance() still answers with a host; it knows nothing of the
    // launchCount of 4 set above.
    HostBridge::install(nullptr);
    HostBridge* fallback = HostBridge::instance();
    ASSERT_NE(fallback, nullptr);
    EXPECT_NE(fallback, &host);
    EXPECT_EQ(fallback->getInt("launchCount", 0), 0);
    EXPECT_TRUE(ink::LogBuffer::contains("No host installed"));
}

}  // namespace
