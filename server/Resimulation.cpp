/*
 * Decides whether a submitted replay counts by playing it again without a screen and comparing the
 * result with the file. resimulate() reads the text, refuses what can be refused unplayed, sets up
 * the game's shared services and calls play(), which runs the app with an EndPanelWitness between
 * the game and the ReplayPlayer. judge() then turns what the two observed into a Verdict. The host
 * bridge, director, audio engine and texture cache are shared by the process, so two calls must
 * not overlap, and what is installed for a run is taken out after it.
 */
#include "server/Resimulation.h"

#include <cinttypes>
#include <cstdio>
#include <optional>

#include "app/GameApp.h"
#include "app/GameVersion.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "base/MemoryHost.h"
#include "replay/ReplayPlayer.h"
#include "script/LevelManager.h"
#include "server/SlotCheck.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"

namespace {

// Follows the stage for the replay player, keeps what its end panel showed as the game computed
// it, and stops the run at the first divergence: nothing after it can make the run count.
class EndPanelWitness : public StageWatcher, public ink::InputFilter {
public:
    explicit EndPanelWitness(ReplayPlayer& player) : player_(player) {}

    // The player handles the frame's events first, so a divergence it finds in this frame ends the
    // run at once.
    void filterInput(std::vector<ink::PlatformEvent>& events) override {
        player_.filterInput(events);
        if (player_.divergedAt()) ink::Director::shared().end();
    }
    bool wantsFixedStep() const override { return player_.wantsFixedStep(); }

    // The witness is registered in the player's place as both watcher and input filter, so each
    // call has to be passed on or the player would lose track of the stage.
    void stageBuilding(int level, int mode) override { player_.stageBuilding(level, mode); }
    void stageBuilt(GameScene& stage) override { player_.stageBuilt(stage); }
    void endPanelShown(GameScene& stage) override {
        // Only the first end panel is kept. Its digest, figures and wave are copied out before the
        // player is told, so judge() can read them once the stage is gone.
        if (!seen_) {
            seen_ = true;
            digest_ = stageDigest(stage);
            figures_ = EndFigures::of(stage);
            wave_ = stage.getLevelManager()->getWaveCount();
        }
        player_.endPanelShown(stage);
    }

    bool seen() const { return seen_; }
    std::uint64_t digest() const { return digest_; }
    const EndFigures& figures() const { return figures_; }
    int wave() const { return wave_; }

private:
    ReplayPlayer& player_;
    bool seen_ = false;
    std::uint64_t digest_ = 0;
    EndFigures figures_;
    int wave_ = 0;
};

// What is wrong with a replay before anything is played; empty when it may be played.
std::string refusalBeforePlay(const Replay& replay) {
    if (!replay.finished())
        return "cut short: the player left the stage in frame " + std::to_string(replay.endFrame) + ", before its end";
    if (replay.endFrame > kMaxRunFrames)
        return "too long: " + std::to_string(replay.endFrame) + " frames, more than the " +
               std::to_string(kMaxRunFrames) + " a run may last";
    // Only mode 0 is refused for a death; a run of another mode that ended this way goes on to be
    // played.
    if (replay.outcome == Replay::Outcome::Died && replay.mode == 0)
        return "a lost classic stage scores nothing";
    return {};
}

// The order of the tests decides which reason the player is given. Everything that passes them has
// matched: the first test returns when the player neither matched nor diverged, and the third when
// it diverged.
Verdict judge(const Replay& replay, const ReplayPlayer& player, const EndPanelWitness& witness, bool stageFailed) {
    if (stageFailed || (!player.matched() && !player.divergedAt())) return Verdict::refused("its stage could not be built");
    // The game reached the same final state as the file, yet the figures differ and the divergence
    // is at the last frame. If endFrame is 900, the stage scores 4200 and the file says 5000, the
    // refusal names both scores; the general test below would only say "diverged at frame 900".
    if (witness.seen() && witness.digest() == replay.finalDigest && !(witness.figures() == replay.figures) &&
        player.divergedAt() == replay.endFrame) {
        return Verdict::refused("its figures are not the game's: the stage scores " +
                                std::to_string(witness.figures().score) + ", the file says " +
                                std::to_string(replay.figures.score));
    }
    if (const std::optional<std::uint32_t> frame = player.divergedAt()) {
        Verdict verdict = Verdict::refused("diverged at frame " + std::to_string(*frame));
        verdict.divergedAt = frame;
        return verdict;
    }
    if (!witness.seen()) return Verdict::refused("its end panel never showed");

    Verdict verdict;
    verdict.verified = true;
    verdict.level = replay.level;
    verdict.mode = replay.mode;
    verdict.board = boardOf(replay.level, replay.mode);
    // Score, wave and stars come from the stage as replayed here, not from the figures in the
    // file.
    verdict.score = witness.figures().score;
    verdict.wave = replay.mode == 1 ? witness.wave() : 0;
    verdict.stars = witness.figures().stars;
    verdict.frames = replay.endFrame;
    verdict.signature = playSignature(replay);
    return verdict;
}

// The filter, watcher and load handler must be in place before app.run(), which returns when the
// run has ended. The watcher and the handler point at locals of this function, so both are removed
// before it returns.
Verdict play(const Replay& replay, ink::HeadlessBackend& backend) {
    GameApp app;
    // One frame past the end panel: it shows, and nothing after it counts.
    ReplayPlayer player(replay, false, replay.endFrame + 1, [&app] { app.startInputAfresh(); });
    EndPanelWitness witness(player);
    app.setInputFilter(&witness);
    StageWatcher::watch(&witness);
    bool stageFailed = false;
    // A stage that fails to load would never show an end panel, so the handler notes the failure
    // and ends the run itself.
    LoadingScene::setLoadFailedHandler([&stageFailed](const std::string&) {
        stageFailed = true;
        ink::Director::shared().end();
    });
    app.setFirstScene([&replay] { return LoadingScene::scene(replay.level, replay.mode); });

    // Nothing is drawn and no picture decoded: the verdict needs the game's state only.
    ReplayScreen screen(backend, player, false);
    app.run(screen);

    Verdict verdict = judge(replay, player, witness, stageFailed);
    ink::Director::shared().reset();
    StageWatcher::unwatch(&witness);
    LoadingScene::setLoadFailedHandler(nullptr);
    return verdict;
}

}  // namespace

// Built from the mode, the level and the four random words alone, so two files that share these
// get the same signature whatever their taps or scores. Each word is padded to eight hex digits,
// which keeps the boundaries fixed: mode 1, level 2 and words 1, 2, 3, 255 give
// "1-2-000000010000000200000003000000ff". The longest text, with two 11-character numbers, is 56
// characters and fits the buffer.
std::string playSignature(const Replay& replay) {
    char text[64];
    std::snprintf(text, sizeof text, "%d-%d-%08" PRIx32 "%08" PRIx32 "%08" PRIx32 "%08" PRIx32, replay.mode,
                  replay.level, replay.random[0], replay.random[1], replay.random[2], replay.random[3]);
    return text;
}

Verdict resimulate(std::string_view replayText, float designWidth, const std::string& resourcesDir) {
    const ReplayReading reading = readReplay(replayText, gameVersion());
    if (!reading.replay) return Verdict::refused(reading.problem);
    // Refers into reading, which therefore has to live until the end of the function.
    const Replay& replay = *reading.replay;
    if (const std::string refusal = refusalBeforePlay(replay); !refusal.empty()) return Verdict::refused(refusal);

    ink::FileUtils::shared().setResourceRoot(resourcesDir);
    if (!ink::FileUtils::shared().resourceRootExists())
        return Verdict::refused("the server's game content is missing (" + resourcesDir + ")");
    MemoryHost host;
    // The bridge is given the address of a local, so each return from here on must first install
    // nullptr.
    HostBridge::install(&host);
    if (const std::string refusal = slotRefusal(replay); !refusal.empty()) {
        HostBridge::install(nullptr);
        return Verdict::refused(refusal);
    }
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    Verdict verdict;
    {
        // Uses the screen size stored in the replay, or the given design width by 320 when the
        // file has none.
        const ink::Size screen = replay.screen.value_or(ink::Size{designWidth, 320});
        ink::HeadlessBackend backend(ink::HeadlessBackend::frameSizeFor(screen));
        // The player ends the run itself, one frame past the end panel.
        backend.quitAfter(~0u);
        verdict = play(replay, backend);
        // The textures are dropped while the backend still exists; the closing brace destroys it,
        // and only then are the audio backend and the host removed.
        ink::TextureCache::shared().removeAllTextures();
    }
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    return verdict;
}
