#pragma once
// The host of the desktop game: preferences in "preferences.xml" and the best scores in
// "leaderboard.xml", both in the game's data folder and both rewritten atomically on every
// change (through a symbolic link to where it points); the game's web pages open in the
// browser. It takes the folder for its game (see FolderLock): on a folder another game holds
// it reads and writes nothing, and says so.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/host/FolderLock.h"
#include "platform/host/LocalLeaderboard.h"
#include "base/PreferenceHost.h"

struct DesktopHostSettings {
    std::string socialPageUrl = "https://stickbrawl.example/community";
    std::string storePageUrl = "https://stickbrawl.example/rate";
    // Run with the URL as its one argument; looked up on PATH. When it cannot be run, the URL
    // is logged for the player to open.
    std::string urlOpener = "xdg-open";
    std::size_t leaderboardSize = 10;
};

class DesktopHost : public PreferenceHost {
public:
    // "$XDG_DATA_HOME/stickbrawl", else "~/.local/share/stickbrawl".
    static std::filesystem::path defaultFolder();

    explicit DesktopHost(const std::filesystem::path& folder = defaultFolder(), DesktopHostSettings settings = {});
    // One writer per file.
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Empty while this game holds its folder; else why it cannot play there (another game
    // does), for the player.
    std::string folderInUse() const { return lock_.inUseMessage(); }
    const std::filesystem::path& preferencesPath() const { return preferencesPath_; }
    // Why the last save of the preferences failed; empty when it succeeded (or none was made).
    // While it is not empty, the progress since the last good save lives only in memory.
    const std::string& saveProblem() const { return saveProblem_; }
    // Runs once, at the first save of this session that fails, with its reason.
    void setSaveFailedHandler(std::function<void(const std::string& problem)> handler) {
        saveFailed_ = std::move(handler);
    }
    const LocalLeaderboard& leaderboard() const { return leaderboard_; }

    void updateTopScoreLeaderboard(int mode, std::int64_t score) override;
    // Shows the best scores on a panel over the running scene, and prints them to the log.
    void showLeaderBoard() override;
    void showFBPage() override;
    void showAppPage() override;

private:
    DesktopHost(FolderLock lock, const std::filesystem::path& folder, DesktopHostSettings settings);
    void preferencesChanged() override;
    void openPage(const std::string& url) const;

    FolderLock lock_;
    std::filesystem::path preferencesPath_;
    std::string saveProblem_;
    bool saveHasFailed_ = false;
    std::function<void(const std::string&)> saveFailed_;
    DesktopHostSettings settings_;
    LocalLeaderboard leaderboard_;
};
