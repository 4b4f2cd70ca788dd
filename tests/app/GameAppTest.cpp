/*
 * Checks the app from its first frame to its return from the background: the design width a window
 * gets, what a launch sets up, and what background, foreground and focus reports do to the
 * director, the audio requests, the log and the stored launch count. The fixture ties the
 * process-wide singletons to an in-memory host and a recording audio backend before each test and
 * unties them afterwards. Tests of the app itself launch it on a headless backend and call its
 * lifecycle methods directly; the last two go through HostedGame, which keeps one game for the
 * whole process.
 */
#include "app/GameApp.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "base/MemoryHost.h"
#include "platform/launch/HostedGame.h"
#include "stage/GameScene.h"

using namespace ink;

// The two references are 480:320 = 1.5 and 568:320 = 1.775, with their midpoint at 1.6375. So 1280
// x 800 (1.6) goes to 480, and 1310 x 800, exactly on the midpoint, goes to the wider 568. Ratios
// outside the pair, 4:3 and 2:1, take the end they are closer to.
TEST(GameAppDesignWidth, PicksTheNearerReferenceRatio) {
    const struct {
        const char* screen;
        Size frame;
        float width;
    } cases[] = {
        {"16:9", {1920, 1080}, 568}, {"3:2", {960, 640}, 480},   {"16:10", {1280, 800}, 480},
        {"4:3", {1024, 768}, 480},   {"2:1", {2000, 1000}, 568}, {"halfway, 1.6375", {1310, 800}, 568},
    };
    for (const auto& c : cases) EXPECT_EQ(GameApp::designWidthForFrame(c.frame), c.width) << c.screen;
}

class GameAppLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        LogBuffer::setEchoToStderr(false);
        LogBuffer::clear();
        Director::shared().reset();
        FileUtils::shared().setResourceRoot(STICKBRAWL_RESOURCES_DIR);
        HostBridge::install(&host);
        // Comes after the resource root and the host, so that basic data is loaded against this
        // test's own surroundings.
        DataManager::sharedManager()->loadBasicData();
        auto recorder = std::make_unique<RecordingAudioBackend>();
        // The plain pointer is taken before the move, which leaves recorder empty. The engine owns
        // the backend from then on, so audio is good only until TearDown replaces it.
        audio = recorder.get();
        AudioEngine::shared().setBackend(std::move(recorder));
    }
    void TearDown() override {
        Director::shared().reset();
        AudioEngine::shared().setBackend(nullptr);
        // The host is a member of the fixture and dies right after TearDown, so the bridge must
        // not keep pointing at it.
        HostBridge::install(nullptr);
        LogBuffer::setEchoToStderr(true);
    }

    // Looks through the requests of the whole test, the launch included; it tells that something
    // was asked for, not when or how often.
    bool audioWasAsked(AudioRequest::Kind kind) const {
        const auto& r = audio->requests();
        return std::any_of(r.begin(), r.end(), [&](const AudioRequest& q) { return q.kind == kind; });
    }

    MemoryHost host;
    RecordingAudioBackend* audio = nullptr;
};

TEST_F(GameAppLifecycle, LaunchSetsTheViewAndShowsTheMainMenu) {
    HeadlessBackend backend({1136, 640});
    GameApp app;
    ASSERT_TRUE(app.launch(backend));
    // 1136 x 640 is 1.775, so the width is 568 and the height follows the same scale: 640 * 568 /
    // 1136 = 320.
    EXPECT_EQ(Director::shared().getWinSize(), Size(568, 320));
    EXPECT_FLOAT_EQ(Director::shared().getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_TRUE(app.runFrame(backend));
    EXPECT_NE(Director::shared().getRunningScene(), nullptr);
    // The menu music and the sounds every stage uses are asked for before the first scene.
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::PreloadMusic) || LogBuffer::contains("sound/main.mp3"));
}

TEST_F(GameAppLifecycle, BackgroundStopsTheLoopAndSilencesForegroundResumes) {
    HeadlessBackend backend({960, 640});
    GameApp app;
    ASSERT_TRUE(app.launch(backend));
    app.runFrame(backend);

    app.enterBackground();
    EXPECT_FALSE(Director::shared().isAnimating());
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::PauseMusic));
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::StopAllEffects));
    EXPECT_FALSE(Director::shared().isPaused()) << "the main menu is not a stage: nothing pauses";

    app.enterForeground();
    EXPECT_TRUE(Director::shared().isAnimating());
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::ResumeMusic));
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::ResumeAllEffects));
    const auto lines = LogBuffer::lines();
    // Gives the index of a line's first appearance, or the number of lines when it is absent. A
    // missing line therefore fails the chain of comparisons, and the last check, against the size,
    // covers "444".
    const auto at = [&](const char* text) { return std::find(lines.begin(), lines.end(), text) - lines.begin(); };
    EXPECT_LT(at("111"), at("222"));
    EXPECT_LT(at("222"), at("333"));
    EXPECT_LT(at("333"), at("444"));
    EXPECT_LT(at("444"), std::ssize(lines));
}

TEST_F(GameAppLifecycle, TwoBackgroundForegroundCyclesCountThreeLaunches) {
    const int before = host.getInt("launchCount", 0);
    HeadlessBackend backend({960, 640});
    GameApp app;
    ASSERT_TRUE(app.launch(backend));
    for (int cycle = 0; cycle < 2; ++cycle) {
        app.enterBackground();
        app.enterBackground();  // a repeated report is one change
        app.enterForeground();
    }
    // One for the launch and one for each of the two returns; the doubled background reports add
    // nothing.
    EXPECT_EQ(host.getInt("launchCount", 0), before + 3);
}

TEST_F(GameAppLifecycle, ALaunchCountAtItsLargestStaysThere) {
    host.setInt("launchCount", INT_MAX);
    // SetUp has already loaded the data once, so it is loaded again now that the host holds the
    // large count. The launch and the return would each add one, and a signed int has no room
    // above INT_MAX.
    DataManager::sharedManager()->loadBasicData();
    HeadlessBackend backend({960, 640});
    GameApp app;
    ASSERT_TRUE(app.launch(backend));
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(host.getInt("launchCount", 0), INT_MAX);
}

TEST_F(GameAppLifecycle, FocusChangesOnlyLog) {
    HeadlessBackend backend({960, 640});
    GameApp app;
    ASSERT_TRUE(app.launch(backend));
    app.applicationFocusChanged(false);
    app.applicationFocusChanged(true);
    EXPECT_TRUE(LogBuffer::contains("Focus changed : out focus"));
    EXPECT_TRUE(LogBuffer::contains("Focus changed : On focus"));
    EXPECT_TRUE(Director::shared().isAnimating());
    EXPECT_FALSE(audioWasAsked(AudioRequest::Kind::PauseMusic));
}

TEST_F(GameAppLifecycle, AStageFreezesBehindItsPauseMenuInTheBackgroundAndStaysSo) {
    HeadlessBackend backend({960, 640});
    GameApp app;
    // Has to be set before launch, which shows the first scene.
    app.setFirstScene([] { return GameScene::sceneWithLevel(1, StageScene::MODE_CLASSIC); });
    ASSERT_TRUE(app.launch(backend));
    ASSERT_TRUE(app.runFrame(backend));
    GameScene* stage = nullptr;
    for (Node* child : Director::shared().getRunningScene()->getChildren())
        if (auto* found = dynamic_cast<GameScene*>(child)) stage = found;
    ASSERT_NE(stage, nullptr) << LogBuffer::lines().back();
    const auto frozen = [&] { return Director::shared().isPaused() && stage->getPauseMenu()->isVisible(); };
    ASSERT_FALSE(frozen());

    app.enterBackground();
    EXPECT_TRUE(frozen());
    app.enterForeground();
    // One frame after the return, so that anything resuming the stage late would show.
    app.runFrame(backend);
    EXPECT_TRUE(frozen()) << "a stage never resumes by itself";
    EXPECT_TRUE(audioWasAsked(AudioRequest::Kind::ResumeMusic));

    stage->pauseButtonClicked(nullptr);
    ASSERT_FALSE(frozen());
    app.applicationFocusChanged(true);
    EXPECT_FALSE(frozen()) << "regaining focus changes nothing";
    app.applicationFocusChanged(false);
    EXPECT_TRUE(frozen());
    EXPECT_TRUE(Director::shared().isAnimating()) << "focus loss leaves the main loop alone";
}

TEST_F(GameAppLifecycle, ASecondSurfaceKeepsTheOneGameAndAnnouncesTheReturn) {
    int announcements = 0;
    // The callback writes to a local variable, so the observer must be removed before the test
    // returns.
    NotificationCenter::shared().addObserver(this, "event_come_to_foreground", [&](Ref*) { ++announcements; });
    HostedGame& hosted = HostedGame::shared();
    hosted.surfaceCreated(960, 640);
    GameApp* first = hosted.app();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(hosted.drawFrame());
    hosted.surfaceCreated(1136, 640);
    EXPECT_EQ(hosted.app(), first);
    EXPECT_EQ(announcements, 1);
    EXPECT_TRUE(hosted.drawFrame());
    NotificationCenter::shared().removeAllObservers(this);
}

// The one hosted game lives until its process ends, so this start gets a process of its own,
// one where no test has started it yet (CTest runs each test in a process of its own).
TEST_F(GameAppLifecycle, AHostedGameNeedsItsResourceFolderAndASurfaceOfSaneSize) {
    if (HostedGame::shared().app()) GTEST_SKIP() << "the hosted game already started in this process";
    // The child works on a copy of the process: the game it starts there leaves the parent's
    // HostedGame untouched.
    const pid_t child = ::fork();
    if (child == 0) {
        HostedGame& hosted = HostedGame::shared();
        hosted.setResourceFolder("/nonexistent/stickbrawl-resources");
        // Emptied just before the start, because the check below wants exactly one line from it.
        LogBuffer::clear();
        hosted.surfaceCreated(960, 640);
        // Each check owns one bit, so a single exit status can report several: 3 means that both 1
        // and 2 failed.
        int failures = 0;
        if (hosted.app() || hosted.drawFrame()) failures |= 1;
        if (LogBuffer::lines().size() != 1 || !LogBuffer::contains("resource folder \"/nonexistent/stickbrawl-resources\" is missing"))
            failures |= 2;
        // The host says where the content is, then makes the surface again.
        hosted.setResourceFolder(STICKBRAWL_RESOURCES_DIR);
        hosted.surfaceCreated(2147483647, 1);
        if (!hosted.app() || !hosted.drawFrame()) failures |= 4;
        if (Director::shared().getFrameSize().width != 8192 || !LogBuffer::contains("out of range; using 8192"))
            failures |= 8;
        // Leaves at once, without returning into the test runner, whose remaining tests and report
        // belong to the parent.
        std::_Exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that case is told apart first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: started without resources, 2: not one clear log line, "
                                         "4: did not start with them, 8: surface size not bounded";
}
