/*
 * Drives one game from a host's calls: the first surface launches it, later ones replace the
 * backend it draws on, and pause, resume, focus and typed text are passed on to it. The calls that
 * need the game test app_ first, so they do nothing before a surface has started it.
 */
#include "platform/launch/HostedGame.h"

#include <algorithm>

#include "app/GameApp.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "platform/launch/FrameSize.h"

using namespace ink;

HostedGame& HostedGame::shared() {
    static HostedGame game;
    return game;
}

namespace {

// Clamps instead of refusing, so the host gets a surface for any size: 0 becomes 1 and 9000
// becomes 8192.
int acceptedSide(int side, const char* name) {
    if (isFrameSideAccepted(side)) return side;
    const int accepted = std::clamp(side, 1, kMaxFrameSide);
    ink::log("Drawing surface %s of %d pixels is out of range; using %d", name, side, accepted);
    return accepted;
}

bool resourcesFound() {
    if (FileUtils::shared().resourceRootExists()) return true;
    ink::log("The game's resource folder \"%s\" is missing; the game cannot start",
             FileUtils::shared().getResourceRoot().c_str());
    return false;
}

}  // namespace

void HostedGame::setResourceFolder(const std::string& folder) { FileUtils::shared().setResourceRoot(folder); }

void HostedGame::surfaceCreated(int width, int height) {
    const Size pixels{float(acceptedSide(width, "width")), float(acceptedSide(height, "height"))};
    if (!app_) {
        // Checked before anything is made, so app_ stays null and a later surfaceCreated() tries
        // the launch again.
        if (!resourcesFound()) return;
        // This machine's stand-in for the phone's drawing surface is an offscreen one.
        surface_ = std::make_unique<HeadlessBackend>(pixels);
        app_ = new GameApp();
        app_->launch(*surface_);
        return;
    }
    surface_ = std::make_unique<HeadlessBackend>(pixels);
    // The frame size and the textures are renewed before the notification, so whoever reacts to it
    // finds both in place.
    Director::shared().setFrameSize(pixels);
    TextureCache::shared().reloadAllTextures();
    NotificationCenter::shared().postNotification("event_come_to_foreground");
}

// Without a game or a surface this is false too, the same answer as for a game that has ended.
bool HostedGame::drawFrame() { return app_ && surface_ && app_->runFrame(*surface_); }

// The host's calls come between frames, not through them: a replay is told of them as input.
void HostedGame::pause() {
    if (!app_) return;
    // Noted before the game reacts, so the recorder has the event ahead of whatever entering the
    // background sets off.
    app_->recorder().noteInput(PlatformEvent{PlatformEvent::Kind::Hidden});
    app_->enterBackground();
}

void HostedGame::resume() {
    if (!app_) return;
    app_->recorder().noteInput(PlatformEvent{PlatformEvent::Kind::Shown});
    app_->enterForeground();
}

void HostedGame::textTyped(const std::string& text) {
    if (app_) app_->applicationText(text);
}

void HostedGame::focusChanged(bool focused) {
    if (!app_) return;
    app_->recorder().noteInput(PlatformEvent{focused ? PlatformEvent::Kind::FocusGained : PlatformEvent::Kind::FocusLost});
    app_->applicationFocusChanged(focused);
}
