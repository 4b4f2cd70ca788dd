#include "platform/host/DesktopHost.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "platform/host/HostFiles.h"
#include "platform/host/LeaderboardPanel.h"
#include "platform/host/PreferenceFile.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "stickbrawl";
constexpr const char* kPreferencesFile = "preferences.xml";
constexpr const char* kLeaderboardFile = "leaderboard.xml";

fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// Creates the folder when missing and takes it for this game; then clears what interrupted
// saves left in it (never the temporary file of another game's save under way).
FolderLock takeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) ink::log("Could not create the data folder %s: %s", folder.c_str(), error.message().c_str());
    FolderLock lock(folder);
    if (lock.isHeld()) {
        removeStaleTemporaries(folder / kPreferencesFile);
        removeStaleTemporaries(folder / kLeaderboardFile);
    }
    return lock;
}

std::string modeName(int mode) {
    switch (mode) {
        case 0: return "classic";
        case 1: return "survival";
        default: return "mode " + std::to_string(mode);
    }
}

}  // namespace

fs::path DesktopHost::defaultFolder() {
    // Relative values are to be ignored, as the base-directory convention says.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base = dataHome && fs::path(dataHome).is_absolute() ? fs::path(dataHome)
                                                                       : homeFolder() / ".local" / "share";
    return base / kFolderName;
}

DesktopHost::DesktopHost(const fs::path& folder, DesktopHostSettings settings)
    : DesktopHost(takeFolder(folder), folder, std::move(settings)) {}

// The folder is taken before anything in it is read.
DesktopHost::DesktopHost(FolderLock lock, const fs::path& folder, DesktopHostSettings settings)
    : PreferenceHost(lock.isHeld() ? readPreferenceFile(folder / kPreferencesFile) : PreferenceValues{}),
      lock_(std::move(lock)),
      preferencesPath_(folder / kPreferencesFile),
      settings_(std::move(settings)),
      leaderboard_(folder / kLeaderboardFile, settings_.leaderboardSize) {}

void DesktopHost::preferencesChanged() {
    if (!lock_.isHeld()) return;
    saveProblem_.clear();
    if (writePreferenceFile(preferencesPath_, values(), &saveProblem_)) return;
    if (saveHasFailed_) return;
    saveHasFailed_ = true;
    if (saveFailed_) saveFailed_(saveProblem_);
}

void DesktopHost::updateTopScoreLeaderboard(int mode, std::int64_t score) {
    if (lock_.isHeld()) leaderboard_.submit(mode, score);
}

namespace {

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The online boards as the queue last read them, the player's own place marked.
LeaderboardView onlineView(const SubmissionQueue::Snapshot& online) {
    LeaderboardView view;
    view.online = true;
    view.status = "ONLINE AS " + upper(online.playerName) + (online.reached ? "" : "  (SERVER NOT REACHED NOW)");
    for (const auto& [board, heading] : {std::pair{"survival1", "SURVIVAL 1"}, std::pair{"survival2", "SURVIVAL 2"},
                                         std::pair{"classic", "CLASSIC"}}) {
        LeaderboardView::Column& column = view.columns.emplace_back();
        column.heading = heading;
        const auto found = online.boards.find(board);
        if (found == online.boards.end()) continue;
        const LeaderboardClient::Board& read = found->second;
        bool ownShown = false;
        for (const LeaderboardClient::Entry& entry : read.best) {
            if (column.rows.size() == LeaderboardPanel::kRows) break;
            const bool own = read.own && entry.name == read.own->name;
            ownShown |= own;
            column.rows.push_back({entry.rank, upper(entry.name), entry.score, own});
        }
        if (read.own && !ownShown) column.own = {read.own->rank, upper(read.own->name), read.own->score, true};
    }
    view.note = online.lastVerdict;
    if (online.waiting > 0)
        view.note = std::to_string(online.waiting) + (online.waiting == 1 ? " RUN" : " RUNS") + " WAITING TO BE SENT";
    return view;
}

}  // namespace

void DesktopHost::showLeaderBoard() {
    const std::optional<SubmissionQueue::Snapshot> online =
        online_ ? std::optional(online_->snapshot()) : std::nullopt;
    if (online_) online_->refreshSoon();
    if (online && online->everRead) {
        LeaderboardPanel::showOverRunningScene(onlineView(*online));
        return;
    }
    LeaderboardPanel::showOverRunningScene(LeaderboardView::local(
        leaderboard_.bestScores(), online ? "OFFLINE: SERVER NOT REACHED, BEST ON THIS COMPUTER"
                                          : "OFFLINE: BEST SCORES ON THIS COMPUTER"));
    if (leaderboard_.bestScores().empty()) {
        ink::log("Leaderboard: no scores yet");
        return;
    }
    for (const auto& [mode, best] : leaderboard_.bestScores()) {
        ink::log("Leaderboard, %s:", modeName(mode).c_str());
        for (std::size_t rank = 0; rank < best.size(); ++rank)
            ink::log("  %2zu. %lld", rank + 1, static_cast<long long>(best[rank]));
    }
}

void DesktopHost::showFBPage() { openPage(settings_.socialPageUrl); }

void DesktopHost::showAppPage() { openPage(settings_.storePageUrl); }

// The URL goes to the opener as one argument of its own: no shell ever sees it.
void DesktopHost::openPage(const std::string& url) const {
    std::string opener = settings_.urlOpener;
    std::string argument = url;
    char* arguments[] = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        ink::log("Could not run %s (%s); the page is %s", opener.c_str(), std::strerror(error), url.c_str());
        return;
    }
    ink::log("Opening %s", url.c_str());
    // Reaped off the main thread: a browser launcher may take its time to return.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
}
