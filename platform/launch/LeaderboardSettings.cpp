/*
 * Keeps the server address and the player's name in the preferences, and holds the submission
 * queue made for them. The values in use are cached, and follow() compares them with the
 * preferences to decide when to retire the queue and go online anew.
 */
#include "platform/launch/LeaderboardSettings.h"

#include "base/HostBridge.h"
#include "base/OnlinePlayer.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/LeaderboardClient.h"
#include "platform/host/SubmissionQueue.h"
#include "platform/launch/CommandLine.h"

void keepLeaderboardSettings(const LaunchOptions& options) {
    HostBridge& host = *HostBridge::instance();
    // "off" removes the key, so leaderboardUrl() reads back empty, which goOnline() takes for no
    // server. An empty option leaves the kept value alone.
    if (options.leaderboardUrl == "off") host.remove(online::kAddressKey);
    else if (!options.leaderboardUrl.empty()) host.setString(online::kAddressKey, options.leaderboardUrl);
    if (!options.playerName.empty()) host.setString(online::kNameKey, options.playerName);
}

std::string leaderboardUrl() { return HostBridge::instance()->getString(online::kAddressKey, ""); }

namespace {

std::string storedName() { return HostBridge::instance()->getString(online::kNameKey, ""); }

}  // namespace

OnlineLeaderboard::OnlineLeaderboard(DesktopHost& host) : host_(host) { goOnline(); }

void OnlineLeaderboard::goOnline() {
    url_ = leaderboardUrl();
    name_.clear();
    if (url_.empty()) return;
    queue_ = std::make_unique<SubmissionQueue>(url_, playerIdentity(),
                                               host_.preferencesPath().parent_path() / "leaderboard-outbox");
    // The identity gives a name on first use.
    name_ = storedName();
    host_.goOnline(queue_.get());
}

OnlineLeaderboard::~OnlineLeaderboard() {
    // The host lets go of the queue before it is destroyed. Clearing leaving_ then blocks, because
    // a future from std::async waits for its task when destroyed.
    host_.goOnline(nullptr);
    queue_.reset();
    leaving_.clear();
}

void OnlineLeaderboard::follow() {
    // With no server name_ stays empty, so comparing names then would restart on each call.
    if (leaderboardUrl() == url_ && (!queue_ || storedName() == name_)) return;
    host_.goOnline(nullptr);
    // The future is kept because dropping it would wait right here. The move also leaves queue_
    // null, as it must be if no new server is set.
    if (queue_) leaving_.push_back(std::async(std::launch::async, [leaving = std::move(queue_)]() mutable { leaving.reset(); }));
    goOnline();
}
