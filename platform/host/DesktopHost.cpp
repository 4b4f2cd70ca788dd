#include "platform/host/DesktopHost.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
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

void DesktopHost::showLeaderBoard() {
    LeaderboardPanel::showOverRunningScene(leaderboard_.bestScores());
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
