/*
 * Builds the title from layered pictures, a looping fire and a menu of sliding buttons, and opens
 * two popups over it. Clicks on play and options go through btnClicked(), which tells them apart
 * by tag; the social and leaderboard buttons call the host directly. Opening a popup disables the
 * main menu and closing it enables the menu again, so the two calls must stay paired. While the
 * options are open, musicVolume and sfxVolume hold working copies of the stored volumes: the
 * sliders change the copies, and hideOptionMenu() writes them back.
 */
#include "screens/MainMenu.h"

#include <cstdio>
#include <vector>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"
#include "base/HostBridge.h"
#include "stage/ImageSprite.h"
#include "screens/ControlsPage.h"
#include "screens/LeaderboardRow.h"
#include "screens/RecordSwitch.h"
#include "screens/SelectCharacterScene.h"

using namespace ink;

namespace {

constexpr const char* kTitleMusic = "sound/main.mp3";
constexpr const char* kClickSound = "sound/click2.wav";
constexpr const char* kStartSound = "sound/impact.wav";
constexpr int kBackgroundZ = -10;
constexpr int kForegroundZ = 10;
constexpr int kMenuZ = 15;
constexpr int kOverlayZ = 20;
constexpr float kSlideEase = 0.4f;
constexpr float kMargin = 20;
// From one switch row's top to the next's.
constexpr float kOptionRowSpacing = 28;
constexpr const char* kBackgroundPicture = "images/main/bg.jpg";
constexpr const char* kForegroundPicture = "images/main/fg.png";
constexpr const char* kFireFrames = "images/main/fireFlame.plist";
constexpr float kFireFrameDelay = 1.0f / 30;
// Where in its frames (120 x 160 points, as the generator draws them) the flames are born.
constexpr Vec2 kFireAnchor{0.5f, 30.0f / 160};

FiniteTimeAction* slideTo(float seconds, Vec2 target) { return EaseIn::create(MoveTo::create(seconds, target), kSlideEase); }

// The same file is given for both of the item's pictures.
MenuItemImage* imageButton(const char* file, MenuItem::Callback callback) {
    return MenuItemImage::create(file, file, std::move(callback));
}

void playClick() { AudioEngine::shared().playEffect(kClickSound); }

}  // namespace

std::vector<std::string> MainMenu::firstPictures() {
    // The textures of the fire's frames come from its frame list; the two big pictures are then
    // put in front of them.
    std::vector<std::string> pictures = SpriteFrameCache::texturesOfFrames(kFireFrames, {""});
    pictures.insert(pictures.begin(), {kBackgroundPicture, kForegroundPicture});
    return pictures;
}

Scene* MainMenu::scene() {
    Scene* scene = Scene::create();
    if (MainMenu* layer = create()) scene->addChild(layer);
    return scene;
}

MainMenu* MainMenu::create() { return createAutoreleased<MainMenu>(); }

bool MainMenu::init() {
    if (!Layer::init()) return false;
    confirmingExit = false;
    setKeypadEnabled(true);

    const Size win = Director::shared().getWinSize();
    const Vec2 centre{win.width / 2, win.height / 2};
    Sprite* background = imageSprite(kBackgroundPicture);
    background->setPosition(centre);
    addChild(background, kBackgroundZ);
    Sprite* foreground = imageSprite(kForegroundPicture);
    foreground->setPosition(centre);
    addChild(foreground, kForegroundZ);

    addButtons();

    const DataManager* data = DataManager::sharedManager();
    // Set before the music starts, so its first notes already have the menu's level. A stored
    // music volume of 0.5 plays here at 0.5 * 0.6 = 0.3; effects are not scaled.
    adjustMusicVolume(data->musicVolume * kMenuMusicScale, data->sfxVolume);

    // Between the two pictures: the fire rises out of the drum in the foreground.
    addFire(background->getPosition());

    AudioEngine& audio = AudioEngine::shared();
    // Music that is already playing runs on instead of starting over.
    if (!audio.isBackgroundMusicPlaying()) audio.playBackgroundMusic(kTitleMusic, true);
    return true;
}

// The flames are a loop drawn ahead, added to the light behind them as the puffs of a live
// emitter would be: one untinted picture a frame instead of 160 tinted ones.
void MainMenu::addFire(Vec2 origin) {
    SpriteFrameCache& cache = SpriteFrameCache::shared();
    cache.addSpriteFramesWithFile(kFireFrames);
    std::vector<SpriteFrame*> frames;
    // The number of frames is not written down anywhere: names are tried from fire0000.png upwards
    // until one is absent. The numbering therefore must have no gaps, as a missing fire0010.png
    // would end the loop after ten frames.
    for (int i = 0;; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fire%04d.png", i);
        // Asked first, so that the end of the numbering is not looked up as a frame.
        if (!cache.hasSpriteFrame(name)) break;
        frames.push_back(cache.spriteFrameByName(name));
    }
    if (frames.empty()) return;  // the frame cache has said what is missing
    Sprite* fire = Sprite::createWithSpriteFrame(frames.front());
    fire->setBlendFunc(BlendFunc::additive());
    fire->setAnchorPoint(kFireAnchor);
    fire->setPosition(origin);
    addChild(fire);
    // At 30 frames a second, 60 frames would make a loop of 2 seconds.
    fire->runAction(RepeatForever::create(Animate::create(Animation::create(frames, kFireFrameDelay))));
}

void MainMenu::addButtons() {
    const Size win = Director::shared().getWinSize();
    auto clicked = [this](Ref* sender) { btnClicked(sender); };

    MenuItemImage* play = imageButton("images/main/btnPlay.png", clicked);
    MenuItemImage* options = imageButton("images/main/btnOption.png", clicked);
    MenuItemImage* social = imageButton("images/main/fbButton.png", [this](Ref* sender) { openFBPage(sender); });
    MenuItemImage* ranking =
        imageButton("images/main/btnGameCenter.png", [this](Ref* sender) { showLeaderBoard(sender); });
    Menu* menu = Menu::create({play, options, social, ranking});
    menu->setPosition(0, 0);
    // Added before the check for missing buttons: the popups reach it through mainMenu() without a
    // null test, so it has to be in the tree even when a picture is missing.
    addChild(menu, kMenuZ, kMenuTag);
    if (!play || !options || !social || !ranking) return;  // the image cache has said which is missing

    const float playHeight = play->getContentSize().height;
    const float optionsHeight = options->getContentSize().height;
    const float socialWidth = social->getContentSize().width;

    // btnClicked() chooses its action by this tag; a button without a known one does nothing.
    play->setTag(kPlayTag);
    play->setAnchorPoint({1, 0});
    play->setPosition(win.width - kMargin, win.height + playHeight);
    // The x is read back from the position just set, so the button drops straight down. It lands
    // 20 points above the options button, whose bottom rests at 40: with an options picture 50
    // high, that one spans 40 to 90 and play starts at 110.
    play->runAction(slideTo(0.3f, {play->getPositionX(), optionsHeight + 60}));

    options->setTag(kOptionsTag);
    options->setAnchorPoint({1, 0});
    options->setPosition(win.width - kMargin, win.height + playHeight);
    options->runAction(slideTo(0.4f, {options->getPositionX(), 40}));

    social->setAnchorPoint({0, 0});
    social->setPosition(-200, 15);
    social->runAction(Sequence::create(DelayTime::create(0.2f), slideTo(0.4f, {kMargin, 15})));

    ranking->setAnchorPoint({0, 0});
    // Starts at the right edge of the social button's place off the screen, so that button must be
    // positioned first.
    ranking->setPosition(social->getBoundingBox().getMaxX(), 15);
    // The social button comes to rest between 20 and socialWidth + 20, which leaves 30 points
    // between the two.
    ranking->runAction(slideTo(0.4f, {socialWidth + 50, 15}));
}

Menu* MainMenu::mainMenu() const { return static_cast<Menu*>(getChildByTag(kMenuTag)); }

void MainMenu::btnClicked(Ref* sender) {
    // The cast needs a sender that is a Node, as the menu items bound to this method are.
    switch (static_cast<Node*>(sender)->getTag()) {
        case kPlayTag:
            AudioEngine::shared().playEffect(kStartSound);
            Director::shared().replaceScene(SelectCharacterScene::scene());
            break;
        case kOptionsTag:
            playClick();
            showOptionMenu();
            break;
        default: break;
    }
}

void MainMenu::openFBPage(Ref*) {
    playClick();
    HostBridge::instance()->showFBPage();
}

void MainMenu::showLeaderBoard(Ref*) {
    playClick();
    HostBridge::instance()->showLeaderBoard();
}

// --- options ---

void MainMenu::adjustMusicVolume(float music, float effects) {
    AudioEngine::shared().setBackgroundMusicVolume(music);
    AudioEngine::shared().setEffectsVolume(effects);
}

void MainMenu::showOptionMenu() {
    // Keeps the title's buttons from answering under the panel; hideOptionMenu() enables them
    // again.
    mainMenu()->setEnabled(false);
    Node* panel = Node::create();
    // The whole screen: nothing of the title shows through, so nothing needs dimming.
    panel->setPopup({[this] { hideOptionMenu(nullptr); }, false});
    addChild(panel, kOverlayZ, kOptionsPanelTag);

    const DataManager* data = DataManager::sharedManager();
    // The copies hold the volumes as stored, without kMenuMusicScale. The scale is applied only on
    // the way to the audio engine, otherwise each visit to the options would lower the stored
    // music volume.
    musicVolume = data->musicVolume;
    sfxVolume = data->sfxVolume;

    const Size win = Director::shared().getWinSize();
    Sprite* background = imageSprite("images/option/bg.png");
    background->setPosition(win.width / 2, win.height / 2);
    panel->addChild(background);

    Sprite* title = imageSprite("images/option/titleOption.png");
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(win.width / 2, win.height - 10);
    panel->addChild(title);

    Sprite* musicCaption = imageSprite("images/option/labelMusicVolume.png");
    musicCaption->setAnchorPoint({0, 1});
    // From here down each row hangs from the bottom of the one above, so moving one moves all that
    // follow. With the title's bottom at 400 and captions 20 high, the music caption spans 360 to
    // 340 and the effects caption 320 to 300, the record switch starts at 288 and the leaderboard
    // row at 260.
    musicCaption->setPosition(kMargin, title->getBoundingBox().getMinY() - 40);
    panel->addChild(musicCaption);

    Sprite* effectsCaption = imageSprite("images/option/labelSFXVolume.png");
    effectsCaption->setAnchorPoint({0, 1});
    effectsCaption->setPosition(kMargin, musicCaption->getBoundingBox().getMinY() - 20);
    panel->addChild(effectsCaption);

    // Each slider's bottom edge stands on its caption's bottom edge.
    addVolumeSlider(panel, kMusicSliderTag, musicVolume, musicCaption->getBoundingBox().getMinY());
    addVolumeSlider(panel, kEffectsSliderTag, sfxVolume, effectsCaption->getBoundingBox().getMinY());
    const float recordTop = effectsCaption->getBoundingBox().getMinY() - 12;
    panel->addChild(RecordSwitch::create(recordTop));
    panel->addChild(LeaderboardRow::create(recordTop - kOptionRowSpacing));

    MenuItemImage* back =
        imageButton("images/option/btnBack.png", [this](Ref* sender) { hideOptionMenu(sender); });
    // The button gets the panel because its page hides that panel while it is open.
    Menu* menu = Menu::create({back, ControlsPage::openButton(panel)});
    menu->setPosition(0, 0);
    // Without its picture the button is missing, but the Back key still closes the panel through
    // the popup's callback.
    if (back) {
        back->setAnchorPoint({1, 0});
        back->setPosition(win.width - kMargin, 30);
    }
    panel->addChild(menu);
}

void MainMenu::addVolumeSlider(Node* panel, int tag, float value, float y) {
    Slider* slider =
        Slider::create("images/option/sliderBg.png", "images/option/sliderBar.png", "images/option/sliderButton.png");
    if (!slider) return;
    slider->setMinimumValue(0);
    slider->setMaximumValue(1);
    slider->setValue(value);
    slider->setAnchorPoint({1, 0});
    slider->setPosition(Director::shared().getWinSize().width - kMargin, y);
    // Attached after the range and value are set, so the setup cannot reach sliderCallback().
    slider->setCallback([this](Ref* sender) { sliderCallback(sender); });
    panel->addChild(slider, 0, tag);
}

void MainMenu::sliderCallback(Ref* sender) {
    auto* slider = dynamic_cast<Slider*>(sender);
    if (!slider) return;
    // Only the moved slider's copy changes, found by tag, and both volumes are then applied
    // together.
    if (slider->getTag() == kMusicSliderTag) musicVolume = slider->getValue();
    if (slider->getTag() == kEffectsSliderTag) sfxVolume = slider->getValue();
    // Heard at once; stored only when the panel closes.
    adjustMusicVolume(musicVolume * kMenuMusicScale, sfxVolume);
}

void MainMenu::hideOptionMenu(Ref*) {
    Node* panel = getChildByTag(kOptionsPanelTag);
    // With no panel open there is nothing to store: a repeated call neither writes the volumes
    // again nor clicks.
    if (!panel) return;
    DataManager* data = DataManager::sharedManager();
    data->setMusicVolume(musicVolume);
    data->setSFXVolume(sfxVolume);
    // The callbacks capture this layer, so they are cleared before the panel goes; a slider that
    // is still held elsewhere can then no longer call back. A slider that could not be created is
    // skipped.
    for (int tag : {kMusicSliderTag, kEffectsSliderTag})
        if (auto* slider = static_cast<Slider*>(panel->getChildByTag(tag))) slider->setCallback({});
    removeChild(panel, true);
    mainMenu()->setEnabled(true);
    playClick();
}

// --- leaving ---

void MainMenu::showExitConfirmation() {
    confirmingExit = true;
    mainMenu()->setEnabled(false);

    const Size win = Director::shared().getWinSize();
    Sprite* panel = imageSprite("images/noticePanel.png");
    panel->setPosition(win.width / 2, win.height / 2);
    // Back on the question does the same as NO.
    panel->setPopup({[this] { cancelExit(); }});
    addChild(panel, kOverlayZ, kExitPanelTag);
    // The question and the answers are children of the panel, so they are placed by its size and
    // not by the window's.
    const Size size = panel->getContentSize();

    LabelBMFont* question =
        LabelBMFont::create("Are you sure you\nwant to quit the game?", "images/impact_18.fnt", TextAlignment::Center);
    question->setPosition(size.width / 2, size.height / 2);
    panel->addChild(question);

    auto answer = [](const char* text, MenuItem::Callback callback) {
        return MenuItemLabel::create(LabelBMFont::create(text, "images/impact_30.fnt"), std::move(callback));
    };
    MenuItem* no = answer("NO", [this](Ref*) { cancelExit(); });
    Menu* answers = Menu::create({answer("YES", [this](Ref*) { exitGame(); }), no});
    // Enter pressed by reflex after Escape stays in the game.
    answers->setDefaultFocus(no);
    answers->alignItemsHorizontally(45);
    answers->setPosition(size.width / 2, size.height / 2 - 50);
    panel->addChild(answers);
    playClick();
}

void MainMenu::cancelExit() {
    playClick();
    removeChildByTag(kExitPanelTag, true);
    // Undoes what showExitConfirmation() set: the flag, and below it the disabled menu.
    confirmingExit = false;
    mainMenu()->setEnabled(true);
}

// The launch code sees the director end after this frame and closes down: the preferences
// are already on disk (every setting is written through), the audio is closed on the way out.
void MainMenu::exitGame() { Director::shared().end(); }

// The options panel, its controls page and the quit question are popups and answer Back
// themselves.
void MainMenu::keyBackClicked() { showExitConfirmation(); }
