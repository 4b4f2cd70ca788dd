/*
 * Builds the stage select screen and routes its buttons to a stage, the main menu or the upgrade
 * screen. Two values steer it: the mode (0 for the paged stages, 1 for survival) and the page,
 * which is kept while survival is shown. Changing either sends the old button menu out on one side
 * while its replacement comes in from the other, and a new change is refused until that slide
 * ends. Each button carries its target in its tag, which is read with the mode at the moment of
 * the click. Wins and stars come from the active character's data.
 */
#include "screens/StageSelect.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/MainMenu.h"
#include "screens/SkillUpgrade.h"
#include "stage/ImageSprite.h"
#include "stage/LoadingScene.h"

using ink::Director;
using ink::Vec2;

namespace {

// Marks the fading panel among this layer's children; while a child with this tag exists,
// toUpgrade refuses to start again.
constexpr int kUpgradePanelTag = 20;
constexpr float kModeLabelY = 35;
// Also serves as state: switchMode tells the active label from the other by its scale of exactly
// 1, so this must stay different from 1.
constexpr float kInactiveLabelScale = 2.0f / 3;
constexpr float kPageButtonScale = 0.8f;
// Applied on top of the player's own setting: a music volume of 0.5 plays here at 0.3.
constexpr float kMusicVolumeShare = 0.6f;
constexpr int kStarsPerStage = 3;
const ink::Color3B kActiveLabelColor{255, 162, 0};
const ink::Color3B kInactiveLabelColor{147, 147, 147};
const ink::Color3B kStageNumberColor{255, 255, 0};
const ink::Color3B kPageColor{225, 230, 245};

void playClick() { ink::AudioEngine::shared().playEffect("sound/click2.wav"); }

// The empty second argument leaves out a selected image. Callers check the result for null before
// using it.
ink::MenuItemImage* imageItem(const std::string& normal, const std::string& disabled,
                              ink::MenuItem::Callback callback) {
    return ink::MenuItemImage::create(normal, "", disabled, std::move(callback));
}

// The stage select works on the active slot; reached without one, it takes the current hero's.
CharacterData& activeSlot() {
    DataManager* data = DataManager::sharedManager();
    if (!data->activeData) data->prepareCharacterData(data->activeCharacter);
    return *data->activeData;
}

// A null or non-layer node fails the cast and is skipped, so callers can pass the result of a
// child lookup unchecked.
void setMenuTouches(ink::Node* menu, bool enabled) {
    if (auto* layer = dynamic_cast<ink::Layer*>(menu)) layer->setTouchEnabled(enabled);
}

}  // namespace

ink::Scene* StageSelect::scene() {
    ink::Scene* scene = ink::Scene::create();
    if (StageSelect* layer = create()) scene->addChild(layer);
    return scene;
}

StageSelect* StageSelect::create() { return ink::createAutoreleased<StageSelect>(); }

// The order matters: mode and page are read by both setup calls, the page label hangs from the
// placed title, and setupStageButtons writes to that label.
bool StageSelect::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    mode = 0;
    // The page of the next stage to win.
    page = std::clamp(activeSlot().levelsCompleted / kStagesPerPage, 0, kLastPage);

    const ink::Size win = Director::shared().getWinSize();
    ink::Sprite* background = imageSprite("images/stageSelect/bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    // Covering the window on both screens, cut at the sides where it is wider.
    const ink::Size size = background->getContentSize();
    // The larger ratio fills both directions. A 1000 by 600 image in a 480 by 320 window has
    // ratios 0.48 and 0.533; 0.533 makes it about 533 wide, so some 53 are cut from the sides. The
    // size test avoids dividing by zero when the image has no size.
    if (size.width > 0 && size.height > 0)
        background->setScale(std::max(win.width / size.width, win.height / size.height));
    addChild(background);
    ink::Sprite* title = imageSprite("images/stageSelect/txtStageSelect.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height - 10);
    addChild(title);
    pageLabel = ink::LabelBMFont::create("", "images/impact_16.fnt");
    pageLabel->setAnchorPoint({0.5f, 1});
    pageLabel->setPosition(win.width / 2, title->getBoundingBox().getMinY() + 2);
    pageLabel->setColor(kPageColor);
    addChild(pageLabel);

    setupMenuButtons();
    setupStageButtons(false, false);
    return true;
}

void StageSelect::onEnter() {
    Layer::onEnter();
    ink::AudioEngine& audio = ink::AudioEngine::shared();
    // Music already playing is left as it is, volume included, so entering this screen does not
    // restart the track.
    if (audio.isBackgroundMusicPlaying()) return;
    audio.setBackgroundMusicVolume(DataManager::sharedManager()->musicVolume * kMusicVolumeShare);
    audio.playBackgroundMusic("sound/main.mp3", true);
}

// --- building ---

void StageSelect::setupMenuButtons() {
    const ink::Size win = Director::shared().getWinSize();
    std::vector<ink::MenuItem*> items;

    prevButton = imageItem("images/stageSelect/btnPrev.png", "images/stageSelect/btnPrevDisabled.png",
                           [this](ink::Ref* sender) { prevPage(sender); });
    nextButton = imageItem("images/stageSelect/btnNext.png", "images/stageSelect/btnNextDisabled.png",
                           [this](ink::Ref* sender) { nextPage(sender); });
    if (prevButton) {
        prevButton->setAnchorPoint({0, 1});
        prevButton->setPosition(20, win.height - 30);
        prevButton->setScale(kPageButtonScale);
        items.push_back(prevButton);
    }
    if (nextButton) {
        nextButton->setAnchorPoint({1, 1});
        nextButton->setPosition(win.width - 20, win.height - 30);
        nextButton->setScale(kPageButtonScale);
        items.push_back(nextButton);
    }

    ink::MenuItemImage* upgrade =
        imageItem("images/stageSelect/btnUpgrade.png", "", [this](ink::Ref* sender) { toUpgrade(sender); });
    // The lower row is laid out from right to left. Without the upgrade button this stays at the
    // window margin, and the main button is placed from there instead.
    float rowLeft = win.width - 20;
    if (upgrade) {
        upgrade->setAnchorPoint({1, 0});
        upgrade->setPosition(rowLeft, 10);
        rowLeft = upgrade->getBoundingBox().getMinX();
        items.push_back(upgrade);
    }
    if (ink::MenuItemImage* main =
            imageItem("images/stageSelect/btnMain.png", "", [this](ink::Ref* sender) { toMain(sender); })) {
        main->setTag(kMainButtonTag);
        main->setAnchorPoint({1, 0});
        main->setPosition(rowLeft - 10, 10);
        items.push_back(main);
    }

    // Both labels share one callback; switchMode finds out from the sender's tag which of them was
    // pressed.
    const auto modeChosen = [this](ink::Ref* sender) { switchMode(sender); };
    ink::MenuItemImage* classic = imageItem("images/stageSelect/labelClassic.png", "", modeChosen);
    ink::MenuItemImage* survival = imageItem("images/stageSelect/labelSurvival.png", "", modeChosen);
    if (classic && survival) {
        classic->setTag(kClassicLabelTag);
        classic->setPosition(classic->getContentSize().width / 2 + 20, kModeLabelY);
        classic->setColor(kActiveLabelColor);
        survival->setTag(kSurvivalLabelTag);
        survival->setScale(kInactiveLabelScale);
        survival->setColor(kInactiveLabelColor);
        // Half the scaled width is used, so the scale must be set first. With a classic label 100
        // wide, its box runs from 20 to 120; a survival label 150 wide shrinks to 100 and is
        // centred at 120 + 10 + 50 = 180.
        survival->setPosition(classic->getBoundingBox().getMaxX() + 10 + survival->getBoundingBox().size.width / 2,
                              kModeLabelY);
        items.push_back(classic);
        items.push_back(survival);
    }

    ink::Menu* menu = ink::Menu::create(items);
    menu->setPosition(0, 0);
    addChild(menu, 0, kMainMenuTag);
    updatePrevNextBtn();

    modeGlow = imageSprite("images/stageSelect/modeSelector_glow.png");
    if (classic) {
        const ink::Rect box = classic->getBoundingBox();
        modeGlow->setPosition(box.getMidX(), box.getMinY());
    }
    modeGlow->runAction(ink::RepeatForever::create(ink::Blink::create(kBlinkTime, 1)));
    addChild(modeGlow);
}

// Returns null when the button image can't be made, and the caller then leaves a gap in the grid.
// The tag set here is the stage number that stageBtnClicked hands to the loading scene, or
// kLockedTag.
ink::MenuItem* StageSelect::stageButton(int stage) {
    DataManager* data = DataManager::sharedManager();
    const auto clicked = [this](ink::Ref* sender) { stageBtnClicked(sender); };
    // One stage beyond the wins is open: with 5 completed, stage 6 can be played and stage 7 is
    // locked. A locked button keeps the click callback, since a press on it shows the hint.
    if (stage > activeSlot().levelsCompleted + 1) {
        ink::MenuItemImage* locked = imageItem("images/stageSelect/btnStageLock.png", "", clicked);
        if (locked) locked->setTag(kLockedTag);
        return locked;
    }
    ink::MenuItemImage* button = imageItem("images/stageSelect/btnStage.png", "", clicked);
    if (!button) return nullptr;
    button->setTag(stage);
    const ink::Size size = button->getContentSize();
    ink::LabelBMFont* number = ink::LabelBMFont::create("Stage " + std::to_string(stage), "images/impact_18.fnt");
    number->setColor(kStageNumberColor);
    number->setAnchorPoint({0.5f, 1});
    number->setPosition(size.width / 2 - 3, size.height - 15);
    button->addChild(number);
    const int stars = data->getStarScore(stage);
    for (int j = 0; j < kStarsPerStage; ++j) {
        ink::Sprite* star =
            imageSprite(j < stars ? "images/stageSelect/iconStar.png" : "images/stageSelect/iconStarDisabled.png");
        const float starWidth = star->getContentSize().width;
        // Spreads the stars evenly with 13 free on the left and 12 on the right. For a button 100
        // wide and stars 15 wide, the gap is (100 - 25 - 45) / 2 = 15, which puts them at 13, 43
        // and 73.
        star->setAnchorPoint({0, 0});
        star->setPosition(static_cast<float>(j) * ((size.width - 25 - kStarsPerStage * starWidth) / 2 + starWidth) + 13,
                          10);
        button->addChild(star);
    }
    return button;
}

// Returns false only when a running slide refuses the change, before anything has been built. The
// page must be set before the call, so the paging methods change it first and take it back on
// false.
bool StageSelect::setupStageButtons(bool animated, bool fromRight) {
    if (animated && !wipeOutPreviousMenu(fromRight)) return false;
    const ink::Size win = Director::shared().getWinSize();
    std::vector<ink::MenuItem*> buttons;
    for (int i = 0; i < kStagesPerPage; ++i) {
        ink::MenuItem* button = stageButton(kStagesPerPage * page + i + 1);
        if (!button) continue;
        const bool upperRow = i < kStagesPerPage / 2;
        const float width = button->getContentSize().width;
        button->setAnchorPoint({0, upperRow ? 0.0f : 1.0f});
        // Four columns with a margin of 20 on both sides. In a window 480 wide with buttons 80
        // wide the gap is (480 - 40 - 320) / 3 = 40, so the columns start at 20, 140, 260 and 380.
        // The rows grow away from the middle, the upper one from its bottom edge and the lower one
        // from its top edge.
        button->setPosition(static_cast<float>(i % 4) * ((win.width - 40 - 4 * width) / 3 + width) + 20,
                            upperRow ? win.height / 2 : win.height / 2 - 10);
        buttons.push_back(button);
    }
    ink::Menu* menu = ink::Menu::create(buttons);
    menu->setPosition(0, 0);
    // The keys start on the newest stage open, the one to win next.
    menu->setDefaultFocus(dynamic_cast<ink::MenuItem*>(menu->getChildByTag(activeSlot().levelsCompleted + 1)));
    // Added after the wipe has picked its target: the old menu carries the same tag until its
    // slide ends.
    addChild(menu, 0, kStageMenuTag);
    if (animated) slideIn(menu, fromRight);
    pageLabel->setString("PAGE " + std::to_string(page + 1) + " / " + std::to_string(kLastPage + 1));
    pageLabel->setVisible(true);
    return true;
}

void StageSelect::showSurvivalMode(bool animated) {
    // The result can be ignored because switchMode, the animated caller in this code, has already
    // ruled out a running slide.
    if (animated) wipeOutPreviousMenu(false);
    pageLabel->setVisible(false);
    const ink::Size win = Director::shared().getWinSize();
    const auto clicked = [this](ink::Ref* sender) { stageBtnClicked(sender); };
    std::vector<ink::MenuItem*> buttons;
    for (int map = 1; map <= 2; ++map) {
        // Image names count from 0 while tags count from 1, so map 1 uses btnSurvival0.png. The
        // tag goes to the loading scene as the stage number, with mode 1 telling it apart from a
        // normal stage.
        ink::MenuItemImage* button =
            imageItem("images/stageSelect/btnSurvival" + std::to_string(map - 1) + ".png", "", clicked);
        if (!button) continue;
        button->setTag(map);
        // The second map's gang is ten times as strong: a fresh hero lasts a minute there.
        if (map == 2) {
            ink::LabelBMFont* note = ink::LabelBMFont::create(kSurvival2Note, "images/impact_18.fnt");
            note->setColor(kStageNumberColor);
            note->setAnchorPoint({0.5f, 1});
            note->setPosition(button->getContentSize().width / 2, -4);
            button->addChild(note);
        }
        button->setAnchorPoint({map == 1 ? 1.0f : 0.0f, 0.5f});
        // The first button ends 10 left of the centre and the second starts 10 right of it,
        // whatever their widths.
        button->setPosition(win.width / 2 + (map == 1 ? -10 : 10), win.height / 2);
        buttons.push_back(button);
    }
    ink::Menu* menu = ink::Menu::create(buttons);
    menu->setPosition(0, 0);
    addChild(menu, 0, kStageMenuTag);
    if (animated) slideIn(menu, false);
}

void StageSelect::slideIn(ink::Node* menu, bool fromRight) {
    const float width = Director::shared().getWinSize().width;
    // The menu's buttons hold window coordinates, so a menu position of 0, 0 is the resting place
    // and one window width to either side is just out of view.
    menu->setPosition(fromRight ? width : -width, 0);
    menu->runAction(ink::MoveTo::create(kSlideTime, {0, 0}));
}

// During a slide two children carry the stage menu tag, the leaving one and the new one. Searching
// from the back finds the one added last.
ink::Node* StageSelect::stageMenu() const {
    const auto& children = getChildren();
    const auto found = std::find_if(children.rbegin(), children.rend(),
                                    [](const ink::Node* child) { return child->getTag() == kStageMenuTag; });
    return found == children.rend() ? nullptr : *found;
}

// Counts any running action on a stage menu as a slide, leaving or arriving. Another kind of
// action run on such a menu would block paging and mode changes for as long as it lasts.
bool StageSelect::isSliding() const {
    return std::any_of(getChildren().begin(), getChildren().end(), [](const ink::Node* child) {
        return child->getTag() == kStageMenuTag && child->getNumberOfRunningActions() > 0;
    });
}

// Sends the current menu off and keeps the main menu's touches off meanwhile. The direction is
// that of the old menu: one arriving from the right pushes it to the left, so callers pass their
// fromRight value straight on.
bool StageSelect::wipeOutPreviousMenu(bool toLeft) {
    deactivateMainMenu();
    ink::Node* previous = stageMenu();
    if (isSliding()) return false;
    // With nothing to slide out, no callback will follow to restore the touches, so they are
    // switched back on here.
    if (!previous) {
        activateMainMenu();
        return true;
    }
    ink::AudioEngine::shared().playEffect("sound/click.wav");
    const float width = Director::shared().getWinSize().width;
    // The removal comes last in the sequence because it takes away the node that runs it. That
    // node is handed in as an argument, so it is the old menu even though a newer one with the
    // same tag exists by then.
    previous->runAction(
        ink::Sequence::create(ink::MoveBy::create(kSlideTime, {toLeft ? -width : width, 0}),
                              ink::CallFunc::create([this] { activateMainMenu(); }),
                              ink::CallFuncN::create([](ink::Node* menu) { menu->removeFromParent(); })));
    return true;
}

void StageSelect::updatePrevNextBtn() {
    if (!prevButton || !nextButton) return;
    if (page == 0) {
        prevButton->setEnabled(false);
    } else {
        prevButton->setEnabled(true);
        nextButton->setEnabled(page <= kLastPage - 1);
    }
    // Survival has a single screen of maps, so the paging buttons are hidden there.
    prevButton->setVisible(mode == 0);
    nextButton->setVisible(mode == 0);
}

// --- buttons ---

void StageSelect::stageBtnClicked(ink::Ref* sender) {
    auto* button = dynamic_cast<ink::Node*>(sender);
    if (!button) return;
    // Must come before the scene change, as kLockedTag is not a stage number.
    if (button->getTag() == kLockedTag) return showLockedHint(button);
    ink::AudioEngine::shared().playEffect("sound/impact.wav");
    Director::shared().replaceScene(LoadingScene::scene(button->getTag(), mode));
}

// A locked stage says what opens it, for a moment, with a thud.
void StageSelect::showLockedHint(ink::Node* lock) {
    ink::AudioEngine::shared().playEffect("sound/bump.wav");
    // Repeated presses replace the hint and restart its time instead of stacking several labels.
    lock->removeChildByTag(kLockedHintTag);
    // Names the next stage to win, not the one before the pressed lock: with 5 won, a press on
    // stage 9 shows WIN STAGE 6. The cap keeps the number within the existing stages.
    const int next = std::min(activeSlot().levelsCompleted + 1, CharacterData::kStageCount);
    ink::LabelBMFont* hint = ink::LabelBMFont::create("WIN STAGE " + std::to_string(next), "images/impact_16.fnt");
    hint->setColor(kStageNumberColor);
    hint->setAnchorPoint({0.5f, 0});
    hint->setPosition(lock->getContentSize().width / 2, 8);
    hint->runAction(ink::Sequence::create(ink::DelayTime::create(kLockedHintTime), ink::FadeOut::create(0.3f),
                                          ink::CallFuncN::create([](ink::Node* node) { node->removeFromParent(); })));
    lock->addChild(hint, 1, kLockedHintTag);
}

// The page is raised first because setupStageButtons builds from it, and lowered again if a slide
// was running. The new page arrives from the right; prevPage mirrors this from the left.
void StageSelect::nextPage(ink::Ref*) {
    if (page >= kLastPage) return;
    ++page;
    if (!setupStageButtons(true, true)) --page;
    updatePrevNextBtn();
}

void StageSelect::prevPage(ink::Ref*) {
    if (page <= 0) return;
    --page;
    if (!setupStageButtons(true, false)) ++page;
    updatePrevNextBtn();
}

void StageSelect::switchMode(ink::Ref* sender) {
    auto* pressed = dynamic_cast<ink::MenuItemSprite*>(sender);
    ink::Node* labels = getChildByTag(kMainMenuTag);
    // A scale of 1 means the pressed label is already the active one, so nothing needs to change.
    if (!pressed || !labels || pressed->getScale() == 1) return;
    // While buttons slide the mode stays, or the labels would name one mode and the buttons
    // open the other's stages.
    if (isSliding()) return;
    mode = pressed->getTag() == kClassicLabelTag ? 0 : 1;
    updatePrevNextBtn();
    auto* other =
        dynamic_cast<ink::MenuItemSprite*>(labels->getChildByTag(mode == 0 ? kSurvivalLabelTag : kClassicLabelTag));
    // The scale is set before the bounding box is read below, so that the glow sits at the bottom
    // of the full-sized label.
    pressed->setScale(1);
    pressed->setColor(kActiveLabelColor);
    if (other) {
        other->setScale(kInactiveLabelScale);
        other->setColor(kInactiveLabelColor);
    }
    const ink::Rect box = pressed->getBoundingBox();
    modeGlow->setPosition(box.getMidX(), box.getMinY());
    if (mode == 0) {
        // The page was not touched in survival, so the player returns to the one left earlier, and
        // the page label is shown again.
        setupStageButtons(true, true);
    } else {
        showSurvivalMode(true);
    }
}

void StageSelect::toMain(ink::Ref*) {
    // Touches go off before the scene change is asked for, so a further tap on this menu does not
    // ask for another.
    deactivateMainMenu();
    playClick();
    Director::shared().replaceScene(MainMenu::scene());
}

// Runs in two steps: the panel fades in over the screen, then its last action calls
// pushUpgradeScene. Both menus stay untouchable in between.
void StageSelect::toUpgrade(ink::Ref*) {
    // A page that finishes sliding switches the buttons back on while the panel still fades in.
    if (getChildByTag(kUpgradePanelTag)) return;
    deactivateMainMenu();
    // No stage opens behind the panel.
    setMenuTouches(stageMenu(), false);
    const ink::Size win = Director::shared().getWinSize();
    ink::Sprite* panel = imageSprite("images/stageSelect/loadingPanel.png");
    panel->setPosition(win.width / 2, win.height / 2);
    panel->setOpacity(0);
    panel->setPopup({{}, false});
    addChild(panel, 1, kUpgradePanelTag);
    panel->runAction(ink::Sequence::create(ink::FadeIn::create(kPanelFadeTime),
                                           ink::CallFunc::create([this] { pushUpgradeScene(); })));
    playClick();
}

void StageSelect::pushUpgradeScene() {
    // Pushing keeps this scene for the way back, so the touches are restored and the panel is
    // removed first. Otherwise the player would return to dead buttons, and the leftover panel
    // would make toUpgrade refuse.
    activateMainMenu();
    setMenuTouches(stageMenu(), true);
    removeChildByTag(kUpgradePanelTag);
    playClick();
    Director::shared().pushScene(SkillUpgrade::scene());
}

void StageSelect::activateMainMenu() { setMenuTouches(getChildByTag(kMainMenuTag), true); }

void StageSelect::deactivateMainMenu() { setMenuTouches(getChildByTag(kMainMenuTag), false); }
