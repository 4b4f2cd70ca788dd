#pragma once
// Plays a recorded stage back. The live input goes nowhere (the game sees only the recorded
// input, each event in the frame it came in), the stage starts from what the recording started
// from, and every frame lasts the animation interval. Along the way the stage's state is
// checked against the recording's checkpoints, and at its end panel against the recorded
// digest and figures, so a replay that goes its own way says where.
//
// In a window a read-out shows the frame and the speed, and keys drive it: Space (or P) pauses
// and resumes, "." (or the right arrow) steps one frame, 1, 2 and 4 set the speed, Escape (or
// Q) ends the replay. The replay holds still on its last frame when the player had left the
// stage there; a finished stage goes on under its end panel as it did.
//
// Headless, it runs to a frame (by default a few seconds past the end panel, so its figures
// have faded in), draws only that one and ends the game.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/InputFilter.h"
#include "replay/ReplayFile.h"
#include "replay/ReplayOverlay.h"
#include "stage/GameScene.h"
#include "stage/StageWatcher.h"

class ReplayPlayer : public ink::InputFilter, public StageWatcher {
public:
    // Time for the end panel's rows and stars to fade in, in frames.
    static constexpr std::uint32_t kLingerFrames = 180;

    // `stopFrame` (headless): the frame to end on instead of the default. `freshInput` as for
    // the recorder: the input handlers let go of everything as the stage is built.
    ReplayPlayer(Replay replay, bool windowed, std::optional<std::uint32_t> stopFrame,
                 std::function<void()> freshInput);
    ~ReplayPlayer() override;

    // --- StageWatcher ---
    void stageBuilding(int level, int mode) override;
    void stageBuilt(GameScene& stage) override;
    void endPanelShown(GameScene& stage) override;

    // --- InputFilter ---
    void filterInput(std::vector<ink::PlatformEvent>& events) override;
    bool wantsFixedStep() const override { return true; }

    // Whether the frame about to be drawn is one to show: at 2x and 4x only every second or
    // fourth is; headless only the last.
    bool wantsPicture() const { return picture_; }
    // Recorded input is due before the next frame (the replay must not sit waiting).
    bool hasDueInput() const;

    // The stage frame the replay stands at; 0 until the stage is built.
    std::uint32_t frame() const;
    int speed() const { return speed_; }
    bool isPaused() const { return paused_; }
    // The frame where the stage's state first differed from the recording's, if it did.
    std::optional<std::uint32_t> divergedAt() const { return divergedAt_; }
    // The recorded stage was built and has been what the recording was, as far as it played.
    bool matched() const;
    // What the replay came to, against the recording, in a few lines.
    std::string report() const;

private:
    std::uint32_t frameAt(unsigned directorFrame) const { return directorFrame - origin_; }
    // The replay's own keys, from the live input of a window.
    void control(const ink::PlatformEvent& event);
    void checkCheckpoint(std::uint32_t frame);
    // The stage cannot go on to the frame the replay needs: said as a divergence.
    bool isStuck(std::uint32_t frame);
    void diverged(std::uint32_t frame, const std::string& what);
    void showStatus();
    bool atEnd() const;

    Replay replay_;
    bool windowed_;
    std::uint32_t stopFrame_;
    std::function<void()> freshInput_;

    bool built_ = false;
    unsigned origin_ = 0;
    ink::RefPtr<GameScene> stage_;
    std::size_t nextInput_ = 0;
    std::size_t nextCheckpoint_ = 0;
    std::optional<std::uint32_t> lastFrame_;

    bool paused_ = false;
    int steps_ = 0;
    int speed_ = 1;
    unsigned turn_ = 0;
    bool picture_ = false;
    bool lastPictureTaken_ = false;

    std::optional<std::uint32_t> divergedAt_;
    std::string divergence_;  // what differed there
    std::optional<std::uint32_t> endPanelFrame_;
    std::uint64_t endDigest_ = 0;
    EndFigures endFigures_;

    ink::RefPtr<ReplayOverlay> overlay_;
};

// The screen a replay runs on: the real one, shown only on the frames the player wants shown,
// and never waiting for the platform while recorded input is due. Without `pictures` (a
// headless replay asked for no screenshot) nothing is drawn, nor any picture decoded: a run
// re-simulated to check it starts at once.
class ReplayScreen : public ink::Backend {
public:
    ReplayScreen(ink::Backend& screen, ReplayPlayer& player, bool pictures)
        : screen_(screen), player_(player), pictures_(pictures) {
        ink::TextureCache::shared().setDecodingAhead(pictures);
    }
    ~ReplayScreen() override { ink::TextureCache::shared().setDecodingAhead(true); }
    ReplayScreen(const ReplayScreen&) = delete;
    ReplayScreen& operator=(const ReplayScreen&) = delete;

    ink::Size frameSize() const override { return screen_.frameSize(); }
    ink::RenderDevice* device() override { return pictures_ && player_.wantsPicture() ? screen_.device() : nullptr; }
    void pollEvents(std::vector<ink::PlatformEvent>& out) override { screen_.pollEvents(out); }
    float frameTime(float interval) override { return screen_.frameTime(interval); }
    void endFrame(float interval) override;
    void waitForEvents() override;

private:
    ink::Backend& screen_;
    ReplayPlayer& player_;
    bool pictures_;
};
