#pragma once
// The single application object: launch, background, foreground and focus.

#include <functional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Application.h"
#include "app/ControlInputs.h"
#include "app/MenuControls.h"
#include "app/PadPlayers.h"
#include "replay/ReplayRecorder.h"
#include "stage/DesktopControls.h"

namespace ink {
class Scene;
}

class GameApp : public ink::Application {
public:
    // Records stages when asked to (see ReplayRecorder).
    GameApp();
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationFocusChanged(bool focused) override;
    void applicationKey(int key, bool down) override;
    void applicationText(const std::string& text) override;
    void applicationPadButton(int pad, int button, bool down) override;
    void applicationPadAxis(int pad, int axis, int value) override;
    void applicationPadRemoved(int pad) override;
    void applicationPointerUsed() override;
    void applicationBackKey() override;

    void preloadResources();
    void processLaunchCount();

    // 480 or 568 points wide by 320 high, whichever reference ratio the frame is closer to;
    // an exact tie goes to 568.
    static float designWidthForFrame(const ink::Size& frameSize);

    // What launch shows first; the main menu unless a developer shortcut (a stage straight
    // from the command line) says otherwise. Runs once the design resolution is set.
    void setFirstScene(std::function<ink::Scene*()> makeScene) { firstScene_ = std::move(makeScene); }

    MenuControls& menuControls() { return menus_; }
    ReplayRecorder& recorder() { return recorder_; }

    // Keys, pads and menus let go of all they hold and every touch ends: the input as a game
    // just started has it.
    void startInputAfresh();

private:
    void releaseInputs();
    // The second player joins: on character select, or on a stage that takes input (their hero
    // drops in). False where they cannot.
    bool secondPlayerJoins();
    // A pad's Start: the second player joins with that pad, which is theirs from then on.
    bool secondPlayerJoinsWithPad(int pad);
    // Where the first or second player's input from `pad` goes.
    PadPlayers::Changed padInput(int pad);

    DesktopControls controls_;
    // No focus mark over a fight: the keys are the stage's there.
    MenuControls menus_{&DesktopControls::stageTakesInput};
    PadPlayers pads_;
    ReplayRecorder recorder_{[this] { startInputAfresh(); }};
    std::function<ink::Scene*()> firstScene_;
};
