// Recording a stage played by fingers and the Back key, and playing the file back in a game of
// its own: where the player paused, restarted and left, the replay does the same, and it holds
// still where the recording ends. In a window the replay's own keys pause, step and speed it,
// and nothing the viewer touches reaches the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/ControlBindings.h"
#include "app/ControlInputs.h"
#include "app/GameVersion.h"
#include "data/DataManager.h"
#include "engine/io/IoTestHelpers.h"
#include "replay/ReplayPlayer.h"
#include "stage/StageWatcher.h"
#include "support/StagePlaythrough.h"

namespace fs = std::filesystem;

namespace {

// The expected file name "stage2-" further down is spelled out, so it has to change along with
// this number.
constexpr int kStage = 2;
constexpr int kSecond = 60;

// Reads with the running game's own version, the one the recorder wrote. On a refusal the test is
// marked failed and an empty replay comes back, so the caller goes on without touching an empty
// optional.
Replay load(const fs::path& file) {
    ReplayReading reading = loadReplayFile(file, gameVersion());
    EXPECT_TRUE(reading.replay) << reading.problem;
    return reading.replay ? *reading.replay : Replay{};
}

// A game of its own that plays `replay` on a headless screen: as a window would (`windowed`),
// or to its end.
class ReplayGame {
public:
    // The player's callback reaches `app` through `this`, and the screen is built on the backend
    // and the player. The members are therefore declared in the order app, backend, player,
    // screen, and that order has to stay.
    explicit ReplayGame(const Replay& replay, bool windowed = false)
        : player(replay, windowed, std::nullopt, [this] { app.startInputAfresh(); }), screen(backend, player, windowed) {
        // The player takes two places at once: as the input filter it decides what reaches the
        // game, and as the stage watcher it follows the stage's progress.
        app.setInputFilter(&player);
        StageWatcher::watch(&player);
        // Captures a copy of the replay, since the application calls this later and the
        // constructor's argument may be gone by then.
        app.setFirstScene([replay] { return LoadingScene::scene(replay.level, replay.mode); });
        // The game that recorded is over.
        ink::Director::shared().reset();
        // Kept rather than checked, because a constructor cannot use gtest's ASSERT macros; the
        // tests look at it themselves.
        launched = app.launch(screen);
    }
    ~ReplayGame() {
        // Scenes go first, while the player they report to is still there, and then the watcher is
        // taken away. The members are destroyed only after this body, so nothing is left pointing
        // at a player that is gone.
        ink::Director::shared().reset();
        StageWatcher::unwatch(&player);
    }

    // To its end; false when the game never ended.
    bool playToTheEnd(int limit = 60 * kSecond * 10) {
        // The default limit is 60 * 60 * 10 = 36000 frames, ten minutes of play. It turns a replay
        // that never ends into a failed test instead of a hanging one.
        for (int i = 0; i < limit; ++i)
            if (!app.runFrame(screen)) return true;
        return false;
    }
    bool turn() { return app.runFrame(screen); }
    // A key of the viewer's, reaching the replay with the next turn.
    void key(int code) {
        // Press and release are both queued for the current frame, so one turn delivers the whole
        // stroke.
        backend.keyAt(backend.currentFrame(), code, true);
        backend.keyAt(backend.currentFrame(), code, false);
    }
    // The stage is a child of the running scene, not the scene itself. Null while there is no
    // scene or while the loading picture shows, so callers check before using it.
    GameScene* stage() const {
        ink::Scene* scene = ink::Director::shared().getRunningScene();
        for (ink::Node* child : scene ? scene->getChildren() : std::vector<ink::Node*>{})
            if (auto* found = dynamic_cast<GameScene*>(child)) return found;
        return nullptr;
    }

    GameApp app;
    ink::HeadlessBackend backend{ink::HeadlessBackend::frameSizeFor({480, 320})};
    ReplayPlayer player;
    ReplayScreen screen;
    bool launched = false;
};

}  // namespace

class ReplayPlayTest : public StagePlaythrough {
protected:
    void SetUp() override {
        StagePlaythrough::SetUp();
        // A path given here is used for the first recording; a restart within the same test gets a
        // numbered name beside it, as recording() spells out.
        app.recorder().recordInto(folder.path() / "play.replay");
    }
    void TearDown() override {
        // The bindings are shared by the whole process, so a key rebound in one test would
        // otherwise still be rebound in the next.
        ControlBindings::shared().reset();
        StagePlaythrough::TearDown();
    }

    // The file of the n-th recording, counted from 1: play.replay, then play-2.replay,
    // play-3.replay and so on.
    fs::path recording(int n) const {
        return folder.path() / (n == 1 ? std::string("play.replay") : "play-" + std::to_string(n) + ".replay");
    }
    void pauseAndChoose(int tag) {
        this->pressBack();
        frames(10);
        // Ends only this helper when it fails, not the test that called it; the test then goes on
        // with no choice made from the menu.
        ASSERT_TRUE(ink::Director::shared().isPaused());
        this->tapOn(*stage->getPauseMenu()->getChildByTag(tag));
        frames(2);
    }
    // Fingers on the arrows and the punch button for a few seconds.
    void fightABit() {
        // The right arrow stays down through six punches, so two touches overlap. The waits alone
        // come to 60 + 72 + 20 + 20 + 10 = 182 frames, enough to pass several checkpoints. Each
        // finger's touch carries its command as its id, which the missing-input test relies on to
        // find a punch.
        press(COMMAND_RIGHT);
        frames(kSecond);
        for (int i = 0; i < 6; ++i) {
            tap(COMMAND_PUNCH);
            frames(12);
        }
        release(COMMAND_RIGHT);
        press(COMMAND_LEFT);
        frames(20);
        tap(COMMAND_KICK);
        frames(20);
        release(COMMAND_LEFT);
        frames(10);
    }

    ink::test::TempFolder folder;
};

TEST_F(ReplayPlayTest, WhatThePlayerDidUntilLeavingPlaysAgainAndHoldsWhereTheyLeft) {
    ASSERT_TRUE(start(kStage));
    fightABit();
    // A pause and back, with the Back key.
    this->pressBack();
    frames(30);
    this->pressBack();
    frames(5);
    fightABit();
    // Read before the menu opens. The replay has to end with its hero at exactly this place, for
    // the choice that left the stage comes while everything stands still.
    const ink::Point heroAtRestart = hero()->getObjPosition();
    pauseAndChoose(GameScene::kRestartTag);
    // The restart builds a new stage, so the fixture's pointer is set again on each try, and the
    // wait goes on until that stage is stepping. Playing on through the old pointer would use a
    // scene that has been replaced.
    ASSERT_TRUE(until([&] { return (stage = running<GameScene>()) && stage->isStepping(); }, 5 * kSecond));
    fightABit();
    const ink::Point heroAtExit = hero()->getObjPosition();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    // Has to hold before the loop below, which loads both files by their numbers.
    ASSERT_EQ(app.recorder().written().size(), 2u) << "the restart began a second recording";

    const Replay first = load(recording(1)), second = load(recording(2));
    EXPECT_EQ(first.outcome, Replay::Outcome::Left);
    EXPECT_EQ(second.outcome, Replay::Outcome::Left);
    // The division drops the unfinished second, and one less is allowed for the ends of the
    // recording: 400 frames at a checkpoint every 60 would need at least 5.
    EXPECT_GE(first.checkpoints.size(), first.endFrame / ReplayRecorder::kCheckpointFrames - 1)
        << "a checkpoint every second of play";
    for (const Replay* recorded : {&first, &second}) {
        SCOPED_TRACE(recorded == &first ? "before the restart" : "after the restart");
        EXPECT_EQ(recorded->level, kStage);
        ASSERT_FALSE(recorded->inputs.empty());
        EXPECT_GT(recorded->inputs.front().frame, 0u) << "input from before the stage was built stays out";
    }

    for (const Replay* recorded : {&first, &second}) {
        SCOPED_TRACE(recorded == &first ? "before the restart" : "after the restart");
        // Built anew for each recording and gone at the end of the round, since both games use the
        // one shared Director.
        ReplayGame game(*recorded);
        ASSERT_TRUE(game.launched);
        ASSERT_TRUE(game.playToTheEnd());
        EXPECT_TRUE(game.player.matched()) << game.player.report();
        EXPECT_NE(game.player.report().find("left in frame " + std::to_string(recorded->endFrame) + ", as recorded"),
                  std::string::npos)
            << game.player.report();
        // The choice that left the stage came in, and the stage stood still before it could go.
        GameScene* replayed = game.stage();
        ASSERT_NE(replayed, nullptr) << "the replay never leaves the stage it replays";
        EXPECT_TRUE(ink::Director::shared().isFrozen());
        const ink::Point heroLeft = recorded == &first ? heroAtRestart : heroAtExit;
        // Compared exactly, without a tolerance. The replay runs the same steps on the same input,
        // so even the smallest difference means that it went another way.
        EXPECT_EQ(replayed->getHero()->getObjPosition().x, heroLeft.x);
        EXPECT_EQ(replayed->getHero()->getObjPosition().y, heroLeft.y);
    }
}

TEST_F(ReplayPlayTest, ASecondPlayerWhoDroppedInMidStageDropsInAgainWithTheirOwnSlot) {
    // The second player's slot has come a long way: their hero is not a fresh one.
    DataManager* data = DataManager::sharedManager();
    // Slot 1 becomes the active one for the edit and is saved before the stage starts, so the
    // second player's hero is built from these figures when they drop in.
    data->prepareCharacterData(1);
    data->activeData->experience = 5000;
    data->activeData->power = 40;
    data->saveActiveCharacterData();
    ASSERT_TRUE(start(kStage));
    fightABit();
    pressKey(control_key::R);  // the second player's punch: they drop in
    ASSERT_NE(stage->getPartner(), nullptr);
    // Kept as a number, because the stage and its partner are gone by the time the replay is
    // compared.
    const int partnerLevel = stage->getPartner()->getLevel();
    EXPECT_GT(partnerLevel, 1);
    for (int i = 0; i < 8; ++i) {
        pressKey(control_key::H);
        pressKey(control_key::R);
    }
    fightABit();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    // The data manager outlives the stage and still has the second player as joined. Cleared here,
    // so that in the replay they come in through the recorded key press and not from what the
    // first game left behind.
    data->setPartnerJoined(false);

    const Replay recorded = load(recording(1));
    ASSERT_TRUE(recorded.partnerSlot);
    EXPECT_TRUE(recorded.partnerJoinsLater);
    ReplayGame game(recorded);
    ASSERT_TRUE(game.launched);
    ASSERT_TRUE(game.playToTheEnd());
    EXPECT_TRUE(game.player.matched()) << game.player.report();
    ASSERT_NE(game.stage()->getPartner(), nullptr);
    EXPECT_EQ(game.stage()->getPartner()->getLevel(), partnerLevel) << "from the slot as it was when they came in";
    // The replay brought the second player in again, and the shared flag would carry over into the
    // next test.
    DataManager::sharedManager()->setPartnerJoined(false);
}

TEST_F(ReplayPlayTest, AReplayMissingInputSaysWhereItLeftTheRecording) {
    ASSERT_TRUE(start(kStage));
    fightABit();
    fightABit();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    Replay recorded = load(recording(1));
    // The missing punch is found by comparing a later checkpoint, so the recording has to be long
    // enough to have some after it.
    ASSERT_GE(recorded.checkpoints.size(), 3u);
    // The first punch never happened.
    const auto punch = std::find_if(recorded.inputs.begin(), recorded.inputs.end(), [](const ReplayInput& input) {
        return input.event.kind == ink::PlatformEvent::Kind::Touch && input.event.touch.id == COMMAND_PUNCH;
    });
    ASSERT_NE(punch, recorded.inputs.end());
    // Copied before the erase, which leaves `punch` invalid.
    const std::uint32_t punchFrame = punch->frame;
    // Takes out one event, the first that this finger sent; whatever the same finger did
    // afterwards stays in the list.
    recorded.inputs.erase(punch);

    ReplayGame game(recorded);
    ASSERT_TRUE(game.playToTheEnd());
    EXPECT_FALSE(game.player.matched());
    ASSERT_TRUE(game.player.divergedAt());
    // Strictly later, because a checkpoint is taken before the input of its frame and so still
    // matches in the punch's own frame. With a checkpoint every 60 frames, a punch in frame 75 is
    // noticed at 120, and 135 is the latest the next line would allow.
    EXPECT_GT(*game.player.divergedAt(), punchFrame);
    EXPECT_LE(*game.player.divergedAt(), punchFrame + ReplayRecorder::kCheckpointFrames) << "found at the next checkpoint";
    EXPECT_NE(game.player.report().find("the replay left the recording at frame " +
                                        std::to_string(*game.player.divergedAt())),
              std::string::npos)
        << game.player.report();
}

TEST_F(ReplayPlayTest, InAWindowTheViewersKeysPauseStepAndSpeedItAndNothingElseReachesTheGame) {
    ASSERT_TRUE(start(kStage));
    fightABit();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    const Replay recorded = load(recording(1));

    ReplayGame game(recorded, true);
    ASSERT_TRUE(game.launched);
    ASSERT_TRUE(game.turn());
    // On into the stage, past the loading picture.
    while (!game.stage() || game.player.frame() < 2 * kSecond) ASSERT_TRUE(game.turn());
    // The viewer's finger on the pause button and a punch key: neither reaches the stage.
    ink::Node* pauseButton = game.stage()->getPauseLayer()->getChildren().front()->getChildren().front();
    // Both inputs go in through the backend, as a window's would, so they have to pass the
    // replay's filter before the game could see them.
    game.backend.tapAt(game.backend.currentFrame(), worldCentre(*pauseButton));
    game.key('j');
    // Several turns, so that a tap that did get through would have had time to open the pause
    // menu.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(game.turn());
    EXPECT_FALSE(ink::Director::shared().isPaused()) << "the viewer's tap went nowhere";

    game.key(' ');
    ASSERT_TRUE(game.turn());
    // Read after the turn that took the space bar, so it is the frame the replay stopped on and
    // the base for the counts below.
    const std::uint32_t held = game.player.frame();
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(game.turn());
        EXPECT_TRUE(game.player.wantsPicture()) << "a paused replay still shows";
    }
    EXPECT_EQ(game.player.frame(), held) << "paused";
    EXPECT_TRUE(game.player.isPaused());
    game.key('.');
    game.key('.');
    // Both strokes are queued for the same turn, yet each has to count. The third turn makes sure
    // that the replay stands still again once the two steps are used up.
    ASSERT_TRUE(game.turn());
    ASSERT_TRUE(game.turn());
    ASSERT_TRUE(game.turn());
    EXPECT_EQ(game.player.frame(), held + 2) << "two steps, one frame each";

    game.key(' ');
    game.key('4');
    ASSERT_TRUE(game.turn());
    int shown = 0;
    // Counts over 40 turns, a multiple of four, so the result is 40 / 4 = 10 wherever in its cycle
    // the counting starts.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(game.turn());
        shown += game.player.wantsPicture() ? 1 : 0;
    }
    EXPECT_EQ(shown, 10) << "at 4x one frame in four is shown";
    EXPECT_EQ(game.player.speed(), 4);

    while (game.player.frame() < recorded.endFrame) ASSERT_TRUE(game.turn());
    // A replay without a window makes runFrame return false at its end, which is what playToTheEnd
    // waits for. In a window it goes on returning true until the viewer leaves.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(game.turn()) << "a window's replay waits at its end for the viewer";
    EXPECT_EQ(game.player.frame(), recorded.endFrame) << "and holds still where the player left";
    EXPECT_TRUE(game.player.matched()) << game.player.report();
    game.backend.eventAt(game.backend.currentFrame(), ink::PlatformEvent::Kind::Back);
    EXPECT_FALSE(game.turn()) << "Escape ends the replay";
}

TEST_F(ReplayPlayTest, WithTheSwitchOnEveryStageGoesIntoTheDataFolder) {
    // Takes back the path that SetUp gave, so the switch in the host's settings is the only thing
    // left that asks for a recording.
    app.recorder().recordInto({});
    host.setBool(ReplayRecorder::kSwitchKey, true);
    ink::FileUtils& files = ink::FileUtils::shared();
    // The writable path is shared by the whole process and is about to point into this test's
    // temporary folder, so the old one is kept to be put back at the end.
    const std::string writable = files.getWritablePath();
    files.setWritablePath(folder.path().string());
    ASSERT_TRUE(start(kStage));
    fightABit();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    // Stops the test when nothing was written, since front() of an empty list is undefined.
    ASSERT_EQ(app.recorder().written().size(), 1u);
    const fs::path written = app.recorder().written().front();
    EXPECT_EQ(written.parent_path(), folder.path() / "replays");
    EXPECT_TRUE(written.filename().string().starts_with("stage2-")) << written;
    EXPECT_EQ(written.extension(), ".replay");
    EXPECT_EQ(load(written).level, kStage);
    files.setWritablePath(writable);
}

TEST_F(ReplayPlayTest, AHostsPauseAndResumeBetweenFramesReplayThroughThem) {
    ASSERT_TRUE(start(kStage));
    fightABit();
    // As a phone host calls them: straight into the application, between two frames.
    app.recorder().noteInput(ink::PlatformEvent{ink::PlatformEvent::Kind::Hidden});
    app.enterBackground();
    // The game runs no frames in the background, so these three do not move the stage on, and the
    // return is recorded in the same frame as the leaving. A replay could not reach a later one.
    frames(3);
    app.recorder().noteInput(ink::PlatformEvent{ink::PlatformEvent::Kind::Shown});
    app.enterForeground();
    frames(20);
    ASSERT_TRUE(ink::Director::shared().isPaused()) << "back from the background, the stage waits behind its pause menu";
    this->pressBack();
    frames(5);
    fightABit();
    const ink::Point heroAtExit = hero()->getObjPosition();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);

    ReplayGame game(load(recording(1)));
    ASSERT_TRUE(game.playToTheEnd());
    EXPECT_TRUE(game.player.matched()) << game.player.report();
    ASSERT_NE(game.stage(), nullptr);
    EXPECT_EQ(game.stage()->getHero()->getObjPosition().x, heroAtExit.x);
}

TEST_F(ReplayPlayTest, PlayOnReboundKeysReplaysOnAGameWithTheDefaultOnes) {
    ControlBindings& bindings = ControlBindings::shared();
    // A reference to the live list, not a copy: the index worked out from it is the position that
    // rebind() expects.
    const std::vector<ControlBinding>& stageBindings = bindings.get(ControlGroup::Stage);
    const auto walkRight = std::find_if(stageBindings.begin(), stageBindings.end(),
                                        [](const ControlBinding& b) { return b.command == COMMAND_RIGHT; });
    ASSERT_NE(walkRight, stageBindings.end());
    ASSERT_TRUE(bindings.rebind(ControlGroup::Stage, std::size_t(walkRight - stageBindings.begin()), false,
                                control_key::Q));
    ASSERT_TRUE(start(kStage));
    const float heroFrom = hero()->getObjPosition().x;
    // Sent as a real key through the backend, because press() would put a finger on the arrow and
    // never consult the bindings.
    backend.keyAt(backend.currentFrame(), control_key::Q, true);
    frames(3 * kSecond);
    backend.keyAt(backend.currentFrame(), control_key::Q, false);
    frames(10);
    const ink::Point heroAtExit = hero()->getObjPosition();
    // Makes sure that the rebound key really moved the hero; without a clear distance the last
    // check, that the hero hardly moves on the default keys, would prove nothing.
    ASSERT_GT(heroAtExit.x, heroFrom + 100) << "Q walks right";
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    Replay recorded = load(recording(1));
    EXPECT_NE(std::find(recorded.preferences.begin(), recorded.preferences.end(),
                        ReplayPreference{"controlWalkRight", "Q | d-pad right, stick right"}),
              recorded.preferences.end());
    // Every group's, each under its own key: the second player's too.
    for (const ControlGroup group : kControlGroups)
        for (const ControlBinding& binding : bindings.get(group)) {
            const ReplayPreference kept{ControlBindings::preferenceKey(binding, group), ControlBindings::describe(binding)};
            EXPECT_NE(std::find(recorded.preferences.begin(), recorded.preferences.end(), kept), recorded.preferences.end())
                << kept.key;
        }

    // The replay's own game starts on the defaults, as a fresh one on another machine does.
    bindings.reset();
    {
        // In a block of its own, so that this game has let go of the shared Director and stage
        // watcher before the next one is built.
        ReplayGame game(recorded);
        ASSERT_TRUE(game.playToTheEnd());
        EXPECT_TRUE(game.player.matched()) << game.player.report();
        ASSERT_NE(game.stage(), nullptr);
        EXPECT_EQ(game.stage()->getHero()->getObjPosition().x, heroAtExit.x);
    }

    // A file from before the bindings were kept plays on the defaults, and says that may be why
    // it went its own way rather than blaming the game.
    bindings.reset();
    recorded.preferences.clear();
    // Clearing the list is not enough: an empty list with this still true would mean that there
    // was nothing to keep, not that the file is from before they were kept.
    recorded.preferencesRecorded = false;
    ReplayGame game(recorded);
    ASSERT_TRUE(game.playToTheEnd());
    EXPECT_FALSE(game.player.matched());
    EXPECT_LT(game.stage()->getHero()->getObjPosition().x, heroFrom + 20) << "Q walks nowhere by default";
    const std::string report = game.player.report();
    EXPECT_NE(report.find("the recording keeps no control bindings"), std::string::npos) << report;
    EXPECT_EQ(report.find("differently"), std::string::npos) << report;
}

// A game in the background runs no frames; a file that brings it back in a later frame than
// the one it left in would have the replay wait for ever.
TEST_F(ReplayPlayTest, AReplayThatCannotReachItsNextInputEndsAndSaysWhy) {
    ASSERT_TRUE(start(kStage));
    fightABit();
    pauseAndChoose(GameScene::kExitTag);
    frames(2);
    const Replay recorded = load(recording(1));
    // Falls within the fight, which lasts at least 182 frames, so the stage is running and has
    // recorded input on both sides of it.
    const std::uint32_t hiddenAt = 90;
    for (const bool broughtBack : {true, false}) {
        SCOPED_TRACE(broughtBack ? "shown a frame later" : "never shown");
        Replay edited = recorded;
        // The first input after frame 90. Putting the new one in front of it keeps the frames in
        // order.
        const auto at = std::find_if(edited.inputs.begin(), edited.inputs.end(),
                                     [&](const ReplayInput& input) { return input.frame > hiddenAt; });
        const auto hidden = edited.inputs.insert(at, {hiddenAt, ink::PlatformEvent{ink::PlatformEvent::Kind::Hidden}});
        // insert() returns the place of the new event, so one further on is right behind it. Shown
        // gets frame 91 there; in the other round everything from that place on is erased, and
        // Hidden is the last input.
        if (broughtBack) edited.inputs.insert(hidden + 1, {hiddenAt + 1, ink::PlatformEvent{ink::PlatformEvent::Kind::Shown}});
        else edited.inputs.erase(hidden + 1, edited.inputs.end());
        ReplayGame game(edited);
        ASSERT_TRUE(game.playToTheEnd()) << "the replay ends";
        EXPECT_FALSE(game.player.matched());
        // The frame the game went to the background in, not the 91 it was waiting for.
        EXPECT_EQ(game.player.divergedAt(), hiddenAt);
        const std::string report = game.player.report();
        EXPECT_NE(report.find("the game went to the background there"), std::string::npos) << report;
        EXPECT_NE(report.find(broughtBack ? "the recording's next input is for frame 91, which a game in the background never reaches"
                                          : "the recording has no more input to bring it back"),
                  std::string::npos)
            << report;
    }
}
