// The game follows the online leaderboard the preferences name while it runs: a server set in
// the options (or a name changed) takes effect at the next frame, an address removed goes offline.

#include "platform/launch/LeaderboardSettings.h"

#include <gtest/gtest.h>

#include "base/HostBridge.h"
#include "base/OnlinePlayer.h"
#include "engine/io/IoTestHelpers.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/SubmissionQueue.h"

class OnlineLeaderboardTest : public ::testing::Test {
protected:
    void SetUp() override { HostBridge::install(&host); }
    void TearDown() override { HostBridge::install(nullptr); }

    static DesktopHostSettings quietSettings() {
        DesktopHostSettings settings;
        settings.urlOpener = "";
        return settings;
    }

    ink::test::TempFolder dataFolder;
    DesktopHost host{dataFolder.path(), quietSettings()};
};

TEST_F(OnlineLeaderboardTest, GoesOnlineAnewWhenTheServerOrTheNameChanges) {
    OnlineLeaderboard online(host);
    EXPECT_EQ(online.queue(), nullptr) << "no server set";

    // Nothing listens on the discard port: the queue keeps its runs for later.
    host.setString(online::kAddressKey, "http://127.0.0.1:9");
    online.follow();
    ASSERT_NE(online.queue(), nullptr);
    const std::string madeUp = host.getString(online::kNameKey, "");
    EXPECT_FALSE(madeUp.empty()) << "going online names the player";
    EXPECT_EQ(online.queue()->snapshot().playerName, madeUp);
    SubmissionQueue* first = online.queue();
    online.follow();
    EXPECT_EQ(online.queue(), first) << "nothing changed, nothing done";

    host.setString(online::kNameKey, "Zed");
    online.follow();
    ASSERT_NE(online.queue(), nullptr);
    EXPECT_EQ(online.queue()->snapshot().playerName, "Zed");

    host.remove(online::kAddressKey);
    online.follow();
    EXPECT_EQ(online.queue(), nullptr);
}
