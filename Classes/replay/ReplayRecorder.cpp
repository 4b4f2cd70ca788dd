/*
 * Gathers one Replay at a time in replay_ while a stage is played, and hands it on when the stage
 * is over. stageBuilding captures the start, stageBuilt attaches the stage, and filterInput then
 * adds checkpoints and input turn by turn. A stage that was played ends through close, called when
 * its end panel shows, when its scene is gone from the director, or from finish(). One that was
 * never built or entered is dropped unsaved. Both ways end in drop, which leaves the recorder
 * ready for the next stage.
 */
#include "replay/ReplayRecorder.h"

#include "app/GameVersion.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Timestamp.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "replay/StageStart.h"
#include "stage/GameScene.h"

namespace fs = std::filesystem;

namespace {

// "<stem>-<n><extension>" beside `file`.
fs::path numbered(const fs::path& file, int n) {
    return file.parent_path() / (file.stem().string() + "-" + std::to_string(n) + file.extension().string());
}

bool recordedInput(const ink::PlatformEvent& event) {
    // The window's size is not the game's business, the end of the game ends the record, and
    // typing is for the menus' fields, never a stage's.
    using Kind = ink::PlatformEvent::Kind;
    return event.kind != Kind::Resized && event.kind != Kind::Quit && event.kind != Kind::Text;
}

struct Orders {
    fs::path file;
    std::string problem;
};

Orders& orders() {
    static Orders given;
    return given;
}

}  // namespace

// The file is copied from the process-wide orders here, so recordEveryStageInto has to be called
// before the recorder is made. Problems go back into the orders, where lastProblem finds them
// without a recorder.
ReplayRecorder::ReplayRecorder(std::function<void()> freshInput)
    : freshInput_(std::move(freshInput)), commandLineFile_(orders().file) {}

ReplayRecorder::~ReplayRecorder() = default;

void ReplayRecorder::recordEveryStageInto(fs::path file) { orders() = {std::move(file), ""}; }

const std::string& ReplayRecorder::lastProblem() { return orders().problem; }

// A finished_ callback alone is reason enough to record; close then calls it and writes no file.
bool ReplayRecorder::wantsRecording() const { return wantsFile() || finished_; }

bool ReplayRecorder::wantsFile() const {
    return !commandLineFile_.empty() || DataManager::sharedManager()->getBoolForKey(kSwitchKey);
}

std::uint32_t ReplayRecorder::frameNow() const { return ink::Director::shared().getTotalFrames() - origin_; }

void ReplayRecorder::stageBuilding(int level, int mode) {
    // A new stage while one is recorded: that one is over.
    finish();
    if (!wantsRecording()) return;
    if (freshInput_) freshInput_();
    Replay& replay = replay_.emplace();
    replay.version = gameVersion();
    replay.level = level;
    replay.mode = mode;
    captureStageStart(replay);
    // Frame 0 is the one the stage is built in, the same count the player uses, so recorded frame
    // numbers mean the same in both.
    origin_ = ink::Director::shared().getTotalFrames();
    lastSeenFrame_ = 0;
    entered_ = false;
}

void ReplayRecorder::stageBuilt(GameScene& stage) {
    if (!replay_) return;
    stage_ = &stage;
    stageScene_ = dynamic_cast<ink::Scene*>(stage.getParent());
}

void ReplayRecorder::partnerJoining(GameScene& stage) {
    // The replay needs the second player's slot as it was when they first came in.
    if (replay_ && &stage == stage_.get() && !replay_->partnerSlot) capturePartnerJoining(*replay_);
}

// close clears replay_, so input that comes after the panel is not recorded.
void ReplayRecorder::endPanelShown(GameScene& stage) {
    if (!replay_ || &stage != stage_.get()) return;
    replay_->finalDigest = stageDigest(stage);
    replay_->figures = EndFigures::of(stage);
    const bool died = stage.getHero() && stage.allHeroesDown();
    close(died ? Replay::Outcome::Died : Replay::Outcome::Cleared, frameNow());
}

void ReplayRecorder::filterInput(std::vector<ink::PlatformEvent>& events) {
    if (!replay_) return;
    // The stage could not be built: nothing to record.
    if (!stage_) {
        drop();
        return;
    }
    ink::Director& director = ink::Director::shared();
    const bool onStack = director.hasScene(stageScene_.get());
    // The stage is built before its scene is known to the director, so a missing scene means the
    // player left only once it has been seen there.
    entered_ = entered_ || onStack;
    const std::uint32_t frame = frameNow();
    lastSeenFrame_ = frame;
    if (entered_ && !onStack) {
        // Left in the frame before this one: the input that left it came then.
        close(Replay::Outcome::Left, frame - 1);
        return;
    }
    std::vector<ReplayCheckpoint>& checkpoints = replay_->checkpoints;
    // Several turns can fall in one frame while the game stands still, hence the look at the last
    // checkpoint. The digest is taken before this turn's input reaches the game, just where the
    // player compares it.
    const bool checkpointDue = frame > 0 && frame % kCheckpointFrames == 0 &&
                               (checkpoints.empty() || checkpoints.back().frame != frame);
    if (entered_ && checkpointDue) checkpoints.push_back({frame, stageDigest(*stage_)});
    for (const ink::PlatformEvent& event : events)
        if (recordedInput(event)) replay_->inputs.push_back({frame, event});
}

void ReplayRecorder::noteInput(const ink::PlatformEvent& event) {
    if (replay_ && stage_ && recordedInput(event)) replay_->inputs.push_back({frameNow(), event});
}

// The end is the frame of the last filterInput turn, as the director's count may have moved on
// since.
void ReplayRecorder::finish() {
    if (replay_ && stage_ && entered_) close(Replay::Outcome::Left, lastSeenFrame_);
    else if (replay_) drop();
}

// For run.replay the files are run.replay, run-2.replay, run-3.replay. Only saved files count, so
// a failed save leaves its name to the next stage.
fs::path ReplayRecorder::nextFile() const {
    if (!commandLineFile_.empty()) {
        if (written_.empty()) return commandLineFile_;
        return numbered(commandLineFile_, static_cast<int>(written_.size()) + 1);
    }
    const fs::path folder = fs::path(ink::FileUtils::shared().getWritablePath()) / kFolder;
    // Errors are passed over here: a folder that cannot be made shows up as a failed save in
    // close.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    const std::string stem = (replay_->mode == 0 ? "stage" : "survival") + std::to_string(replay_->level) + "-" + ink::localTimestamp();
    fs::path file = folder / (stem + ".replay");
    // Each try starts from the plain stem, giving -2 and then -3, not -2-3.
    for (int n = 2; fs::exists(file, ignored); ++n) file = numbered(folder / (stem + ".replay"), n);
    return file;
}

void ReplayRecorder::close(Replay::Outcome outcome, std::uint32_t endFrame) {
    Replay& replay = *replay_;
    replay.outcome = outcome;
    replay.endFrame = endFrame;
    // The callback gets the replay before any file is written, and not for a stage the player
    // left.
    if (finished_ && replay.finished()) finished_(replay);
    // Asked again at the end, because the switch may have changed since the stage began and a
    // recording may exist for the callback alone.
    if (!wantsFile()) {
        drop();
        return;
    }
    const fs::path file = nextFile();
    std::string problem;
    const bool forThePlayer = commandLineFile_.empty() && notice_;
    if (saveReplayFile(file, replay, problem)) {
        written_.push_back(file);
        // The file's name and folder are in the log; the player hears it as the game says it.
        if (forThePlayer) notice_("Replay saved");
        ink::log("Recorded %s into %s: %s in frame %u", describeStage(replay.level, replay.mode).c_str(),
                 file.string().c_str(), outcomeName(outcome), endFrame);
        if (replay.finished())
            ink::log("state %s, end panel: %s", digestText(replay.finalDigest).c_str(),
                     describeFigures(replay.figures).c_str());
    } else {
        orders().problem = problem;
        if (forThePlayer) notice_("Could not save the replay: " + problem);
        ink::log("The replay of %s is lost: %s", describeStage(replay.level, replay.mode).c_str(), problem.c_str());
    }
    drop();
}

void ReplayRecorder::drop() {
    replay_.reset();
    stage_ = nullptr;
    stageScene_ = nullptr;
    entered_ = false;
}
