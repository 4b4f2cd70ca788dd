/*
 * Runs a small game on a backend without a window and checks what the game was told, at which
 * frame, and which pixels came out. A test scripts taps, keys, lifecycle events, screenshots and a
 * quitting frame on the backend, then app.run plays the script through; one test steps launch and
 * runFrame by hand instead. The layer and the app write into the same list of notes, stamped with
 * the Director's frame count. The Director and the texture cache are shared by the whole process,
 * so they are cleared between runs.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/actions/IntervalActions.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/render/HeadlessStage.h"
#include "engine/render/TestPictures.h"
#include "engine/scene/Application.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"

namespace ink {
namespace {

// Counts the frames the Director drew, not those the backend went through; the two part ways while
// the game is in the background.
std::string frameMark() { return " @" + std::to_string(Director::shared().getTotalFrames()); }

// Writes down what reaches the game, with the number of frames drawn before it.
class RecordingLayer : public Layer {
public:
    // The list is borrowed: the layer writes to it as long as it gets input, so it must outlive
    // the layer's time in the scene.
    static RecordingLayer* create(std::vector<std::string>* notes) {
        RecordingLayer* layer = createAutoreleased<RecordingLayer>();
        layer->notes_ = notes;
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        return layer;
    }
    void touchesBegan(const TouchSet& touches) override { note("began", touches); }
    void touchesEnded(const TouchSet& touches) override { note("ended", touches); }
    void keyBackClicked() override { notes_->push_back("back" + frameMark()); }

private:
    void note(const char* what, const TouchSet& touches) {
        for (Touch* t : touches) {
            std::ostringstream line;
            line << what << " " << t->getID() << " at " << t->getLocation().x << "," << t->getLocation().y
                 << frameMark();
            notes_->push_back(line.str());
        }
    }
    std::vector<std::string>* notes_ = nullptr;
};

// A game of one scene: a red square gliding right over a layer that writes down its input.
// Going to the background stops the frames, as the real game does.
class GlidingSquareApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director::shared().setDesignResolutionSize(480, 320);
        Scene* scene = Scene::create();
        scene->addChild(RecordingLayer::create(&notes));
        const auto red = test::paintRGBA(40, 40, test::solid(test::kRed));
        Sprite* square = Sprite::createWithTexture(TextureCache::shared().addRGBA("square", red.data(), 40, 40));
        square->setPosition(20, 160);
        square->setRotation(10);
        // 240 points in one second are 4 points a frame at 60 frames a second; the pixel checks
        // below count on that.
        square->runAction(MoveBy::create(1, {240, 0}));
        scene->addChild(square);
        Director::shared().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        notes.push_back("background" + frameMark());
        Director::shared().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        notes.push_back("foreground" + frameMark());
        Director::shared().startAnimation();
    }
    void applicationKey(int key, bool down) override {
        notes.push_back("key " + std::to_string(key) + (down ? " down" : " up") + frameMark());
    }

    std::vector<std::string> notes;
};

class HeadlessBackendTest : public ::testing::Test {
protected:
    // The body runs after the members are built, and the destructor's before they are destroyed,
    // so the Director lets go of the scene while the backend and the app's notes still exist.
    HeadlessBackendTest() { Director::shared().reset(); }
    ~HeadlessBackendTest() override {
        Director::shared().reset();
        TextureCache::shared().removeAllTextures();
    }

    HeadlessBackend backend{HeadlessBackend::frameSizeFor({480, 320})};
    GlidingSquareApp app;
    test::TempFolder folder;
};

// Gives an empty string when the file cannot be opened. Two missing files would therefore compare
// equal, which is why the tests that expect equal files also check that one is not empty.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(HeadlessBackendTest, DeliversTheScriptAtItsFramesAndQuits) {
    backend.tapAt(3, {100, 50}, 2);
    backend.keyAt(5, 'a', true);
    backend.keyAt(5, 'a', false);
    backend.eventAt(6, PlatformEvent::Kind::Back);
    backend.eventAt(7, PlatformEvent::Kind::Hidden);
    backend.eventAt(9, PlatformEvent::Kind::Shown);
    backend.quitAfter(12);

    EXPECT_EQ(app.run(backend), 0);
    // The tap lasts one frame, from 3 to 4. Hidden at backend frame 7 and Shown at 9 both carry
    // @7, because the Director draws nothing in between; 12 frames less those two leave the 10
    // checked below.
    EXPECT_EQ(app.notes, (std::vector<std::string>{"began 2 at 100,50 @3", "ended 2 at 100,50 @4",
                                                    "key 97 down @5", "key 97 up @5", "back @6",
                                                    "background @7", "foreground @7"}));
    // Frames 7 and 8 passed in the background, undrawn.
    EXPECT_EQ(backend.currentFrame(), 12u);
    EXPECT_EQ(Director::shared().getTotalFrames(), 10u);
}

TEST_F(HeadlessBackendTest, ScreenshotsShowTheFrameTheyWereTakenAt) {
    backend.screenshotAt(0, folder / "first.png");
    backend.screenshotAt(30, folder / "middle.png");
    backend.quitAfter(31);
    app.run(backend);

    // The square starts at x 20 and glides 120 points in half a second.
    EXPECT_EQ(backend.pixelAtDesignPoint({140, 160}), test::kRed);
    // The square's starting point is background again by now: the square is 40 wide around x 140
    // and reaches back to about 120.
    EXPECT_EQ(backend.pixelAtDesignPoint({20, 160}), test::kBlack);
    SDL_Surface* first = IMG_Load((folder / "first.png").c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->w, 960);
    EXPECT_EQ(first->h, 640);
    SDL_FreeSurface(first);
    EXPECT_NE(fileBytes(folder / "first.png"), fileBytes(folder / "middle.png"));
}

TEST_F(HeadlessBackendTest, TheSameScriptDrawsTheSamePixels) {
    backend.screenshotAt(20, folder / "one.png");
    backend.tapAt(4, {200, 100});
    backend.quitAfter(21);
    app.run(backend);
    // The second run must start from the state the first had: no scene, no frame count left over,
    // no cached square.
    Director::shared().reset();
    TextureCache::shared().removeAllTextures();

    HeadlessBackend again(HeadlessBackend::frameSizeFor({480, 320}));
    again.screenshotAt(20, folder / "two.png");
    again.tapAt(4, {200, 100});
    again.quitAfter(21);
    GlidingSquareApp().run(again);

    const std::string one = fileBytes(folder / "one.png");
    EXPECT_FALSE(one.empty());
    EXPECT_EQ(one, fileBytes(folder / "two.png"));
}

TEST_F(HeadlessBackendTest, WithDrawingOffAFrameIsDrawnOnlyWhenItsPixelsAreWanted) {
    backend.setDrawing(false);
    backend.screenshotAt(30, folder / "undrawn.png");
    // launch and runFrame are called by hand so that the test can look at the texture between
    // frames, which run would not allow.
    ASSERT_TRUE(app.launch(backend));
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(app.runFrame(backend));
    Texture2D* square = TextureCache::shared().textureForKey("square");
    ASSERT_NE(square, nullptr);
    EXPECT_FALSE(square->isOnDevice()) << "nothing drawn yet";
    // Ten frames in, the square has glided 40 points from x 20.
    EXPECT_EQ(backend.pixelAtDesignPoint({60, 160}), test::kRed);
    EXPECT_EQ(backend.pixelAtDesignPoint({15, 160}), test::kBlack);
    // Asking for a pixel forced the drawing, and with it the upload of the texture.
    EXPECT_TRUE(square->isOnDevice());
    // 21 more frames make 31, so that frame 30, the one with the screenshot, is run.
    for (int i = 10; i < 31; ++i) ASSERT_TRUE(app.runFrame(backend));
    Director::shared().reset();
    TextureCache::shared().removeAllTextures();

    // The frame saved looks as it does drawn with every other.
    HeadlessBackend drawing(HeadlessBackend::frameSizeFor({480, 320}));
    drawing.screenshotAt(30, folder / "drawn.png");
    drawing.quitAfter(31);
    GlidingSquareApp().run(drawing);
    const std::string drawn = fileBytes(folder / "drawn.png");
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(fileBytes(folder / "undrawn.png"), drawn);
}

TEST_F(HeadlessBackendTest, AScreenshotThatCannotBeWrittenIsLogged) {
    test::QuietLog quiet;
    EXPECT_FALSE(backend.saveScreenshot(folder / "no/such/folder/shot.png"));
    EXPECT_TRUE(LogBuffer::contains("shot.png"));
}

TEST_F(HeadlessBackendTest, PixelsOutsideTheFrameAreTransparent) {
    EXPECT_EQ(backend.pixelAt(-1, 0), test::kClear);
    // Columns run from 0 to 959, so 960 is the first one outside.
    EXPECT_EQ(backend.pixelAt(960, 10), test::kClear);
    EXPECT_FLOAT_EQ(backend.frameTime(0.25f), 0.25f);
}

}  // namespace
}  // namespace ink
