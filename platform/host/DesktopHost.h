#pragma once
// The host of the desktop game. The settings of the machine (the window, the volumes, the
// controls) live in "settings.xml" in the game's config folder; everything else, the saves and
// the progress, in "preferences.xml" in its data folder, beside the best scores in
// "leaderboard.xml". Each file is rewritten atomically when its part changes (through a
// symbolic link to where it points). The game's web pages open in the browser. It takes the
// data folder for its game (see FolderLock): on a folder another game holds it reads and
// writes nothing, neither saves nor settings, and says so.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/FolderLock.h"
#include "platform/host/LocalLeaderboard.h"
#include "platform/host/SubmissionQueue.h"
#include "base/PreferenceHost.h"

struct DesktopHostSettings {
    std::string socialPageUrl = STICKBRAWL_COMMUNITY_PAGE;
    std::string storePageUrl = STICKBRAWL_STORE_PAGE;
    // Where "settings.xml" lives; empty: in the data folder with the rest.
    std::filesystem::path configFolder;
    // Run with the URL as its one argument; looked up on PATH. When it cannot be run, or it
    // ends in failure (no browser answered), the URL is logged and the page-failed handler
    // told, for the player to open it by hand.
    std::string urlOpener = "xdg-open";
    std::size_t leaderboardSize = 10;
};

class DesktopHost : public PreferenceHost {
public:
    // "$XDG_DATA_HOME/stickbrawl", else "~/.local/share/stickbrawl".
    static std::filesystem::path defaultFolder();
    // "$XDG_CONFIG_HOME/stickbrawl", else "~/.config/stickbrawl".
    static std::filesystem::path defaultConfigFolder();
    // The keys of "settings.xml": the window's ("window..."), the controls' ("control...") and
    // the two volumes. Older games kept them in "preferences.xml"; the first start moves them.
    static bool isSettingKey(const std::string& key);

    explicit DesktopHost(const std::filesystem::path& folder = defaultFolder(), DesktopHostSettings settings = {});
    // One writer per file.
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Empty while this game holds its folder; else why it cannot play there (another game
    // does), for the player.
    std::string folderInUse() const { return lock_.inUseMessage(); }
    const std::filesystem::path& preferencesPath() const { return progress_.path; }
    const std::filesystem::path& settingsPath() const { return settings_.path; }
    // Why the last save of a file failed, and which file; empty when the last save of each
    // succeeded (or none was made). While it is not empty, the changes since that file's last
    // good save live only in memory.
    const std::string& saveProblem() const;
    const std::filesystem::path& unsavedPath() const;
    // Runs once, at the first save of this session that fails, with its reason.
    void setSaveFailedHandler(std::function<void(const std::string& problem)> handler) {
        saveFailed_ = std::move(handler);
    }
    // Runs for every page that did not open, with a line to show the player. On the main
    // thread: an opener that fails later is told at the next reportPageProblems().
    void setPageFailedHandler(std::function<void(const std::string& problem)> handler) {
        pageFailed_ = std::move(handler);
    }
    // Tells the handler of the openers that failed since the last call; called once a frame.
    void reportPageProblems();
    const LocalLeaderboard& leaderboard() const { return leaderboard_; }
    // RANKING shows the online boards of `queue` (kept alive by the caller while set); null
    // goes back to this computer's.
    void goOnline(SubmissionQueue* queue) { online_ = queue; }

    void updateTopScoreLeaderboard(int mode, std::int64_t score) override;
    // Shows the best scores on a panel over the running scene (the online boards when a server
    // is set and has been reached, else this computer's marked offline), and prints them to the log.
    void showLeaderBoard() override;
    void showFBPage() override;
    void showAppPage() override;
    // Passed to the handler: the window takes typing while a field is edited.
    void showKeyboard(bool shown) override {
        if (keyboard_) keyboard_(shown);
    }
    void setKeyboardHandler(std::function<void(bool shown)> handler) { keyboard_ = std::move(handler); }

private:
    struct Files {
        FolderLock lock;
        std::filesystem::path settings;
        std::filesystem::path progress;
        PreferenceValues settingsRead;
        PreferenceValues progressRead;
    };
    static Files readFiles(const std::filesystem::path& folder, const DesktopHostSettings& settings);
    // The settings file's values over the progress file's: older games kept settings there.
    static PreferenceValues merged(const Files& files);
    DesktopHost(const std::filesystem::path& folder, DesktopHostSettings settings, Files files);

    // One of the two files and what it last held on disk.
    struct Part {
        std::filesystem::path path;
        PreferenceValues saved;
        std::string problem;
    };

    void preferencesChanged() override;
    // Writes the part's share of the values when it differs from what the file holds.
    void save(Part& part, bool settings);
    void moveOldSettings();
    void openPage(const std::string& url);
    void pageFailed(const std::string& url, const std::string& why);

    FolderLock lock_;
    DesktopHostSettings hostSettings_;
    Part settings_;
    Part progress_;
    bool saveHasFailed_ = false;
    std::function<void(const std::string&)> saveFailed_;
    std::function<void(const std::string&)> pageFailed_;
    // The openers' outcomes, kept alive by each waiting thread as long as it needs them.
    struct PageOutcomes;
    std::shared_ptr<PageOutcomes> pageOutcomes_;
    LocalLeaderboard leaderboard_;
    SubmissionQueue* online_ = nullptr;
    std::function<void(bool)> keyboard_;
};
