// The character select on the real resources: the heroes in the carousel, Load only on a slot
// with data, New with its warning and the difficulty frame, and the Back key.

#include "screens/SelectCharacterScene.h"

#include <gtest/gtest.h>

#include "app/ControlInputs.h"
#include "data/DataManager.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/ScreenFixture.h"
#include "screens/StageSelect.h"
#include "ui/VmScrollLayer.h"

namespace {

// Works the character select with taps, swipes, the Back key and pad buttons, then judges the
// outcome from the running scene, the popups present, the save slots and the sounds played. The
// accessors look their node up again at each call, so they follow a popup that opens or closes and
// a scene that is replaced, and they dereference the screen unchecked, so it must be running when
// they are called. Saves are prepared before the scene that should show them is created. Popups
// are recognised by a tagged child being there or not, and by whether the menu and the carousel
// still accept touches.
class SelectCharacterSceneTest : public ScreenFixture {
protected:
    static SelectCharacterScene* screen() { return running<SelectCharacterScene>(); }
    static VmScrollLayer* carousel() {
        return dynamic_cast<VmScrollLayer*>(screen()->getChildByTag(SelectCharacterScene::kScrollLayerTag));
    }
    static ink::Node* menu() { return screen()->getChildByTag(SelectCharacterScene::kMenuTag); }
    static ink::MenuItem* loadButton() {
        return dynamic_cast<ink::MenuItem*>(menu()->getChildByTag(SelectCharacterScene::kLoadTag));
    }
    static ink::Node* warning() { return screen()->getChildByTag(SelectCharacterScene::kWarningTag); }
    static ink::Node* difficultyFrame() { return screen()->getChildByTag(SelectCharacterScene::kDifficultyFrameTag); }
    // The item tagged `tag` in the menu inside a popup.
    static ink::Node* popupItem(ink::Node* popup, int tag) {
        // Takes the popup's first Menu child and looks the tag up inside it. A negative tag
        // returns that menu itself, for callers that pick an item by position; a popup without a
        // menu gives null.
        for (ink::Node* child : popup->getChildren())
            if (dynamic_cast<ink::Menu*>(child)) return tag < 0 ? child : child->getChildByTag(tag);
        return nullptr;
    }
    // The cast is unchecked, so the tag must belong to a direct child that really is a Layer, such
    // as the menu or the carousel.
    static bool listening(int tag) { return static_cast<ink::Layer*>(screen()->getChildByTag(tag))->isTouchEnabled(); }

    // Swipes the row by a spacing to the left (the next hero) and lets it settle.
    void swipeToNextHero() {
        const float y = 160, spacing = carousel()->getSpacing();
        // The drag covers exactly one spacing, which moves the row on by one hero. With a spacing
        // of 160, for instance, the finger would go from x 400 to 240 in eight steps of 20.
        drag({400, y}, {400 - spacing, y});
        frames(30);
    }
    void tapNew() { tapOnChild(*menu(), SelectCharacterScene::kNewTag); }
    void tapAnswer(int index) {
        // Asks for the whole menu (-1) because the answers are told apart by their order: 0 is
        // YES, 1 is NO. The assertion leaves just this helper when it fails, and the calling test
        // goes on.
        ink::Node* answers = popupItem(warning(), -1);
        ASSERT_NE(answers, nullptr);
        tapOn(*answers->getChildren().at(static_cast<std::size_t>(index)));
    }
    // The frame is not expected at once after the answer, so tests give it a few frames. Those
    // that expect no frame wait just as long, or a late one would slip past them.
    void waitForDifficulty() { frames(3); }
};

TEST_F(SelectCharacterSceneTest, WithoutSavesLoadStaysOffOnBothHeroes) {
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    // Heroes and save slots share their numbering: 0 is Ryan, 1 is Slash.
    EXPECT_EQ(screen()->getSelectedHero(), 0);
    EXPECT_FALSE(loadButton()->isEnabled());
    swipeToNextHero();
    EXPECT_EQ(screen()->getSelectedHero(), 1);
    EXPECT_FALSE(loadButton()->isEnabled());

    // Load on an empty slot is ignored even when reached.
    screen()->btnClicked(loadButton());
    // Long enough for a requested scene switch to take effect, so finding the screen still running
    // means none was requested.
    frames(2);
    EXPECT_NE(screen(), nullptr);
    EXPECT_FALSE(played("sound/impact.wav"));
}

TEST_F(SelectCharacterSceneTest, LoadFollowsTheCentredHerosSlotAndContinuesIt) {
    prepareSlot(1, 6);
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    EXPECT_FALSE(loadButton()->isEnabled()) << "Ryan's slot is empty";
    swipeToNextHero();
    EXPECT_TRUE(loadButton()->isEnabled()) << "Slash has data";

    tapOn(*loadButton());
    frames(2);
    ASSERT_NE(running<StageSelect>(), nullptr);
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->activeCharacter, 1);
    EXPECT_EQ(data->activeData->levelsCompleted, 6);
    // Six completed levels still open the stage select on its first page.
    EXPECT_EQ(running<StageSelect>()->getPage(), 0);
}

TEST_F(SelectCharacterSceneTest, NewOnASlotWithDataWarnsFirstAndNoKeepsTheSlot) {
    prepareSlot(0, 12);
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    tapNew();
    ASSERT_NE(warning(), nullptr);
    // Both layers must stop listening while the popup is up, or a tap meant for it could also
    // press a button or move the carousel behind it.
    EXPECT_FALSE(listening(SelectCharacterScene::kMenuTag));
    EXPECT_FALSE(listening(SelectCharacterScene::kScrollLayerTag));

    tapAnswer(1);  // NO
    EXPECT_EQ(warning(), nullptr);
    EXPECT_TRUE(listening(SelectCharacterScene::kMenuTag));
    EXPECT_TRUE(listening(SelectCharacterScene::kScrollLayerTag));
    waitForDifficulty();
    EXPECT_EQ(difficultyFrame(), nullptr);
    // Answering NO has to leave the stored record alone, not merely close the popup.
    EXPECT_TRUE(DataManager::sharedManager()->saveDataExists(0));
}

TEST_F(SelectCharacterSceneTest, YesThenADifficultyStartsTheSlotAfreshWithItsFactor) {
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    // All three choices run within one launch. A choice leaves slot 0 without a stored record, so
    // each round writes the slot again and then replaces the scene, in that order, for the new
    // screen to find the data and show the warning.
    for (const auto& [tag, factor] : {std::pair{SelectCharacterScene::kEasyTag, 0.5f},
                                      {SelectCharacterScene::kMediumTag, 1.0f},
                                      {SelectCharacterScene::kHardTag, 2.0f}}) {
        SCOPED_TRACE(tag);
        prepareSlot(0, 12);
        DataManager* data = DataManager::sharedManager();
        // Both guides are marked as seen so that their return to unseen at the end is a change
        // made by the new game.
        data->setShowedSkillUpgradeGuide(true);
        data->setShowedStatUpgradeGuide(true);
        ink::Director::shared().replaceScene(SelectCharacterScene::scene());
        frames(2);
        ASSERT_NE(screen(), nullptr);

        tapNew();
        tapAnswer(0);  // YES
        EXPECT_EQ(warning(), nullptr);
        waitForDifficulty();
        ASSERT_NE(difficultyFrame(), nullptr);
        ink::Node* choice = popupItem(difficultyFrame(), tag);
        ASSERT_NE(choice, nullptr);
        tapOn(*choice);
        frames(2);

        EXPECT_NE(running<OpeningScene>(), nullptr) << "a new game begins with the opening";
        ASSERT_NE(data->activeData, nullptr);
        // Exact comparison is fine here: 0.5, 1 and 2 have exact float values.
        EXPECT_EQ(data->activeData->difficultyMultiplier, factor);
        // The fresh record exists in memory while the slot has nothing stored yet, so the two are
        // checked separately.
        EXPECT_EQ(data->activeData->levelsCompleted, 0) << "a fresh record";
        EXPECT_FALSE(data->saveDataExists(0)) << "stored when the first hero is built";
        EXPECT_FALSE(data->getBoolForKey("showedSkillUpgradeGuide"));
        EXPECT_FALSE(data->getBoolForKey("showedStatUpgradeGuide"));
    }
}

TEST_F(SelectCharacterSceneTest, NewOnAnEmptySlotGoesStraightToTheDifficulty) {
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    swipeToNextHero();
    tapNew();
    EXPECT_EQ(warning(), nullptr);
    waitForDifficulty();
    ASSERT_NE(difficultyFrame(), nullptr);
    // The difficulty frame must silence the menu itself here, as no warning came before it to do
    // so.
    EXPECT_FALSE(listening(SelectCharacterScene::kMenuTag));

    // Easy above Medium above Hard, inside the frame, the close button at its upper right.
    const ink::Rect easy = popupItem(difficultyFrame(), SelectCharacterScene::kEasyTag)->getBoundingBox();
    const ink::Rect medium = popupItem(difficultyFrame(), SelectCharacterScene::kMediumTag)->getBoundingBox();
    const ink::Rect hard = popupItem(difficultyFrame(), SelectCharacterScene::kHardTag)->getBoundingBox();
    const ink::Rect close = popupItem(difficultyFrame(), SelectCharacterScene::kCloseTag)->getBoundingBox();
    // The item boxes are in their menu's coordinates and this size is in the frame's, so comparing
    // them relies on the menu sitting at the frame's origin.
    const ink::Size frameSize = difficultyFrame()->getContentSize();
    // Y grows upwards. If Medium spanned 100 to 140, Easy would have to start at 160 and Hard to
    // end at 80.
    EXPECT_FLOAT_EQ(easy.getMinY(), medium.getMaxY() + 20);
    EXPECT_FLOAT_EQ(hard.getMaxY(), medium.getMinY() - 20);
    EXPECT_GT(hard.getMinY(), 0);
    EXPECT_FALSE(close.intersectsRect(easy));
    EXPECT_FLOAT_EQ(close.getMaxX(), frameSize.width - 5);
}

TEST_F(SelectCharacterSceneTest, ClosingTheDifficultyChangesNothing) {
    prepareSlot(0, 12, {{1, 3}});
    DataManager* data = DataManager::sharedManager();
    data->setShowedSkillUpgradeGuide(true);
    // The stored text is kept before the screen opens, so a rewrite of the slot at any later step,
    // including the YES to the warning, would show as a difference.
    const std::string stored = data->getStringForKey(DataManager::slotKey(0));
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    tapNew();
    tapAnswer(0);
    waitForDifficulty();
    ASSERT_NE(difficultyFrame(), nullptr);
    tapOn(*popupItem(difficultyFrame(), SelectCharacterScene::kCloseTag));
    frames(2);

    EXPECT_EQ(difficultyFrame(), nullptr);
    EXPECT_NE(screen(), nullptr);
    EXPECT_TRUE(listening(SelectCharacterScene::kMenuTag));
    EXPECT_EQ(data->getStringForKey(DataManager::slotKey(0)), stored);
    EXPECT_TRUE(data->getBoolForKey("showedSkillUpgradeGuide"));
    // The record in memory must survive as well: YES alone may not swap it for a fresh one, that
    // is left to the choice of a difficulty.
    EXPECT_EQ(data->activeData->levelsCompleted, 12);
}

TEST_F(SelectCharacterSceneTest, TheBackKeyClosesAPopupFirstThenGoesToTheTitle) {
    prepareSlot(0, 3);
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    tapNew();
    ASSERT_NE(warning(), nullptr);
    pressBack();
    EXPECT_EQ(warning(), nullptr);
    EXPECT_NE(screen(), nullptr);

    // Called directly to get the difficulty frame without going through New and its warning again.
    screen()->selectDifficulty();
    pressBack();
    EXPECT_EQ(difficultyFrame(), nullptr);
    EXPECT_TRUE(listening(SelectCharacterScene::kMenuTag));
    EXPECT_TRUE(DataManager::sharedManager()->saveDataExists(0));

    // With no popup left to close, the same key now leaves the screen.
    pressBack();
    EXPECT_NE(running<MainMenu>(), nullptr);
    EXPECT_TRUE(played("sound/click2.wav"));
}

TEST_F(SelectCharacterSceneTest, BackTakesAMousePlayerToTheTitle) {
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    ink::Node* back = menu()->getChildByTag(SelectCharacterScene::kBackTag);
    ASSERT_NE(back, nullptr);
    tapOn(*back);
    frames(2);
    EXPECT_NE(running<MainMenu>(), nullptr);
    EXPECT_TRUE(played("sound/click2.wav"));
}

// Each hero is named with what its slot holds; the screen opens on the hero played last, with
// the keys' focus on CONTINUE when that hero has a game to go on with.
TEST_F(SelectCharacterSceneTest, OpensOnTheLastHeroPlayedWithItsSaveShownAndContinueFocused) {
    prepareSlot(1, 6, {{1, 3}, {2, 2}, {3, 1}});
    ASSERT_NE(open<SelectCharacterScene>(), nullptr);
    // Reads the labels anew at each call, since the swipe changes what they say.
    const auto infoTexts = [] { return textsUnder(screen()->getChildByTag(SelectCharacterScene::kHeroInfoTag)); };
    EXPECT_EQ(infoTexts(), (std::vector<std::string>{"RYAN", "NO SAVED GAME"}));
    swipeToNextHero();
    // Stage 7 is the one after the six completed, and the closing 6 agrees with the stars 3 + 2 +
    // 1.
    EXPECT_EQ(infoTexts(), (std::vector<std::string>{"SLASH", "LEVEL 1   STAGE 7   6"}));
    tapOn(*loadButton());
    frames(2);
    ASSERT_NE(running<StageSelect>(), nullptr);

    // A new screen, not the old one returned to. The first one opened on Ryan though Slash's slot
    // was already written; since then Slash has been loaded.
    ink::Director::shared().replaceScene(SelectCharacterScene::scene());
    frames(2);
    EXPECT_EQ(screen()->getSelectedHero(), 1) << "the hero played last";
    pressKey(control_key::Down);
    ink::Node* focused = app.menuControls().navigator().getFocused();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->getTag(), SelectCharacterScene::kLoadTag) << "CONTINUE, the next thing a player wants";
    screenshot("character_select_last_hero");
}

TEST_F(SelectCharacterSceneTest, ASecondPlayerJoinsWithASecondPadsStartOrAKeyOfTheirs) {
    DataManager* data = DataManager::sharedManager();
    for (const bool byPad : {true, false}) {
        SCOPED_TRACE(byPad ? "a second pad's Start" : "the second player's punch key");
        // The director and the partner flag both outlive a round, so they are put back before the
        // screen is opened again; otherwise the second round would start with the partner already
        // joined.
        ink::Director::shared().reset();
        data->setPartnerJoined(false);
        ASSERT_NE(open<SelectCharacterScene>(), nullptr);
        EXPECT_EQ(screen()->getChildByTag(SelectCharacterScene::kPartnerSignTag), nullptr);
        if (byPad) {
            // Pads count from 0, so this is the second one. Press and release get a frame each, so
            // that both are seen.
            app.applicationPadButton(1, control_pad::Start, true);
            frame();
            app.applicationPadButton(1, control_pad::Start, false);
            frame();
        } else {
            pressKey(control_key::R);
        }
        EXPECT_TRUE(data->hasPartner());
        EXPECT_NE(screen(), nullptr) << "joining is not the Back the Start would be";
        EXPECT_NE(screen()->getChildByTag(SelectCharacterScene::kPartnerSignTag), nullptr);
    }
    screenshot("select_character_two_players");
    // The first pad's Start is Back as ever.
    app.applicationPadButton(0, control_pad::Start, true);
    frame();
    app.applicationPadButton(0, control_pad::Start, false);
    frames(2);
    EXPECT_NE(running<MainMenu>(), nullptr);
    // The data manager is shared, so the flag is cleared here for whatever uses it next.
    data->setPartnerJoined(false);
}

}  // namespace
