#include "platform/host/DesktopHost.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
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
constexpr const char* kSettingsFile = "settings.xml";
constexpr const char* kLeaderboardFile = "leaderboard.xml";

fs::path homeFolder() {
    // An empty HOME counts as unset. Next comes the user's entry in the password database, and the
    // current directory is the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) return user->pw_dir;
    return ".";
}

// Creates the folder when missing.
void makeFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) ink::log("Could not create the data folder %s: %s", folder.c_str(), error.message().c_str());
}

// Creates the folder when missing and takes it for this game; then clears what interrupted
// saves left in it (never the temporary file of another game's save under way).
FolderLock takeFolder(const fs::path& folder) {
    makeFolder(folder);
    FolderLock lock(folder);
    if (lock.isHeld()) {
        removeStaleTemporaries(folder / kPreferencesFile);
        removeStaleTemporaries(folder / kLeaderboardFile);
    }
    return lock;
}

// A base folder of the XDG convention: the variable's value when it is absolute (relative
// values are to be ignored), else the fallback under the home folder.
fs::path xdgFolder(const char* variable, const fs::path& fallbackUnderHome) {
    const char* value = std::getenv(variable);
    const fs::path base = value && fs::path(value).is_absolute() ? fs::path(value) : homeFolder() / fallbackUnderHome;
    return base / kFolderName;
}

// Whether `file` holds exactly the share of `values` (settings or not), compared in place: the
// saves' share is large and every change asks.
bool holdsShare(const PreferenceValues& file, const PreferenceValues& values, bool settings) {
    auto held = file.begin();
    for (const auto& entry : values) {
        if (DesktopHost::isSettingKey(entry.first) != settings) continue;
        if (held == file.end() || *held != entry) return false;
        ++held;
    }
    return held == file.end();
}

// The values of `values` that belong in the settings file (or those that do not).
PreferenceValues share(const PreferenceValues& values, bool settings) {
    PreferenceValues part;
    for (const auto& [key, value] : values)
        if (DesktopHost::isSettingKey(key) == settings) part.emplace(key, value);
    return part;
}

std::string modeName(int mode) {
    switch (mode) {
        case 0: return "classic";
        case 1: return "survival";
        default: return "mode " + std::to_string(mode);
    }
}

}  // namespace

fs::path DesktopHost::defaultFolder() { return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share"); }

fs::path DesktopHost::defaultConfigFolder() { return xdgFolder("XDG_CONFIG_HOME", ".config"); }

bool DesktopHost::isSettingKey(const std::string& key) {
    return key.starts_with("window") || key.starts_with("control") || key == "musicVolume" || key == "sfxVolume";
}

// The data folder is taken before anything is read; the settings go with it: a game that does
// not hold its data folder reads and writes neither file.
DesktopHost::Files DesktopHost::readFiles(const fs::path& folder, const DesktopHostSettings& settings) {
    const fs::path& configFolder = settings.configFolder.empty() ? folder : settings.configFolder;
    Files files{takeFolder(folder), configFolder / kSettingsFile, folder / kPreferencesFile, {}, {}};
    if (!files.lock.isHeld()) return files;
    makeFolder(configFolder);
    removeStaleTemporaries(files.settings);
    files.settingsRead = readPreferenceFile(files.settings);
    files.progressRead = readPreferenceFile(files.progress);
    return files;
}

PreferenceValues DesktopHost::merged(const Files& files) {
    PreferenceValues values = files.settingsRead;
    values.insert(files.progressRead.begin(), files.progressRead.end());
    return values;
}

DesktopHost::DesktopHost(const fs::path& folder, DesktopHostSettings settings)
    : DesktopHost(folder, settings, readFiles(folder, settings)) {}

DesktopHost::DesktopHost(const fs::path& folder, DesktopHostSettings settings, Files files)
    : PreferenceHost(merged(files)),
      lock_(std::move(files.lock)),
      hostSettings_(std::move(settings)),
      settings_{files.settings, std::move(files.settingsRead), {}},
      progress_{files.progress, std::move(files.progressRead), {}},
      leaderboard_(folder / kLeaderboardFile, hostSettings_.leaderboardSize) {
    moveOldSettings();
}

// Settings an older game kept with the saves move to the settings file once: written there
// first, and only then left out of the saves' file, so that no step of it can lose one.
void DesktopHost::moveOldSettings() {
    if (!lock_.isHeld()) return;
    const PreferenceValues old = share(progress_.saved, true);
    if (old.empty()) return;
    save(settings_, true);
    if (!settings_.problem.empty()) return;
    save(progress_, false);
    if (progress_.problem.empty())
        ink::log("Moved %zu settings from %s to %s", old.size(), progress_.path.c_str(), settings_.path.c_str());
}

void DesktopHost::save(Part& part, bool settings) {
    if (part.problem.empty() && holdsShare(part.saved, values(), settings)) return;
    PreferenceValues wanted = share(values(), settings);
    part.problem.clear();
    if (writePreferenceFile(part.path, wanted, &part.problem)) part.saved = std::move(wanted);
}

const std::string& DesktopHost::saveProblem() const {
    return settings_.problem.empty() ? progress_.problem : settings_.problem;
}

const fs::path& DesktopHost::unsavedPath() const {
    return settings_.problem.empty() ? progress_.path : settings_.path;
}

void DesktopHost::preferencesChanged() {
    if (!lock_.isHeld()) return;
    save(settings_, true);
    save(progress_, false);
    if (saveProblem().empty() || saveHasFailed_) return;
    saveHasFailed_ = true;
    if (saveFailed_) saveFailed_(saveProblem());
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

void DesktopHost::showFBPage() { openPage(hostSettings_.socialPageUrl); }

void DesktopHost::showAppPage() { openPage(hostSettings_.storePageUrl); }

struct DesktopHost::PageOutcomes {
    std::mutex mutex;
    // The pages whose opener failed, with why.
    std::vector<std::pair<std::string, std::string>> failed;
};

// The URL goes to the opener as one argument of its own: no shell ever sees it.
void DesktopHost::openPage(const std::string& url) {
    std::string opener = hostSettings_.urlOpener;
    std::string argument = url;
    char* arguments[] = {opener.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int error = ::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0) {
        pageFailed(url, "could not run " + opener + " (" + std::strerror(error) + ")");
        return;
    }
    ink::log("Opening %s", url.c_str());
    if (!pageOutcomes_) pageOutcomes_ = std::make_shared<PageOutcomes>();
    // Waited for off the main thread: a browser launcher may take its time to return.
    std::thread([child, url, opener, outcomes = pageOutcomes_] {
        int status = 0;
        if (::waitpid(child, &status, 0) != child || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) return;
        const std::string why = WIFEXITED(status) ? opener + " could not open it (it ended with " +
                                                         std::to_string(WEXITSTATUS(status)) + ")"
                                                   : opener + " was stopped";
        const std::lock_guard lock(outcomes->mutex);
        outcomes->failed.emplace_back(url, why);
    }).detach();
}

void DesktopHost::reportPageProblems() {
    if (!pageOutcomes_) return;
    std::vector<std::pair<std::string, std::string>> failed;
    {
        const std::lock_guard lock(pageOutcomes_->mutex);
        failed.swap(pageOutcomes_->failed);
    }
    for (const auto& [url, why] : failed) pageFailed(url, why);
}

void DesktopHost::pageFailed(const std::string& url, const std::string& why) {
    ink::log("Could not open %s: %s", url.c_str(), why.c_str());
    if (pageFailed_) pageFailed_("No browser opened " + url + ": open it by hand");
}
