#pragma once
// Records stages as they are played: from the moment a stage is built to its end panel (or to
// where the player leaves it), the application's input frame by frame and what the stage
// started from, written to a replay file as the stage ends. While a stage is recorded every
// frame lasts exactly the animation interval, so the replay steps it the same way.
//
// It records when the command line names a file (every stage of the run: the first into that
// file, the later ones beside it as "<name>-2.replay", "<name>-3.replay", ...) or when the
// player's switch in the options ("recordReplays" in the preferences) is on (each stage into
// "replays/" in the data folder, named after the stage and the time).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/InputFilter.h"
#include "replay/ReplayFile.h"
#include "stage/StageWatcher.h"

namespace ink {
class Scene;
}

class ReplayRecorder : public ink::InputFilter, public StageWatcher {
public:
    static constexpr const char* kSwitchKey = "recordReplays";
    static constexpr const char* kFolder = "replays";
    // A checkpoint digest every second of play.
    static constexpr std::uint32_t kCheckpointFrames = 60;

    // `freshInput` lets go of whatever the input handlers hold, as a replay's fresh game has
    // nothing held; it runs as each recorded stage is built. The recorder starts with the
    // command line's file, if any.
    explicit ReplayRecorder(std::function<void()> freshInput);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // The command line's file for every recorder made from now on; empty for none. A new run's
    // orders: the problem below is forgotten.
    static void recordEveryStageInto(std::filesystem::path file);
    // Why the last replay since those orders could not be written; empty when none was lost.
    static const std::string& lastProblem();

    // Hears a line for the player each time a replay the switch asked for is written or lost
    // (the command line's are only logged).
    void setNoticeHandler(std::function<void(const std::string& line)> handler) { notice_ = std::move(handler); }

    // Hears every stage recorded to its end panel, as the replay stands then. With a handler
    // every stage is recorded, whether or not a file is wanted (the online leaderboard sends them).
    void setFinishedHandler(std::function<void(const Replay& replay)> handler) { finished_ = std::move(handler); }

    // This recorder's file; empty for none (the player's switch still counts).
    void recordInto(std::filesystem::path file) { commandLineFile_ = std::move(file); }
    // Whether a stage built now would be recorded, and whether into a file.
    bool wantsRecording() const;
    bool wantsFile() const;

    // --- StageWatcher ---
    void stageBuilding(int level, int mode) override;
    void stageBuilt(GameScene& stage) override;
    void endPanelShown(GameScene& stage) override;
    void partnerJoining(GameScene& stage) override;

    // --- InputFilter ---
    void filterInput(std::vector<ink::PlatformEvent>& events) override;
    bool wantsFixedStep() const override { return replay_.has_value(); }

    // Input the application got from its host directly rather than through its frames (a phone
    // host's pause, resume and focus calls), noted as coming before the next frame's; the
    // replay delivers it through the frames, where it does the same.
    void noteInput(const ink::PlatformEvent& event);

    // The game is closing: a stage under way is written as far as it went (to the last turn
    // this recorder saw).
    void finish();

    bool isRecording() const { return replay_.has_value(); }
    // The files written so far, oldest first.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    std::uint32_t frameNow() const;
    // Ends the record under way and writes it.
    void close(Replay::Outcome outcome, std::uint32_t endFrame);
    void drop();
    std::filesystem::path nextFile() const;

    std::function<void()> freshInput_;
    std::function<void(const std::string&)> notice_;
    std::function<void(const Replay&)> finished_;
    std::filesystem::path commandLineFile_;
    std::optional<Replay> replay_;
    ink::RefPtr<GameScene> stage_;
    ink::RefPtr<ink::Scene> stageScene_;
    bool entered_ = false;  // the stage's scene has been on the director's stack
    unsigned origin_ = 0;   // the director's frame the stage was built in
    std::uint32_t lastSeenFrame_ = 0;
    std::vector<std::filesystem::path> written_;
};
