/*
 * Lets a player pick a hero in a carousel and then continue or restart that hero's save slot. The
 * carousel reports the centred hero to onActive, which sets selectedHero, and the slot text and
 * the data calls work from that number. Load prepares the slot and goes to the stage select; New
 * goes through a warning if needed, a short delay and the difficulty frame before the slot is
 * cleared and the story opens. A popup switches the menu and carousel off, and whatever closes it
 * has to switch them on again.
 */
#include "screens/SelectCharacterScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/MainMenu.h"
#include "screens/OpeningScene.h"
#include "screens/StageSelect.h"
#include "stage/ImageSprite.h"
#include "ui/VmScrollLayer.h"

using ink::Director;
using ink::Vec2;

namespace {

constexpr const char* kCharacterSheet = "images/selectCharacter/characters.plist";
constexpr const char* kCharacterTexture = "images/selectCharacter/characters.png";
constexpr float kFigureFrameTime = 0.125f;
constexpr float kCarouselMinScale = 0.7f;
constexpr float kCarouselMaxScale = 1.0f;
// Between the dark veil at 5 and the title, frame and buttons at 10; the popups use 20 to cover
// them.
constexpr int kCarouselZOrder = 6;
// Indexed by hero number, the same number that picks the save slot and the "character0_",
// "character1_" frames, so the order here must match the sheet.
constexpr const char* kHeroNames[CharacterData::kHeroCount] = {"RYAN", "SLASH"};
const ink::Color3B kNameColour{255, 210, 63};
const ink::Color3B kSaveColour{225, 230, 245};

struct Difficulty {
    const char* image;
    int tag;
    float multiplier;
};
// The tag ties a button to its row: selectDifficulty puts it on the item and difficultyClicked
// searches this table for it to find the multiplier. A new row also needs a tag of its own and a
// place in selectDifficulty's layout, which positions easy, medium and hard by name.
constexpr Difficulty kDifficulties[] = {
    {"images/selectCharacter/btnEasy.png", SelectCharacterScene::kEasyTag, 0.5f},
    {"images/selectCharacter/btnMedium.png", SelectCharacterScene::kMediumTag, 1.0f},
    {"images/selectCharacter/btnHard.png", SelectCharacterScene::kHardTag, 2.0f},
};

void playClick() { ink::AudioEngine::shared().playEffect("sound/click2.wav"); }

ink::MenuItemImage* imageItem(const std::string& normal, const std::string& disabled,
                              ink::MenuItem::Callback callback) {
    return ink::MenuItemImage::create(normal, "", disabled, std::move(callback));
}

// The hero's breathing guard, frame after frame while the sheet has them.
ink::Action* figureAnimation(int hero) {
    // Frames are looked up as character0_0.png, character0_1.png and so on until a name is missing
    // from the cache, so a gap in the numbering ends the animation there. The sheet must already
    // be loaded, or the first lookup fails and the list stays empty. At 0.125 seconds a frame,
    // eight frames take one second.
    ink::SpriteFrameCache& cache = ink::SpriteFrameCache::shared();
    std::vector<ink::SpriteFrame*> frames;
    for (int i = 0;; ++i) {
        const std::string name = "character" + std::to_string(hero) + "_" + std::to_string(i) + ".png";
        if (!cache.hasSpriteFrame(name)) break;
        frames.push_back(cache.spriteFrameByName(name));
    }
    ink::Animation* animation = ink::Animation::create(frames, kFigureFrameTime);
    // Otherwise the figure would jump back to its original picture at the end of a round.
    animation->setRestoreOriginalFrame(false);
    return ink::RepeatForever::create(ink::Animate::create(animation));
}

}  // namespace

ink::Scene* SelectCharacterScene::scene() {
    ink::Scene* scene = ink::Scene::create();
    if (SelectCharacterScene* layer = create()) scene->addChild(layer);
    return scene;
}

SelectCharacterScene* SelectCharacterScene::create() { return ink::createAutoreleased<SelectCharacterScene>(); }

bool SelectCharacterScene::init() {
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    selectedHero = 0;
    const ink::Size win = Director::shared().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};

    ink::Sprite* background = imageSprite("images/selectCharacter/bgSelectCharacter.png");
    background->setPosition(centre);
    addChild(background);
    ink::Sprite* title = imageSprite("images/selectCharacter/txtSelectCharacter.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height - 10);
    addChild(title, 10);
    ink::Sprite* dark = imageSprite("images/selectCharacter/bgDark.png");
    dark->setPosition(centre);
    const ink::Size darkSize = dark->getContentSize();
    // The veil is stretched to the window on both axes; the check avoids dividing by zero when the
    // picture has no size. A 240 by 160 picture in a 480 by 320 window gets a scale of 2 both
    // ways.
    if (darkSize.width > 0 && darkSize.height > 0) {
        dark->setScaleX(win.width / darkSize.width);
        dark->setScaleY(win.height / darkSize.height);
    }
    addChild(dark, 5);
    ink::Sprite* frame = imageSprite("images/selectCharacter/selectFrame.png");
    frame->setPosition(centre);
    addChild(frame, 10);

    // The menu goes in before the carousel because onActive finds Load and New through it. With no
    // menu there, onActive would still set the hero but leave Load's state and the default focus
    // untouched.
    setupMenuBtn();
    setupScrollLayer();
    // A partner who joined before this screen was built gets the sign at once, since
    // secondPlayerJoins returns early for them.
    if (DataManager::sharedManager()->hasPartner()) showPartnerSign();
    return true;
}

void SelectCharacterScene::secondPlayerJoins() {
    DataManager* data = DataManager::sharedManager();
    // Further presses after joining do nothing, so the sound and the sign come once.
    if (data->hasPartner()) return;
    data->setPartnerJoined(true);
    ink::AudioEngine::shared().playEffect("sound/impact.wav");
    showPartnerSign();
}

void SelectCharacterScene::showPartnerSign() {
    if (getChildByTag(kPartnerSignTag)) return;
    // At the left under the title, clear of the carousel's frame and the buttons at both widths.
    const ink::Size win = Director::shared().getWinSize();
    ink::LabelBMFont* sign = ink::LabelBMFont::create("PLAYER 2 JOINED:\nTHE OTHER HERO", "images/impact_18.fnt");
    sign->setAnchorPoint({0, 1});
    sign->setPosition(12, win.height - 58);
    addChild(sign, 10, kPartnerSignTag);
}

void SelectCharacterScene::setupMenuBtn() {
    const ink::Size win = Director::shared().getWinSize();
    const auto clicked = [this](ink::Ref* sender) { btnClicked(sender); };
    ink::MenuItemImage* newButton = imageItem("images/selectCharacter/btnNew.png", "", clicked);
    ink::MenuItemImage* loadButton =
        imageItem("images/selectCharacter/btnLoad.png", "images/selectCharacter/btnLoadDisabled.png", clicked);
    ink::MenuItemImage* backButton = imageItem("images/option/btnBack.png", "", [this](ink::Ref*) { backToTitle(); });
    ink::Menu* menu = ink::Menu::create({newButton, loadButton, backButton});
    // With the menu at the origin, the items can be placed in window coordinates.
    menu->setPosition(0, 0);
    if (backButton) {
        backButton->setTag(kBackTag);
        backButton->setAnchorPoint({0, 1});
        backButton->setScale(0.8f);
        backButton->setPosition(10, win.height - 10);
    }
    if (newButton) {
        newButton->setTag(kNewTag);
        newButton->setAnchorPoint({1, 0});
        newButton->setPosition(win.width - 10, 10);
    }
    if (loadButton) {
        loadButton->setTag(kLoadTag);
        loadButton->setAnchorPoint({1, 0});
        // Load stands to the left of New with a gap of 10: if New's left edge is at 370, Load's
        // right edge is at 360. Without a New button, Load takes the corner itself. New must be
        // anchored and placed first, as its box is read here.
        loadButton->setPosition((newButton ? newButton->getBoundingBox().getMinX() : win.width) - 10, 10);
    }
    addChild(menu, 10, kMenuTag);
}

void SelectCharacterScene::setupScrollLayer() {
    const ink::Size win = Director::shared().getWinSize();
    VmScrollLayer* carousel = VmScrollLayer::create();
    carousel->setMinScale(kCarouselMinScale);
    carousel->setMaxScale(kCarouselMaxScale);
    carousel->setSpacing(2 * win.width / 5);
    // Loaded before the loop, because figureAnimation asks the frame cache which frames exist.
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile(kCharacterSheet);
    ink::Texture2D* texture = ink::TextureCache::shared().addImage(kCharacterTexture);
    for (int hero = 0; hero < CharacterData::kHeroCount; ++hero) {
        VmScrollLayerButton* button =
            VmScrollLayerButton::create(texture, "character" + std::to_string(hero) + "_0.png", figureAnimation(hero));
        if (!button) continue;
        button->setOnActiveHandler([this](VmScrollLayerButton* sender) { onActive(sender); });
        // The tag carries the hero number back to onActive, which takes it as selectedHero.
        // Position in the carousel would not do, since a button that could not be created is
        // skipped.
        button->setTag(hero);
        ink::Sprite* figure = button->getNormalSprite();
        const ink::Size size = figure->getContentSize();
        // Anchored at its corner and moved back by half its size, the figure is centred on the
        // button's origin: a 100 by 200 figure goes to (-50, -100).
        figure->setAnchorPoint({0, 0});
        figure->setPosition(-size.width / 2, -size.height / 2);
        carousel->addButton(button);
    }
    // Comes after the loop, when the buttons to choose from are in the carousel.
    carousel->setActiveItem(DataManager::sharedManager()->getLastCharacter());
    // Over the dark veil, so the heroes show in their own colours; under the frame and buttons.
    addChild(carousel, kCarouselZOrder, kScrollLayerTag);
}

// Brings the rest of the screen into line with the newly centred hero. Load is enabled only when
// the slot holds data, and the default focus follows: Load for a hero with a save, New for one
// without. The hero is not yet remembered for the next visit; choose does that once the player
// goes on.
void SelectCharacterScene::onActive(VmScrollLayerButton* button) {
    selectedHero = button->getTag();
    auto* menu = dynamic_cast<ink::Menu*>(getChildByTag(kMenuTag));
    const bool saved = DataManager::sharedManager()->saveDataExists(selectedHero);
    if (auto* load = menu ? dynamic_cast<ink::MenuItem*>(menu->getChildByTag(kLoadTag)) : nullptr) {
        load->setEnabled(saved);
        // What a returning player wants next: go on with the game kept.
        auto* newGame = dynamic_cast<ink::MenuItem*>(menu->getChildByTag(kNewTag));
        menu->setDefaultFocus(saved ? load : newGame);
    }
    showHeroInfo();
}

void SelectCharacterScene::showHeroInfo() {
    // The node from the previous hero is removed first, so the texts are rebuilt under one tag
    // instead of piling up over each other.
    removeChildByTag(kHeroInfoTag);
    ink::Node* info = ink::Node::create();
    addChild(info, 10, kHeroInfoTag);
    ink::LabelBMFont* name = ink::LabelBMFont::create(kHeroNames[selectedHero], "images/impact_20.fnt");
    name->setAnchorPoint({0, 0});
    name->setPosition(12, 32);
    name->setColor(kNameColour);
    info->addChild(name);

    DataManager* data = DataManager::sharedManager();
    // A null record means there is nothing to report for the slot, and both the text and the star
    // icon below depend on it.
    const CharacterData* record = data->peekCharacterData(selectedHero);
    std::string line = "NO SAVED GAME";
    int stars = 0;
    if (record) {
        const int level = data->getCharacterLevelByExperience(static_cast<int>(record->experience));
        // The stage shown is the next one to play, capped at the last: three completed stages give
        // STAGE 4, and with kStageCount completed the number stays at kStageCount.
        const int stage = std::min(record->levelsCompleted + 1, CharacterData::kStageCount);
        for (int s : record->starScores) stars += s;
        // The line ends with the bare star total; the icon placed after the label's right edge
        // below completes it. Scores of 3, 2 and 1 show as 6 and a star.
        line = "LEVEL " + std::to_string(level) + "   STAGE " + std::to_string(stage) + "   " + std::to_string(stars);
    }
    ink::LabelBMFont* save = ink::LabelBMFont::create(line, "images/impact_16.fnt");
    save->setAnchorPoint({0, 0});
    save->setPosition(12, 12);
    save->setColor(kSaveColour);
    info->addChild(save);
    if (record) {
        ink::Sprite* star = imageSprite("images/stageSelect/iconStar.png");
        star->setScale(0.45f);
        star->setAnchorPoint({0, 0.5f});
        star->setPosition(save->getBoundingBox().getMaxX() + 3, save->getBoundingBox().getMidY());
        info->addChild(star);
    }
}

// Shared by the BACK button and the Back key. The choice is not stored, so browsing to another
// hero and leaving keeps the last one played.
void SelectCharacterScene::backToTitle() {
    playClick();
    Director::shared().replaceScene(MainMenu::scene());
}

void SelectCharacterScene::choose() { DataManager::sharedManager()->setLastCharacter(selectedHero); }

void SelectCharacterScene::btnClicked(ink::Ref* sender) {
    const auto* item = dynamic_cast<ink::Node*>(sender);
    if (!item) return;
    DataManager* data = DataManager::sharedManager();
    const bool hasData = data->saveDataExists(selectedHero);
    // Load on an empty slot ends here, before the sound. Past this point, a sender without the
    // Load tag is taken as New; BACK has a callback of its own and does not come through here.
    if (item->getTag() == kLoadTag && !hasData) return;
    ink::AudioEngine::shared().playEffect("sound/impact.wav");
    if (item->getTag() == kLoadTag) {
        choose();
        // The slot is made the active data before the stage select scene is created.
        data->prepareCharacterData(selectedHero);
        Director::shared().replaceScene(StageSelect::scene());
    } else if (hasData) {
        showWarning();
    } else {
        startNewGame();
    }
}

void SelectCharacterScene::showWarning() {
    enableMenu(false);
    const ink::Size win = Director::shared().getWinSize();
    ink::Sprite* panel = imageSprite("images/noticePanel.png");
    panel->setPosition(win.width / 2, win.height / 2);
    // Dismissing the popup counts as NO.
    panel->setPopup({[this] { hideWarning(); }});
    addChild(panel, 20, kWarningTag);
    const ink::Size size = panel->getContentSize();

    ink::LabelBMFont* text = ink::LabelBMFont::create("Saved data will be deleted.\nAre you sure?",
                                                      "images/impact_18.fnt", ink::TextAlignment::Center);
    // Children of the panel are placed in its own coordinates, hence its content size and not the
    // window's.
    text->setPosition(size.width / 2, size.height / 2);
    panel->addChild(text);

    auto* yes = ink::MenuItemLabel::create(ink::LabelBMFont::create("YES", "images/impact_30.fnt"),
                                           [this](ink::Ref*) { startNewGame(); });
    auto* no = ink::MenuItemLabel::create(ink::LabelBMFont::create("NO", "images/impact_30.fnt"),
                                          [this](ink::Ref*) { hideWarning(); });
    ink::Menu* answers = ink::Menu::create({yes, no});
    // A key pressed by reflex keeps the saved game.
    answers->setDefaultFocus(no);
    answers->alignItemsHorizontally(45);
    answers->setPosition(size.width / 2, size.height / 2 - 50);
    panel->addChild(answers);
}

void SelectCharacterScene::hideWarning() {
    playClick();
    removeChildByTag(kWarningTag);
    enableMenu(true);
}

// Reached from YES in the warning and directly from New on an empty slot; hideWarning serves both,
// giving the click and switching the menu on. Nothing is deleted yet: the slot is cleared in
// difficultyClicked, so closing the difficulty frame still keeps the saved game.
void SelectCharacterScene::startNewGame() {
    hideWarning();
    scheduleOnce([this](float) { selectDifficulty(); }, kDifficultyDelay, "selectDifficulty");
}

void SelectCharacterScene::selectDifficulty() {
    // A second New in the moment before the frame opens must not open two.
    if (getChildByTag(kDifficultyFrameTag)) return;
    enableMenu(false);
    const ink::Size win = Director::shared().getWinSize();
    ink::Sprite* frame = imageSprite("images/selectCharacter/difficultyFrame.png");
    frame->setPosition(win.width / 2, win.height / 2);
    frame->setPopup({[this] { closeDifficultyFrame(); }});
    addChild(frame, 20, kDifficultyFrameTag);
    const ink::Size size = frame->getContentSize();

    const auto clicked = [this](ink::Ref* sender) { difficultyClicked(sender); };
    std::vector<ink::MenuItem*> items;
    for (const Difficulty& difficulty : kDifficulties) {
        ink::MenuItemImage* item = imageItem(difficulty.image, "", clicked);
        if (!item) continue;
        item->setTag(difficulty.tag);
        items.push_back(item);
    }
    ink::Menu* menu = ink::Menu::create(items);
    menu->setPosition(0, 0);
    ink::Node* easy = menu->getChildByTag(kEasyTag);
    ink::Node* medium = menu->getChildByTag(kMediumTag);
    menu->setDefaultFocus(dynamic_cast<ink::MenuItem*>(medium));
    ink::Node* hard = menu->getChildByTag(kHardTag);
    // Medium is the anchor of the column, with easy above and hard below at a gap of 20. If its
    // box runs from y 110 to 150, easy's bottom edge is at 170 and hard's top edge at 90. Without
    // medium the other two are not positioned.
    if (medium) {
        medium->setPosition(size.width / 2, size.height / 2 - 20);
        const ink::Rect box = medium->getBoundingBox();
        if (easy) {
            easy->setAnchorPoint({0.5f, 0});
            easy->setPosition(box.getMidX(), box.getMaxY() + 20);
        }
        if (hard) {
            hard->setAnchorPoint({0.5f, 1});
            hard->setPosition(box.getMidX(), box.getMinY() - 20);
        }
    }
    if (ink::MenuItemImage* close = imageItem("images/selectCharacter/btnExitOnDifficultyFrm.png", "", clicked)) {
        close->setTag(kCloseTag);
        close->setAnchorPoint({1, 1});
        close->setPosition(size.width - 5, size.height - 5);
        menu->addChild(close);
    }
    frame->addChild(menu);
}

void SelectCharacterScene::difficultyClicked(ink::Ref* sender) {
    const auto* item = dynamic_cast<ink::Node*>(sender);
    if (!item || item->getTag() == kCloseTag) {
        closeDifficultyFrame();
        return;
    }
    enableMenu(true);
    playClick();
    for (const Difficulty& difficulty : kDifficulties) {
        if (difficulty.tag != item->getTag()) continue;
        DataManager* data = DataManager::sharedManager();
        // The order matters: the hero is remembered, the old slot is cleared, and the cleared slot
        // is then prepared as the active data. The multiplier goes in last because it is written
        // into activeData, which has to belong to this hero by then.
        choose();
        data->resetData(selectedHero);
        data->prepareCharacterData(selectedHero);
        // Stored with the slot when the first hero is built from it.
        data->activeData->difficultyMultiplier = difficulty.multiplier;
        Director::shared().replaceScene(OpeningScene::scene());
        return;
    }
}

// Leaves the slot and the remembered hero as they were, so the player is back where New was
// pressed.
void SelectCharacterScene::closeDifficultyFrame() {
    enableMenu(true);
    playClick();
    removeChildByTag(kDifficultyFrameTag);
}

// The warning and the difficulty frame are popups and answer Back themselves.
void SelectCharacterScene::keyBackClicked() { backToTitle(); }

// BACK is in the same menu as New and Load, so it goes dead with them. A node that is not there is
// skipped.
void SelectCharacterScene::enableMenu(bool enabled) {
    if (auto* menu = dynamic_cast<ink::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(enabled);
    if (auto* carousel = dynamic_cast<ink::Layer*>(getChildByTag(kScrollLayerTag))) carousel->setTouchEnabled(enabled);
}
