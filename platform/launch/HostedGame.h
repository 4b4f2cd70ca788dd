#pragma once
// The game as a phone host drives it: the host creates (and re-creates) the drawing surface,
// asks for every frame, and reports pause, resume and focus. The JNI entry points forward here.

#include <memory>
#include <string>

namespace ink {
class HeadlessBackend;
}
class GameApp;

class HostedGame {
public:
    static HostedGame& shared();

    // Where the game's generated content is; until the host says, the working folder.
    void setResourceFolder(const std::string& folder);

    // The first call creates the one GameApp and launches it; later calls mean the drawing
    // context was lost and re-created, so textures are rebuilt and the game is told. A side
    // outside 1 to kMaxFrameSide is brought within it, with a log line. Without its resource
    // folder the game does not start: one log line says so, and frames draw nothing.
    void surfaceCreated(int width, int height);
    // One frame; false once the game has ended.
    bool drawFrame();
    void pause();
    void resume();
    void focusChanged(bool focused);
    // What the host's keyboard typed (see HostBridge::showKeyboard).
    void textTyped(const std::string& text);

    GameApp* app() const { return app_; }

private:
    HostedGame() = default;

    GameApp* app_ = nullptr;  // lives until the process ends
    std::unique_ptr<ink::HeadlessBackend> surface_;
};
