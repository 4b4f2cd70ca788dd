// The title screen as the player meets it at launch: the buttons sliding into place, the title
// music, the options panel with its two volumes, the exit question on the Back key, the pages
// and the desktop leaderboard. Screenshots go to the build's "screenshots" folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/ControlInputs.h"
#include "engine/io/IoTestHelpers.h"
#include "engine/scene/Popup.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/LeaderboardPanel.h"
#include "screens/MainMenu.h"
#include "screens/ScreenPlaythrough.h"

using ink::Rect;

namespace {

// Boxes that merely come close do not count; this and inside() below must be given rectangles in
// the same space, which is why callers pass worldBox() results.
bool overlap(const Rect& a, const Rect& b) { return a.intersectsRect(b); }

// The edges are inclusive, so a box flush with the border of the outer one still counts as inside.
bool inside(const Rect& inner, const Rect& outer) {
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// In world points.
Rect worldBox(const ink::Node& node) {
    // The bounding box is in the parent's space. A node without a parent is returned as it is,
    // since there is no space to convert from.
    const Rect box = node.getBoundingBox();
    if (!node.getParent()) return box;
    // Only the corner is converted and the size is kept, so the result holds as long as no
    // ancestor scales or rotates the node.
    const ink::Vec2 origin = node.getParent()->convertToWorldSpace(box.origin);
    return {origin, box.size};
}

// Adds up the differences of the three colour channels and leaves alpha out, so 0 means the same
// colour. For example (200, 100, 50) against (180, 130, 50) gives 20 + 30 + 0 = 50.
int colourDistance(ink::Color4B a, ink::Color4B b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

// Compares sample by sample, so both lists must be equally long, taken in the same order and not
// empty: an empty list would divide zero by zero. Two pixelsOver() calls on the same node meet
// this.
float meanDistance(const std::vector<ink::Color4B>& a, const std::vector<ink::Color4B>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += float(colourDistance(a[i], b[i]));
    return sum / float(a.size());
}

}  // namespace

// Starts each test on the title screen. The accessors look nodes up on every call instead of
// keeping them, because the panels come and go during a test; only the title layer itself is kept.
// The desktop leaderboard tests below build on the same fixture with another host.
class MainMenuTest : public ScreenPlaythrough {
protected:
    // The base class has to be set up before anything can launch. A fatal failure here makes
    // googletest skip the test body, so the tests can use the menu pointer without checking it.
    void SetUp() override {
        ScreenPlaythrough::SetUp();
        menu = launchToTitle();
        ASSERT_NE(menu, nullptr);
    }

    ink::Menu* buttons() const { return static_cast<ink::Menu*>(menu->getChildByTag(MainMenu::kMenuTag)); }
    // Goes by position among the menu's children, and at() throws when there is no such child.
    ink::Node* button(int index) const { return buttons()->getChildren().at(index); }
    ink::Node* play() const { return buttons()->getChildByTag(MainMenu::kPlayTag); }
    ink::Node* options() const { return buttons()->getChildByTag(MainMenu::kOptionsTag); }
    // Social and ranking are found by position, not by tag, so adding or reordering buttons in the
    // menu changes what these two return.
    ink::Node* social() const { return button(2); }
    ink::Node* ranking() const { return button(3); }
    // Null while the options are closed, which is how the tests tell that the panel has gone.
    ink::Node* optionsPanel() const { return menu->getChildByTag(MainMenu::kOptionsPanelTag); }
    ink::Node* exitPanel() const { return menu->getChildByTag(MainMenu::kExitPanelTag); }
    // Needs the options panel open, since it goes through the panel without a check.
    ink::Slider* slider(int tag) const { return static_cast<ink::Slider*>(optionsPanel()->getChildByTag(tag)); }
    ink::Rect screen() const { return {0, 0, width(), 320}; }
    // A grid of samples over what `node` covers.
    std::vector<ink::Color4B> pixelsOver(const ink::Node& node) const {
        // The grid is 7 by 3, or 21 points, and leaves out the box's edges, where neighbouring
        // pixels could mix in. A box 80 wide starting at x 20 is sampled at x 30, 40 and so on up
        // to 90. The fixed order lets two calls be compared index by index.
        const Rect box = worldBox(node);
        std::vector<ink::Color4B> samples;
        for (int x = 1; x < 8; ++x)
            for (int y = 1; y < 4; ++y)
                samples.push_back(pixel({box.getMinX() + box.size.width * x / 8, box.getMinY() + box.size.height * y / 4}));
        return samples;
    }

    // The panel is there only after a frame has run. The assertion leaves just this helper, so the
    // calling test goes on even when it fails.
    void openOptions() {
        tapOn(*options());
        frame();
        ASSERT_NE(optionsPanel(), nullptr);
    }
    MainMenu* menu = nullptr;
};

TEST_P(MainMenuTest, ButtonsSlideIntoPlaceOverTheTitleWithItsFireAndMusic) {
    // Play stands 20 points above Options: Options begins at y 40 and ends at 40 plus its height,
    // and 20 more gives the height + 60 expected below.
    const float optionsHeight = options()->getContentSize().height;
    EXPECT_EQ(worldBox(*play()).getMaxX(), width() - 20);
    EXPECT_EQ(worldBox(*play()).getMinY(), optionsHeight + 60);
    EXPECT_EQ(worldBox(*options()).getMaxX(), width() - 20);
    EXPECT_EQ(worldBox(*options()).getMinY(), 40);
    EXPECT_EQ(worldBox(*social()).origin, (ink::Vec2{20, 15}));
    EXPECT_EQ(worldBox(*ranking()).origin, (ink::Vec2{social()->getContentSize().width + 50, 15}));
    // Starting j at i + 1 compares each of the six pairs once and never a button with itself.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(inside(worldBox(*button(i)), screen())) << "button " << i;
        for (int j = i + 1; j < 4; ++j) EXPECT_FALSE(overlap(worldBox(*button(i)), worldBox(*button(j)))) << i << j;
    }

    screenshot(shotName("title"));
    // Each button shows where it stands: hiding the menu changes the picture there.
    std::vector<std::vector<ink::Color4B>> shown;
    for (int i = 0; i < 4; ++i) shown.push_back(pixelsOver(*button(i)));
    // The samples with the buttons showing must be taken before this, and a frame drawn after it,
    // or both sets would come from the same picture. Hiding does not move the buttons, so the same
    // points are read again.
    buttons()->setVisible(false);
    frame();
    for (int i = 0; i < 4; ++i) EXPECT_GT(meanDistance(shown[i], pixelsOver(*button(i))), 40) << "button " << i;
    buttons()->setVisible(true);

    // The fire has no tag here, so it is recognised by its additive blending; if several sprites
    // had it, the last one would be taken.
    ink::Sprite* fire = nullptr;
    for (ink::Node* child : menu->getChildren())
        if (auto* sprite = dynamic_cast<ink::Sprite*>(child); sprite && sprite->getBlendFunc() == ink::BlendFunc::additive())
            fire = sprite;
    ASSERT_TRUE(fire) << "the fire adds its light over the background";
    EXPECT_EQ(fire->getPosition(), ink::Vec2(width() / 2, 160)) << "the fire burns at the background's centre";
    // Frames are compared by address, so a different SpriteFrame object after three frames counts
    // as movement.
    const ink::SpriteFrame* flames = fire->getDisplayFrame();
    frames(3);
    EXPECT_NE(fire->getDisplayFrame(), flames) << "the flames move";

    EXPECT_TRUE(audio->currentMusic().ends_with("sound/main.mp3"));
    EXPECT_TRUE(ink::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(musicVolume(), 0.6f) << "the stored volume 1.0 at the menus' share";
}

TEST_P(MainMenuTest, PlayLeavesForTheCharacterSelectWithTheStartSound) {
    // Kept only to compare addresses after the tap, not to be used as a scene.
    ink::Scene* title = ink::Director::shared().getRunningScene();
    tapOn(*play());
    frame();
    EXPECT_EQ(timesPlayed("sound/impact.wav"), 1);
    EXPECT_NE(ink::Director::shared().getRunningScene(), title);
}

// The second tap also shows that the title still takes touches after the social page was asked
// for.
TEST_P(MainMenuTest, SocialPageAndLeaderboardGoThroughTheHost) {
    tapOn(*social());
    frame();
    tapOn(*ranking());
    frame();
    EXPECT_EQ(host.socialPageOpens(), 1);
    EXPECT_EQ(host.leaderboardViews(), 1);
}

// Dragging is heard at once; the store changes only when the panel closes, the same way
// whether the back button or the Back key closes it.
TEST_P(MainMenuTest, VolumesAreHeardAtOnceAndStoredOnLeaving) {
    // Both ways of leaving run in one test, so the second pass also shows that the options can be
    // opened and closed again.
    for (const bool withBackKey : {false, true}) {
        SCOPED_TRACE(withBackKey ? "Back key" : "back button");
        // Each pass starts from full volume, because the one before it ends with 0.5 and 0 stored.
        DataManager::sharedManager()->setMusicVolume(1);
        DataManager::sharedManager()->setSFXVolume(1);
        // Clicks add up over both passes, so the check is on the increase and not on a fixed
        // count.
        const int clicks = timesPlayed("sound/click2.wav");
        openOptions();
        EXPECT_EQ(timesPlayed("sound/click2.wav"), clicks + 1);
        if (!withBackKey) screenshot(shotName("options"));

        tapOn(*slider(MainMenu::kMusicSliderTag));  // the middle of the bar: 0.5
        frame();
        EXPECT_FLOAT_EQ(slider(MainMenu::kMusicSliderTag)->getValue(), 0.5f);
        // The slider's 0.5 times the menus' share of 0.6 gives 0.3.
        EXPECT_FLOAT_EQ(musicVolume(), 0.3f);
        const Rect effects = worldBox(*slider(MainMenu::kEffectsSliderTag));
        // The touch lands 5 points outside the bar and still has to count, with the value held at
        // the lowest end.
        tapScreen({effects.getMinX() - 5, effects.getMidY()});  // left of the bar: 0
        frame();
        EXPECT_FLOAT_EQ(ink::AudioEngine::shared().getEffectsVolume(), 0);
        // The fallback of -1 cannot be mistaken for a volume, so a missing entry fails here and
        // would not pass for 0 further down.
        EXPECT_FLOAT_EQ(host.getFloat("musicVolume", -1), 1) << "not stored while the panel is open";

        // The menu behind is switched off.
        ink::Scene* title = ink::Director::shared().getRunningScene();
        tapOn(*play());
        frame();
        EXPECT_EQ(ink::Director::shared().getRunningScene(), title);

        if (withBackKey) {
            pressBack();
        } else {
            // The back button's menu must be the panel's last child and the button its first item;
            // a child added to the panel after that menu would break this cast.
            auto* back = static_cast<ink::Menu*>(optionsPanel()->getChildren().back())->getChildren().front();
            tapOn(*back);
        }
        frame();
        EXPECT_EQ(optionsPanel(), nullptr);
        EXPECT_FALSE(menu->isConfirmingExit()) << "the Back key only closed the options";
        EXPECT_FLOAT_EQ(host.getFloat("musicVolume", -1), 0.5f);
        EXPECT_FLOAT_EQ(host.getFloat("sfxVolume", -1), 0);
        EXPECT_TRUE(buttons()->isEnabled());
        frames(2);
    }
}

// Takes the question back twice, once with the Back key and once with NO, and each time the
// question and its flag must both be gone.
TEST_P(MainMenuTest, BackKeyAsksBeforeQuittingAndNoOrBackTakesTheQuestionBack) {
    pressBack();
    frame();
    ASSERT_NE(exitPanel(), nullptr);
    EXPECT_TRUE(menu->isConfirmingExit());
    EXPECT_FALSE(buttons()->isEnabled());
    frames(2);
    screenshot(shotName("exit"));
    const Rect panel = worldBox(*exitPanel());
    EXPECT_TRUE(inside(panel, screen()));
    ink::Node* yes = exitAnswer("YES");
    ink::Node* no = exitAnswer("NO");
    ASSERT_TRUE(yes && no);
    EXPECT_TRUE(inside(worldBox(*yes), panel));
    EXPECT_TRUE(inside(worldBox(*no), panel));
    // YES stands to the left of NO with a gap between them, so a tap cannot hit both.
    EXPECT_LT(worldBox(*yes).getMaxX(), worldBox(*no).getMinX());

    pressBack();
    frame();
    EXPECT_EQ(exitPanel(), nullptr);
    EXPECT_FALSE(menu->isConfirmingExit());

    pressBack();
    frame();
    tapOn(*exitAnswer("NO"));
    frame();
    EXPECT_EQ(exitPanel(), nullptr);
    EXPECT_FALSE(menu->isConfirmingExit());
    EXPECT_FALSE(ink::Director::shared().hasEnded());
    openOptions();  // the menu takes touches again
}

TEST_P(MainMenuTest, YesEndsTheGame) {
    pressBack();
    frame();
    // Runs the next frame directly on the app, because the value returned by runFrame is what
    // tells the main loop to stop.
    tapScreen(worldCentre(*exitAnswer("YES")));
    EXPECT_FALSE(app.runFrame(backend)) << "the main loop stops";
    EXPECT_TRUE(ink::Director::shared().hasEnded());
}

TEST_P(MainMenuTest, MusicAlreadyPlayingIsLeftPlaying) {
    ink::AudioEngine::shared().playBackgroundMusic("sound/ending.mp3", true);
    // Forgets the request that started the ending music, so that the loop below sees only what the
    // new title asks for. Without this the test's own request would fail it.
    audio->clear();
    ink::Director::shared().replaceScene(MainMenu::scene());
    frame();
    EXPECT_TRUE(audio->currentMusic().ends_with("sound/ending.mp3"));
    for (const ink::AudioRequest& request : audio->requests())
        EXPECT_NE(request.kind, ink::AudioRequest::Kind::PlayMusic);
}

// Each test runs once per design width; the height is 320 in both.
INSTANTIATE_TEST_SUITE_P(BothWidths, MainMenuTest, ::testing::Values(480.0f, 568.0f), widthName);

// The desktop host's leaderboard, opened from the title's ranking button.
class DesktopLeaderboardTest : public MainMenuTest {
protected:
    // Hands out a plain pointer while the fixture keeps ownership, so the host lives until the
    // fixture is destroyed. Table 0 gets five scores out of order, and table 1 gets twelve rising
    // ones, from 1111 to 13332.
    HostBridge* hostToInstall() override {
        DesktopHostSettings quiet;
        quiet.urlOpener = "";
        desktop = std::make_unique<DesktopHost>(folder.path(), quiet);
        for (const std::int64_t score : {12500, 48200, 3100, 99999, 7600}) desktop->updateTopScoreLeaderboard(0, score);
        for (std::int64_t score = 1; score <= 12; ++score) desktop->updateTopScoreLeaderboard(1, score * 1111);
        return desktop.get();
    }
    LeaderboardPanel* panel() const { return runningLayer<LeaderboardPanel>(); }

    // Declared before the host so that it is destroyed after it: the host is built on this
    // folder's path.
    ink::test::TempFolder folder;
    std::unique_ptr<DesktopHost> desktop;
};

TEST_P(DesktopLeaderboardTest, RankingShowsTheBestScoresOverTheTitleUntilATapOrBack) {
    tapOn(*ranking());
    frames(2);
    ASSERT_NE(panel(), nullptr);
    screenshot(shotName("leaderboard"));

    pressBack();
    frame();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_FALSE(menu->isConfirmingExit()) << "the Back key went to the panel only";

    tapOn(*ranking());
    frame();
    ASSERT_NE(panel(), nullptr);
    // Aims at the Options button while the panel covers it: the one tap has to close the panel and
    // must not reach the button.
    tapOn(*buttons()->getChildByTag(MainMenu::kOptionsTag));
    frame();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(menu->getChildByTag(MainMenu::kOptionsPanelTag), nullptr) << "the button under the panel took no tap";
    pressBack();
    frame();
    EXPECT_TRUE(menu->isConfirmingExit()) << "the Back key is the title's again";
}

TEST_P(DesktopLeaderboardTest, TheKeysMarkOfThePanelIsTheWholeWindowAndEnterClosesIt) {
    tapOn(*ranking());
    frames(2);
    ASSERT_NE(panel(), nullptr);
    pressKey(control_key::Down);
    // The key press comes first because the mark has to be on something before its frame can be
    // asked for.
    ink::Node* focused = app.menuControls().navigator().getFocused();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(ink::isInside(focused, panel()));
    // The whole window closes the panel: its mark lies just outside the window, not over the scores.
    const Rect frame = dynamic_cast<ink::Focusable*>(focused)->focusFrame();
    EXPECT_NEAR(frame.getMinX(), 0, 1);
    EXPECT_NEAR(frame.getMinY(), 0, 1);
    EXPECT_NEAR(frame.size.width, width(), 1);
    EXPECT_NEAR(frame.size.height, 320, 1);
    screenshot(shotName("leaderboard-keys"));
    pressKey(control_key::Return);
    EXPECT_EQ(panel(), nullptr);
}

// googletest registers tests by suite name, so the inherited fixture does not run the MainMenuTest
// cases again with the desktop host.
INSTANTIATE_TEST_SUITE_P(BothWidths, DesktopLeaderboardTest, ::testing::Values(480.0f, 568.0f), widthName);
