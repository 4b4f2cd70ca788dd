// Quitting from the title screen, as a process: the desktop game launched headless on the
// generated resources in a child process, played by a script that sets the music volume in the
// options, leaves them with the Back key, asks to quit with the Back key and answers "YES". The
// process must end by itself with exit code 0, leaving the preferences on disk.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/io/IoTestHelpers.h"
#include "platform/host/DesktopHost.h"
#include "platform/launch/DesktopLaunch.h"
#include "screens/ScreenPlaythrough.h"

namespace {

using ink::PlatformEvent;

// Plays the title screen from what it shows: each step waits until it can be done, then the
// next one waits a moment, as a player does.
class TitlePlayer : public ink::HeadlessBackend {
public:
    TitlePlayer() : HeadlessBackend(frameSizeFor({480, 320})) {
        steps_ = {
            [this] { return tapOn(buttons() ? buttons()->getChildByTag(MainMenu::kOptionsTag) : nullptr); },
            [this] { return tapOn(optionsChild(MainMenu::kMusicSliderTag)); },  // the bar's middle: 0.5
            [this] { return back(); },                                          // stores the volume
            [this] { return back(); },                                          // "Are you sure...?"
            [this] { return tapOn(exitAnswer("YES")); },
        };
    }

    void pollEvents(std::vector<PlatformEvent>& out) override {
        if (next_ < steps_.size() && currentFrame() >= readyAt_ && steps_[next_]()) {
            ++next_;
            readyAt_ = currentFrame() + kPause;
        }
        HeadlessBackend::pollEvents(out);
    }

private:
    static constexpr unsigned kPause = 30;

    static MainMenu* title() { return runningLayer<MainMenu>(); }
    static ink::Node* buttons() { return title() ? title()->getChildByTag(MainMenu::kMenuTag) : nullptr; }
    static ink::Node* optionsChild(int tag) {
        ink::Node* panel = title() ? title()->getChildByTag(MainMenu::kOptionsPanelTag) : nullptr;
        return panel ? panel->getChildByTag(tag) : nullptr;
    }

    bool tapOn(const ink::Node* node) {
        if (!node) return false;
        tapAt(currentFrame(), worldCentre(*node));
        return true;
    }
    bool back() {
        if (!title()) return false;
        eventAt(currentFrame(), PlatformEvent::Kind::Back);
        return true;
    }

    std::vector<std::function<bool()>> steps_;
    std::size_t next_ = 0;
    unsigned readyAt_ = 60;  // the buttons have slid in
};

[[noreturn]] void playTitleAndQuit(const std::filesystem::path& dataFolder) {
    ::alarm(60);  // a game that never ends is killed, and the test sees the signal
    ink::LogBuffer::setEchoToStderr(false);
    LaunchOptions options;
    options.headless = true;
    options.dataDir = dataFolder.string();
    options.resourcesDir = STICKBRAWL_RESOURCES_DIR;
    std::exit(runDesktopGame(options, std::make_unique<TitlePlayer>()));
}

}  // namespace

TEST(QuitFromTitle, YesEndsTheProcessWithCodeZeroAndTheSettingsOnDisk) {
    const ink::test::TempFolder folder;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) playTitleAndQuit(folder.path());

    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    DesktopHostSettings quiet;
    quiet.urlOpener = "";
    DesktopHost onDisk(folder.path(), quiet);
    EXPECT_FLOAT_EQ(onDisk.getFloat("musicVolume", -1), 0.5f);
    EXPECT_FLOAT_EQ(onDisk.getFloat("sfxVolume", -1), 1);
    EXPECT_EQ(onDisk.getInt("launchCount", -1), 1);
}
