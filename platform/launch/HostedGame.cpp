/*
 * Forwards a phone host's calls to one GameApp, created by the first surfaceCreated and then kept.
 * Before that, drawFrame returns false and pause, resume and focusChanged do nothing. Each later
 * surface replaces the one before, and drawFrame passes on whichever is current.
 */
#include "platform/launch/HostedGame.h"

#include "app/GameApp.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/io/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace ink;

HostedGame& HostedGame::shared() {
    static HostedGame game;
    return game;
}

void HostedGame::surfaceCreated(int width, int height) {
    const Size pixels{float(width), float(height)};
    if (!app_) {
        // This machine's stand-in for the phone's drawing surface is an offscreen one.
        surface_ = std::make_unique<HeadlessBackend>(pixels);
        app_ = new GameApp();
        app_->launch(*surface_);
        return;
    }
    // The new size and the reloaded textures come before the notification, so its listeners find
    // both in place.
    surface_ = std::make_unique<HeadlessBackend>(pixels);
    Director::shared().setFrameSize(pixels);
    TextureCache::shared().reloadAllTextures();
    NotificationCenter::shared().postNotification("event_come_to_foreground");
}

bool HostedGame::drawFrame() { return app_ && surface_ && app_->runFrame(*surface_); }

void HostedGame::pause() {
    if (app_) app_->enterBackground();
}

void HostedGame::resume() {
    if (app_) app_->enterForeground();
}

void HostedGame::focusChanged(bool focused) {
    if (app_) app_->applicationFocusChanged(focused);
}
