// The stage select on the real resources: pages, stars and locks from the active slot, page
// slides refused while one is under way, survival mode, the stage, upgrade, main and Back
// buttons, and what the end of a stage opens.

#include "screens/StageSelect.h"
#include "stage/GameScene.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/ControlInputs.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "platform/launch/ScreenNotice.h"
#include "screens/MainMenu.h"
#include "screens/ScreenFixture.h"
#include "stage/LoadingScene.h"

namespace {

// At 60 frames a second 20 frames last about 0.33 s, so a slide of 0.3 s has ended and its result
// can be checked.
constexpr int kSlideFrames = 20;  // 0.3 s and a little

// Pointers into the stage menu go stale when a page or mode change replaces it, so the helpers
// look the menus up afresh on each call. The buttons are reached by tag or by place, and the
// results are read from the running scene, the audio record and the drawn pixels.
class StageSelectTest : public ScreenFixture {
protected:
    // The fixed menu's items without a tag of their own, by their place in it.
    static constexpr std::size_t kUpgradeItem = 2, kMainItem = 3;

    // The slot is filled before the screen opens, because the page, locks and stars are worked out
    // from the active slot while the screen is built. Stages missing from the map have no rating
    // stored.
    StageSelect* openWith(int levelsCompleted, const std::map<int, int>& stars = {}) {
        prepareSlot(0, levelsCompleted, stars);
        return open<StageSelect>();
    }
    // The screen built again for another slot, in the game already running.
    StageSelect* reopenWith(int levelsCompleted) {
        prepareSlot(0, levelsCompleted);
        // The director swaps scenes between frames, so the new screen can be asked for only after
        // some frames have run.
        ink::Director::shared().replaceScene(StageSelect::scene());
        frames(2);
        return screen();
    }

    ink::Node* stageMenu() const { return screen()->getChildByTag(StageSelect::kStageMenuTag); }
    ink::Node* fixedMenu() const { return screen()->getChildByTag(StageSelect::kMainMenuTag); }
    static StageSelect* screen() { return running<StageSelect>(); }

    // The tags of the stage buttons shown, in order.
    std::vector<int> buttonTags() const {
        std::vector<int> tags;
        for (ink::Node* button : stageMenu()->getChildren()) tags.push_back(button->getTag());
        return tags;
    }
    // Gives null when the page has no button with that tag. Locked buttons share one tag, so a
    // locked stage can't be found by its number.
    ink::MenuItemSprite* stageButton(int stage) const {
        return dynamic_cast<ink::MenuItemSprite*>(stageMenu()->getChildByTag(stage));
    }
    // Counted on screen: a lit star is gold, an unlit one grey.
    int litStars(const ink::MenuItemSprite& button) const {
        int lit = 0;
        for (ink::Node* child : button.getChildren()) {
            // The button's own picture may be a sprite too, so it is left out, as are children
            // that are not sprites, such as labels.
            if (child == button.getNormalImage() || !dynamic_cast<ink::Sprite*>(child)) continue;
            const ink::Rect box = child->getBoundingBox();
            // The child's box is in the button's coordinates and the pixel is read in the world's,
            // hence the conversion. The star's centre is sampled, so the button must be drawn and
            // uncovered when this runs.
            const ink::Color4B colour = pixel(button.convertToWorldSpace({box.getMidX(), box.getMidY()}));
            // Blue tells gold from a light grey: (255, 200, 40) counts, while (210, 210, 210)
            // passes the red and green limits and fails on blue.
            if (colour.r > 200 && colour.g > 150 && colour.b < 140) ++lit;
        }
        return lit;
    }
    void tapFixed(int tag) { tapOnChild(*fixedMenu(), tag); }
    // The place is checked by at(), so a menu with fewer items throws instead of reading past its
    // end.
    void tapFixedItem(std::size_t index) { tapOn(*fixedMenu()->getChildren().at(index)); }
};

// Locked buttons all carry this tag, so an expected list shows how many there are and where, but
// not which stages they stand for.
constexpr int L = StageSelect::kLockedTag;

TEST_F(StageSelectTest, ANewSlotOpensOnTheFirstPageWithOnlyStageOneOpenAndNoStars) {
    ASSERT_NE(openWith(0), nullptr);
    EXPECT_EQ(screen()->getPage(), 0);
    EXPECT_EQ(buttonTags(), (std::vector<int>{1, L, L, L, L, L, L, L}));
    EXPECT_EQ(litStars(*stageButton(1)), 0);
    EXPECT_FALSE(screen()->getPrevButton()->isEnabled());
    EXPECT_TRUE(screen()->getNextButton()->isEnabled());
}

// A page holds eight stages and the stage to win next is levelsCompleted + 1, so the page counted
// from zero is levelsCompleted / 8: 7 gives 0, 8 gives 1, 20 gives 2 and 39 gives 4. With all 40
// won the division gives 5, and the last page, 4, is expected instead. With 20 won, stage 21 is
// the last one open, so 22 to 24 show as locked.
TEST_F(StageSelectTest, OpensOnThePageOfTheNextStageToWin) {
    struct Case {
        int levelsCompleted, page;
        std::vector<int> tags;
        bool nextEnabled;
    };
    // The game is started once here; the cases below only replace the scene in it.
    ASSERT_NE(openWith(0), nullptr);
    for (const Case& c : {Case{7, 0, {1, 2, 3, 4, 5, 6, 7, 8}, true}, Case{8, 1, {9, L, L, L, L, L, L, L}, true},
                          Case{20, 2, {17, 18, 19, 20, 21, L, L, L}, true},
                          Case{39, 4, {33, 34, 35, 36, 37, 38, 39, 40}, false},
                          Case{40, 4, {33, 34, 35, 36, 37, 38, 39, 40}, false}}) {
        SCOPED_TRACE(c.levelsCompleted);
        ASSERT_NE(reopenWith(c.levelsCompleted), nullptr);
        EXPECT_EQ(screen()->getPage(), c.page);
        EXPECT_EQ(buttonTags(), c.tags);
        EXPECT_EQ(screen()->getPrevButton()->isEnabled(), c.page > 0);
        EXPECT_EQ(screen()->getNextButton()->isEnabled(), c.nextEnabled);
    }
}

TEST_F(StageSelectTest, ADamagedSaveOpensOnAPageThatExists) {
    ASSERT_NE(openWith(0), nullptr);
    // Plain division would turn these into pages -1, -125 and 125. A value such as -7 would prove
    // nothing, since -7 / 8 is already 0.
    for (int damaged : {-9, -1000, 1000}) {
        SCOPED_TRACE(damaged);
        DataManager* data = DataManager::sharedManager();
        data->activeData->levelsCompleted = damaged;
        // The damaged count has to be in the record before it is written out, and written before
        // it is read back, or the reading code would never meet it.
        host.setString("character0", data->activeData->toXML());
        data->prepareCharacterData(0);  // read back from the preferences, as on the next launch
        ink::Director::shared().replaceScene(StageSelect::scene());
        frames(2);
        ASSERT_NE(screen(), nullptr);
        EXPECT_GE(screen()->getPage(), 0);
        EXPECT_LE(screen()->getPage(), 4);
        EXPECT_EQ(buttonTags().size(), 8u);
    }
    // Even a record damaged after it was read keeps the pages in range.
    DataManager::sharedManager()->activeData->levelsCompleted = -1000;
    // This time nothing is stored and read again, so a repair made while reading can't help and
    // the screen itself has to hold the page at 0.
    ink::Director::shared().replaceScene(StageSelect::scene());
    frames(2);
    EXPECT_EQ(screen()->getPage(), 0);
}

TEST_F(StageSelectTest, OpensWithItsPageNumberAndTheKeysOnTheStageToWinNext) {
    ASSERT_NE(openWith(13), nullptr);
    // The label counts pages from one: 13 / 8 is page index 1, shown as 2. Stage 14, the next to
    // win, is the sixth button there.
    EXPECT_EQ(screen()->getPageLabel()->getString(), "PAGE 2 / 5");
    pressKey(control_key::Down);
    ink::Node* focused = app.menuControls().navigator().getFocused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->getTag(), 14) << "the newest stage open";
    screenshot("stage_select_page_and_focus");
    tapOn(*screen()->getNextButton());
    frames(kSlideFrames);
    EXPECT_EQ(screen()->getPageLabel()->getString(), "PAGE 3 / 5");
    tapFixed(StageSelect::kSurvivalLabelTag);
    frames(kSlideFrames);
    EXPECT_FALSE(screen()->getPageLabel()->isVisible()) << "survival has no pages";
}

TEST_F(StageSelectTest, ANoticeStandsClearOfTheTitleAndTheButtons) {
    ASSERT_NE(openWith(9), nullptr);
    ScreenNotice::show("Replay saved");
    frames(2);
    // The dark bar behind the text is the notice's widest part.
    const ink::Rect box = ink::worldFrameOf(*ScreenNotice::label()->getParent()->getChildren().front());
    // Y grows upwards, so a button's smallest y is its lower edge. With that edge at 150 the
    // notice's top may reach to just below 158.
    for (ink::Node* button : stageMenu()->getChildren())
        EXPECT_LT(box.getMaxY(), ink::worldFrameOf(*button).getMinY() + 8) << "at most the edge of a stage button";
    for (ink::Node* button : fixedMenu()->getChildren()) {
        const ink::Rect frame = ink::worldFrameOf(*button);
        // The fixed menu holds both the arrows above the notice and the buttons below it; only the
        // latter can be asked to lie beneath it.
        if (frame.getMidY() >= 160) continue;  // the page arrows up top
        EXPECT_GT(box.getMinY(), frame.getMaxY() - 8) << "at most the edge of the lower buttons";
    }
    EXPECT_LT(box.getMaxY(), screen()->getPageLabel()->getBoundingBox().getMinY());
    screenshot("stage_select_replay_notice");
    // The notice is reached through static functions rather than through this screen, so the test
    // takes it down itself.
    ScreenNotice::dismiss();
}

TEST_F(StageSelectTest, StageNineStandsAtTheUpperLeftOfPageOne) {
    // Pages count from zero here, so the page one of the test's name is the second page, the one
    // eight wins lead to.
    ASSERT_NE(openWith(8), nullptr);
    const ink::Rect nine = stageButton(9)->getBoundingBox();
    for (ink::Node* other : stageMenu()->getChildren()) {
        // Equality has to be allowed, since the loop also meets stage nine itself and the buttons
        // sharing its row or column.
        EXPECT_LE(nine.getMinX(), other->getBoundingBox().getMinX());
        EXPECT_GE(nine.getMinY(), other->getBoundingBox().getMinY());
    }
}

TEST_F(StageSelectTest, EachStageShowsTheStarsItWasRatedWith) {
    ASSERT_NE(openWith(4, {{1, 3}, {2, 1}, {3, 2}, {4, 0}}), nullptr);
    // Stage 4 has a stored rating of zero and stage 5, the next to win, has none at all; both must
    // show no lit star.
    for (const auto& [stage, stars] : {std::pair{1, 3}, {2, 1}, {3, 2}, {4, 0}, {5, 0}}) {
        ASSERT_NE(stageButton(stage), nullptr) << stage;
        EXPECT_EQ(litStars(*stageButton(stage)), stars) << "stage " << stage;
    }
}

// The slot opens on page 2 since 20 / 8 is 2, which leaves room to move both ways. The refusals
// are tried straight after the tap, while the slide still runs, and the layout is checked only
// after it has ended.
TEST_F(StageSelectTest, APageSlidesInAndAnotherChangeWaitsUntilItHasArrived) {
    ASSERT_NE(openWith(20), nullptr);
    audio->clear();
    tapOn(*screen()->getNextButton());
    // The page number changes with the tap itself, not when the slide ends, so it can't tell
    // whether a slide is still running.
    EXPECT_EQ(screen()->getPage(), 3);
    EXPECT_TRUE(played("sound/click.wav"));

    // Mid-slide the arrows, the modes and the buttons of the new page refuse to change it.
    screen()->nextPage(nullptr);
    EXPECT_EQ(screen()->getPage(), 3) << "refused while sliding";
    // Calling the method directly goes past the arrow's own touch handling, so the refusal has to
    // come from the screen.
    screen()->prevPage(nullptr);
    EXPECT_EQ(screen()->getPage(), 3);
    tapFixed(StageSelect::kSurvivalLabelTag);
    EXPECT_EQ(screen()->getMode(), 0) << "no mode change while sliding";

    frames(kSlideFrames);
    // Page 3 holds stages 25 to 32, all beyond stage 21, the last one open.
    EXPECT_EQ(buttonTags(), (std::vector<int>(8, L)));
    EXPECT_NEAR(stageMenu()->getPositionX(), 0, 1e-3);
    int menus = 0;
    // The comparison adds 1 for a match and 0 otherwise, so an old menu left behind after the
    // slide would make the count 2.
    for (ink::Node* child : screen()->getChildren()) menus += child->getTag() == StageSelect::kStageMenuTag;
    EXPECT_EQ(menus, 1) << "the old page is gone";

    tapOn(*screen()->getPrevButton());
    frames(kSlideFrames);
    EXPECT_EQ(screen()->getPage(), 2);
    // The first stage of page 2 is 2 * 8 + 1 = 17.
    EXPECT_EQ(buttonTags().front(), 17);
}

TEST_F(StageSelectTest, SurvivalHidesThePagesAndOffersBothMaps) {
    ASSERT_NE(openWith(0), nullptr);
    auto* classic = dynamic_cast<ink::MenuItemSprite*>(fixedMenu()->getChildByTag(StageSelect::kClassicLabelTag));
    auto* survival = dynamic_cast<ink::MenuItemSprite*>(fixedMenu()->getChildByTag(StageSelect::kSurvivalLabelTag));
    ASSERT_TRUE(classic && survival);

    // The record is emptied so that the click looked for below can come only from the tap on the
    // active label.
    audio->clear();
    tapOn(*classic);
    frames(kSlideFrames);
    EXPECT_FALSE(played("sound/click.wav")) << "the active mode's label does nothing";
    EXPECT_EQ(buttonTags().front(), 1);

    tapOn(*survival);
    frames(kSlideFrames);
    EXPECT_EQ(screen()->getMode(), 1);
    EXPECT_FALSE(screen()->getPrevButton()->isVisible());
    EXPECT_FALSE(screen()->getNextButton()->isVisible());
    EXPECT_EQ(buttonTags(), (std::vector<int>{1, 2}));
    // The active mode stands at full size in its own colour with the glow centred on it, while the
    // other label is drawn smaller.
    EXPECT_EQ(survival->getScale(), 1);
    EXPECT_EQ(survival->getColor(), (ink::Color3B{255, 162, 0}));
    EXPECT_LT(classic->getScale(), 1);
    EXPECT_EQ(screen()->getModeGlow()->getPositionX(), survival->getBoundingBox().getMidX());

    // The hidden arrows take no taps.
    tapOn(*screen()->getNextButton());
    EXPECT_EQ(screen()->getPage(), 0);

    // The button's tag goes on as the level, so map 2 and stage 2 both load level 2 and only the
    // mode, 1 against 0, tells them apart.
    tapOnChild(*stageMenu(), 2);
    frames(2);
    auto* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLevel(), 2);
    EXPECT_EQ(loading->getMode(), 1);
}

TEST_F(StageSelectTest, ASurvivalMapEnteredByKeysLeavesNoMarkOverTheFight) {
    ASSERT_NE(openWith(0), nullptr);
    tapFixed(StageSelect::kSurvivalLabelTag);
    frames(kSlideFrames);
    ASSERT_FALSE(stageMenu()->getChildren().empty());
    ASSERT_TRUE(walkFocusTo(*stageMenu()->getChildren().front()));
    pressKey(control_key::Return);
    GameScene* stage = nullptr;
    // The loading scene runs in between, so the cast gives null at first and the && keeps
    // isStepping() from being called on it.
    ASSERT_TRUE(until([&] { return (stage = running<GameScene>()) && stage->isStepping(); }, 300));
    // The fight runs on for a while before the check, so a mark that appears shortly after the
    // start is caught as well.
    frames(30);
    EXPECT_EQ(app.menuControls().navigator().getFocused(), nullptr) << "no mark on the pause button during play";
    pressBack();
    ASSERT_TRUE(ink::Director::shared().isPaused());
    ASSERT_NE(app.menuControls().navigator().getFocused(), nullptr) << "the pause menu shows where the keys are";
    EXPECT_EQ(app.menuControls().navigator().getFocused()->getTag(), GameScene::kResumeTag);
}

TEST_F(StageSelectTest, BackToClassicShowsThePageAgain) {
    ASSERT_NE(openWith(9), nullptr);
    tapFixed(StageSelect::kSurvivalLabelTag);
    frames(kSlideFrames);
    tapFixed(StageSelect::kClassicLabelTag);
    frames(kSlideFrames);
    EXPECT_EQ(screen()->getMode(), 0);
    EXPECT_TRUE(screen()->getNextButton()->isVisible());
    // Nine wins open page 1, where only 9 and 10 are open. Coming back to this page shows that the
    // survival list did not reset it.
    EXPECT_EQ(buttonTags(), (std::vector<int>{9, 10, L, L, L, L, L, L}));
}

TEST_F(StageSelectTest, AnOpenStageStartsLoadingAndALockedOneIgnoresTheTap) {
    ASSERT_NE(openWith(1), nullptr);
    audio->clear();
    // With one stage won only 1 and 2 are open, so the last button of the first page is locked. It
    // stands for stage 8, yet its hint names stage 2, the next one to win.
    ink::Node* lock = stageMenu()->getChildren().back();
    tapOn(*lock);
    frames(2);
    EXPECT_NE(screen(), nullptr) << "locked";
    EXPECT_FALSE(played("sound/impact.wav"));
    EXPECT_TRUE(played("sound/bump.wav")) << "the tap is heard";
    ASSERT_NE(lock->getChildByTag(StageSelect::kLockedHintTag), nullptr) << "and says what opens the stage";
    EXPECT_EQ(textsUnder(lock), std::vector<std::string>{"WIN STAGE 2"});
    screenshot("stage_select_locked_hint");
    frames(2 * 60);
    EXPECT_EQ(lock->getChildByTag(StageSelect::kLockedHintTag), nullptr) << "for a moment";

    tapOn(*stageButton(2));
    frames(2);
    EXPECT_TRUE(played("sound/impact.wav"));
    auto* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLevel(), 2);
    EXPECT_EQ(loading->getMode(), 0);
}

TEST_F(StageSelectTest, PlaysTheMenuMusicUnlessSomethingPlays) {
    // The volume is set before the screen opens, because opening it is what starts the music. The
    // engine is expected at 0.3, below the stored 0.5.
    DataManager::sharedManager()->setMusicVolume(0.5f);
    ASSERT_NE(openWith(0), nullptr);
    EXPECT_TRUE(audio->currentMusic().ends_with("/sound/main.mp3")) << audio->currentMusic();
    EXPECT_TRUE(ink::AudioEngine::shared().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(ink::AudioEngine::shared().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(StageSelectTest, UpgradeFadesInTheLoadingPanelThenOpensTheUpgradesOverThisScreen) {
    ASSERT_NE(openWith(0), nullptr);
    // The scene stays on the stack under the upgrades, so the pointer is still good after the pop,
    // and the same screen must come back rather than a new one.
    ink::Scene* here = ink::Director::shared().getRunningScene();
    tapFixedItem(kUpgradeItem);
    EXPECT_EQ(ink::Director::shared().getRunningScene(), here) << "the panel fades in first";
    EXPECT_FALSE(static_cast<ink::Layer*>(fixedMenu())->isTouchEnabled());
    screen()->toUpgrade(nullptr);  // again, while the panel fades in
    frames(14);  // 0.2 s
    // Two scenes are this one and the upgrades; a second push from the repeated call would make
    // three.
    EXPECT_EQ(ink::Director::shared().getSceneCount(), 2u) << "pushed once";
    EXPECT_NE(ink::Director::shared().getRunningScene(), here);

    ink::Director::shared().popScene();
    frames(2);
    EXPECT_EQ(screen(), static_cast<StageSelect*>(here->getChildren().front()));
    // Touch was switched off for the fade, so it has to be on again after the return or the menu
    // would ignore taps.
    EXPECT_TRUE(static_cast<ink::Layer*>(fixedMenu())->isTouchEnabled());
}

TEST_F(StageSelectTest, MainAndTheBackKeyGoToTheTitle) {
    ASSERT_NE(openWith(0), nullptr);
    tapFixedItem(kMainItem);
    frames(2);
    EXPECT_NE(running<MainMenu>(), nullptr);
    EXPECT_TRUE(played("sound/click2.wav"));

    ASSERT_NE(reopenWith(0), nullptr);
    pressBack();
    EXPECT_NE(running<MainMenu>(), nullptr);
    // A count of one means the title replaced this scene instead of being pushed on top of it.
    EXPECT_EQ(ink::Director::shared().getSceneCount(), 1u);
}

// The keyboard's Right from the right-hand column must find the next-page arrow: it is the one
// focusable whose centre lies further right.
TEST_F(StageSelectTest, TheNextPageArrowLiesRightOfTheRightHandColumn) {
    ASSERT_NE(openWith(40), nullptr);
    const ink::Rect next = screen()->getNextButton()->getBoundingBox();
    // Page 4 shows 33 to 40 in two rows of four, so 36 and 40 end the rows. The arrow is disabled
    // on this last page but still has its place to compare.
    for (int stage : {36, 40}) {
        const ink::Rect box = stageButton(stage)->getBoundingBox();
        EXPECT_GT(next.getMidX(), box.getMidX()) << stage;
    }
    for (ink::Node* item : fixedMenu()->getChildren()) {
        if (item == screen()->getNextButton()) continue;
        EXPECT_LT(item->getBoundingBox().getMidX(), next.getMidX());
    }
}

}  // namespace
