/*
 * Drives the game from a recording, using the director's total frame count as its clock, counted
 * from the frame the stage was built in. stageBuilding puts the recorded start in place and
 * stageBuilt keeps hold of the stage; before that filterInput hands over nothing recorded. On
 * later turns filterInput checks the state first, then adds the input that is due, freezes or
 * releases the director and decides whether the frame is shown, which ReplayScreen asks about
 * afterwards. The first difference found is kept for the status line, matched() and report().
 */
#include "replay/ReplayPlayer.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "replay/StageStart.h"

using Kind = ink::PlatformEvent::Kind;

namespace {

// The desktop backend's key codes (SDL's).
constexpr int kSpace = ' ';
constexpr int kPauseKey = 'p';
constexpr int kStepKey = '.';
constexpr int kRightArrow = 0x4000004F;
constexpr int kQuitKey = 'q';

// A stage that ended in frame 5321 runs on to 5321 + 180 = 5501 for its panel; one the player left
// stops at its end frame, since nothing steps there.
std::uint32_t defaultStop(const Replay& replay) {
    return replay.finished() ? replay.endFrame + ReplayPlayer::kLingerFrames : replay.endFrame;
}

}  // namespace

// stopFrame_ is worked out from the member replay_, as the parameter has been moved from by then;
// this relies on replay_ being declared before stopFrame_.
ReplayPlayer::ReplayPlayer(Replay replay, bool windowed, std::optional<std::uint32_t> stopFrame,
                           std::function<void()> freshInput)
    : replay_(std::move(replay)),
      windowed_(windowed),
      stopFrame_(stopFrame.value_or(defaultStop(replay_))),
      freshInput_(std::move(freshInput)) {}

// The director is shared, so the freeze and the overlay must not stay behind; an overlay something
// else has put on top since is left alone.
ReplayPlayer::~ReplayPlayer() {
    ink::Director& director = ink::Director::shared();
    if (overlay_ && director.getTopOverlay() == overlay_.get()) director.setTopOverlay(nullptr);
    director.setFrozen(false);
}

// --- the stage ---

void ReplayPlayer::stageBuilding(int level, int mode) {
    // Only the recorded stage is replayed; anything built after it is not the recording's.
    if (built_) return;
    // built_ stays false on a mismatch, so a later stage with the recorded level and mode still
    // starts the replay.
    if (level != replay_.level || mode != replay_.mode) {
        ink::log("The replay built %s instead of the recorded %s", describeStage(level, mode).c_str(),
                 describeStage(replay_.level, replay_.mode).c_str());
        return;
    }
    // The start is restored before the stage is built, as building it draws on the recorded random
    // source. With origin_ taken here, this frame counts as 0 and the next as 1.
    if (freshInput_) freshInput_();
    restoreStageStart(replay_);
    origin_ = ink::Director::shared().getTotalFrames();
    built_ = true;
}

void ReplayPlayer::stageBuilt(GameScene& stage) {
    if (built_ && !stage_) stage_ = &stage;
}

// Runs once, for the replayed stage only. The digest and figures are kept before comparing, so
// report() can print them whether or not they match. A wrong frame is reported ahead of wrong
// figures, and when the recording ends with the player leaving, any end panel is a divergence.
void ReplayPlayer::endPanelShown(GameScene& stage) {
    if (&stage != stage_.get() || endPanelFrame_) return;
    const std::uint32_t frame = this->frame();
    endPanelFrame_ = frame;
    endDigest_ = stageDigest(stage);
    endFigures_ = EndFigures::of(stage);
    if (!replay_.finished() || frame != replay_.endFrame)
        diverged(frame, "its end panel showed in frame " + std::to_string(frame));
    else if (endDigest_ != replay_.finalDigest || !(endFigures_ == replay_.figures))
        diverged(frame, "its end panel does not show what the recording's showed");
}

std::uint32_t ReplayPlayer::frame() const { return built_ ? frameAt(ink::Director::shared().getTotalFrames()) : 0; }

bool ReplayPlayer::atEnd() const { return built_ && frame() >= replay_.endFrame; }

// --- each turn ---

void ReplayPlayer::filterInput(std::vector<ink::PlatformEvent>& events) {
    ink::Director& director = ink::Director::shared();
    std::vector<ink::PlatformEvent> live;
    live.swap(events);
    for (const ink::PlatformEvent& event : live) {
        // Only closing and resizing the window still reach the game.
        if (event.kind == Kind::Quit || event.kind == Kind::Resized) events.push_back(event);
        else if (windowed_) control(event);
    }
    ++turn_;
    // Before the stage is building, a window shows every turn and a headless run none.
    if (!built_) {
        picture_ = windowed_;
        return;
    }
    // The flag was set last turn and that frame has been through the screen since, which is why
    // the end waits one turn.
    if (lastPictureTaken_) {
        director.end();
        return;
    }
    const std::uint32_t frame = this->frame();
    // A held game stays on one frame for several turns. Each frame is checked once, before its
    // input goes in, because that is the point at which the recorder took its digest.
    if (frame != lastFrame_) {
        checkCheckpoint(frame);
        if (replay_.finished() && frame > replay_.endFrame && !endPanelFrame_)
            diverged(replay_.endFrame, "its end panel did not show");
        lastFrame_ = frame;
    }
    if (isStuck(frame)) {
        // Headless, nothing else would ever end it; a window shows where it stands.
        if (!windowed_) director.end();
        return;
    }
    // Taken before the count goes down, so one step lets one frame through: with steps_ at 1 this
    // turn runs and leaves 0, and the next is held. While held, due input stays queued for the
    // turn that will step its frame.
    const bool heldStill = paused_ && steps_ == 0;
    if (paused_ && steps_ > 0) --steps_;
    if (!heldStill)
        for (; nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame; ++nextInput_)
            events.push_back(replay_.inputs[nextInput_].event);
    // Where the player left, the stage stays: the input that left it is in, and nothing steps.
    const bool leftHere = !replay_.finished() && frame >= replay_.endFrame;
    director.setFrozen(heldStill || leftHere);

    if (windowed_) {
        // At 4x turns 4, 8 and 12 are shown and those between are skipped. A frozen picture is
        // shown each turn, so the read-out keeps answering the keys.
        picture_ = director.isFrozen() || turn_ % static_cast<unsigned>(speed_) == 0;
    } else {
        picture_ = frame >= stopFrame_ || leftHere;
        lastPictureTaken_ = picture_;
    }
    if (picture_) showStatus();
}

// The stage stands still only where the replay holds it. A game sent to the background stops
// its frames until it is brought back, so recorded input for a later frame could never come
// (a real recording brings it back in the frame it left): the replay would wait for ever.
bool ReplayPlayer::isStuck(std::uint32_t frame) {
    // Due input may be what brings the game back, so it is given its chance first. Once the input
    // is used up, standing still at or past the stop frame is no problem either, as there is
    // nothing left to wait for.
    if (ink::Director::shared().isAnimating() || hasDueInput()) return false;
    const bool more = nextInput_ < replay_.inputs.size();
    if (!more && frame >= stopFrame_) return false;
    diverged(frame, "the game went to the background there, and " +
                        (more ? "the recording's next input is for frame " +
                                    std::to_string(replay_.inputs[nextInput_].frame) +
                                    ", which a game in the background never reaches"
                              : std::string("the recording has no more input to bring it back")));
    return true;
}

bool ReplayPlayer::hasDueInput() const {
    return built_ && nextInput_ < replay_.inputs.size() && replay_.inputs[nextInput_].frame <= frame();
}

void ReplayPlayer::control(const ink::PlatformEvent& event) {
    if (event.kind == Kind::Back) {
        ink::Director::shared().end();
        return;
    }
    if (event.kind != Kind::KeyDown) return;
    switch (event.key) {
        case kSpace:
        case kPauseKey:
            // Steps still owed are dropped here; left over, they would play after the next pause.
            paused_ = !paused_;
            steps_ = 0;
            break;
        case kStepKey:
        case kRightArrow:
            // Stepping a running replay pauses it first. Presses add up: three of them before the
            // next turn give three frames, one a turn.
            paused_ = true;
            ++steps_;
            break;
        case '1': speed_ = 1; break;
        case '2': speed_ = 2; break;
        case '4': speed_ = 4; break;
        case kQuitKey: ink::Director::shared().end(); break;
        default: break;
    }
}

// The index only moves forward. With checkpoints at 60 and 120, arriving at frame 100 passes over
// 60 uncompared and leaves 120 for its own frame. Without a stage there is nothing to compare.
void ReplayPlayer::checkCheckpoint(std::uint32_t frame) {
    const std::vector<ReplayCheckpoint>& checkpoints = replay_.checkpoints;
    while (nextCheckpoint_ < checkpoints.size() && checkpoints[nextCheckpoint_].frame < frame) ++nextCheckpoint_;
    if (nextCheckpoint_ >= checkpoints.size() || checkpoints[nextCheckpoint_].frame != frame || !stage_) return;
    if (stageDigest(*stage_) != checkpoints[nextCheckpoint_].digest) diverged(frame, "its state differs from the recording's there");
    ++nextCheckpoint_;
}

// Only the first difference is kept and logged, as later ones may simply follow from it.
void ReplayPlayer::diverged(std::uint32_t frame, const std::string& what) {
    if (divergedAt_) return;
    divergedAt_ = frame;
    divergence_ = what;
    ink::log("The replay of %s leaves the recording at frame %u: %s", describeStage(replay_.level, replay_.mode).c_str(),
             frame, what.c_str());
}

void ReplayPlayer::showStatus() {
    ink::Director& director = ink::Director::shared();
    if (!overlay_) {
        // If the overlay cannot be made, the next shown frame tries again.
        overlay_ = ReplayOverlay::create(windowed_);
        if (!overlay_) return;
    }
    // Put back each time, as the focus mark does: nothing else may take the top.
    director.setTopOverlay(overlay_.get());
    const std::string stage = describeStage(replay_.level, replay_.mode);
    std::string status = "REPLAY  " + stage + "  ";
    if (atEnd())
        status += std::string(outcomeName(replay_.outcome)) + " in frame " + std::to_string(replay_.endFrame) + "  END";
    else
        status += "frame " + std::to_string(frame()) + " / " + std::to_string(replay_.endFrame);
    if (windowed_) status += "  " + std::to_string(speed_) + "x";
    if (paused_) status += "  PAUSED";
    if (divergedAt_) status += "  OFF THE RECORDING SINCE FRAME " + std::to_string(*divergedAt_);
    // toupper is defined only for unsigned char values and EOF, hence the cast for a char that may
    // be negative.
    for (char& c : status) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    overlay_->setStatus(status, divergedAt_.has_value());
}

// --- what it came to ---

bool ReplayPlayer::matched() const { return built_ && !divergedAt_; }

// Tells apart a stage never built, a divergence, a replay stopped early and one played to its end.
// The recorded panel line is added only when it differs from the replayed one.
std::string ReplayPlayer::report() const {
    const std::string stage = describeStage(replay_.level, replay_.mode);
    if (!built_ || !stage_) return stage + " was never built, so nothing was replayed\n";
    std::string text;
    if (divergedAt_) {
        text = "the replay left the recording at frame " + std::to_string(*divergedAt_) + ": " + divergence_ + "\n";
        if (!replay_.preferencesRecorded)
            text += "the recording keeps no control bindings (it comes from an earlier game), so it played on the "
                    "default ones: a recording made on other bindings goes its own way\n";
    } else if (!atEnd()) {
        text = "the replay stopped at frame " + std::to_string(lastFrame_.value_or(0)) + " of " +
               std::to_string(replay_.endFrame) + ", as recorded so far\n";
    } else {
        text = stage + " " + outcomeName(replay_.outcome) + " in frame " + std::to_string(replay_.endFrame) +
               ", as recorded\n";
    }
    if (endPanelFrame_) {
        text += "state " + digestText(endDigest_) + ", end panel: " + describeFigures(endFigures_) + "\n";
        if (endDigest_ != replay_.finalDigest || !(endFigures_ == replay_.figures))
            text += "recorded: state " + digestText(replay_.finalDigest) + ", end panel: " +
                    describeFigures(replay_.figures) + "\n";
    }
    return text;
}

// --- the screen ---

void ReplayScreen::endFrame(float interval) {
    if (player_.wantsPicture()) screen_.endFrame(interval);
}

// Recorded input is handed over by filterInput on the next turn, so this has to return for that
// turn to come without a live event.
void ReplayScreen::waitForEvents() {
    if (!player_.hasDueInput()) screen_.waitForEvents();
}
