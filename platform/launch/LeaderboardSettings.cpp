#include "platform/launch/LeaderboardSettings.h"

#include "base/HostBridge.h"
#include "platform/host/LeaderboardClient.h"
#include "platform/launch/CommandLine.h"

void keepLeaderboardSettings(const LaunchOptions& options) {
    HostBridge& host = *HostBridge::instance();
    if (options.leaderboardUrl == "off") host.remove(LeaderboardClient::kUrlKey);
    else if (!options.leaderboardUrl.empty()) host.setString(LeaderboardClient::kUrlKey, options.leaderboardUrl);
    if (!options.playerName.empty()) host.setString(LeaderboardClient::kNameKey, options.playerName);
}

std::string leaderboardUrl() { return HostBridge::instance()->getString(LeaderboardClient::kUrlKey, ""); }
