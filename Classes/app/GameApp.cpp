#include "app/GameApp.h"

#include <cmath>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "screens/MainMenu.h"
#include "screens/SelectCharacterScene.h"
#include "screens/SkillUpgrade.h"
#include "screens/TextEntryPanel.h"
#include "stage/GameScene.h"

using namespace ink;

namespace {

constexpr const char* kPreloadedEffects[] = {
    "sound/punch0.wav",  "sound/punch1.wav",  "sound/scream.wav",      "sound/whoosh.wav",
    "sound/coin.wav",    "sound/impact.wav",  "sound/whoosh2.wav",     "sound/click.wav",
    "sound/click2.wav",  "sound/grunt.mp3",   "sound/grunt2.mp3",      "sound/explosion2.mp3",
    "sound/charge.wav",  "sound/beep.mp3",    "sound/bomb.wav",        "sound/dynamite.mp3",
    "sound/rocketLaunch.mp3",
};
constexpr const char* kMenuMusic = "sound/main.mp3";
// The large pictures of the menus behind the title (and the loading picture the stage select
// leads to): decoded on worker threads from launch, after the title's own, they are on the
// device before a menu first shows.
const std::vector<std::string> kMenuImages = {
    "images/loadingBg.jpg",
    "images/stageSelect/bg.png",
    "images/option/bg.png",
    "images/selectCharacter/bgSelectCharacter.png",
    "images/selectCharacter/characters.png",
    "images/upgrade/upgradeConfirmBg.png",
    "images/upgrade/bg.jpg",
    "images/upgrade/previewBg.jpg",
};
constexpr const char* kEnemySheets[] = {
    "images/enemiesTypeA.plist", "images/enemiesTypeB.plist", "images/enemiesTypeC.plist",
};

// The running scene's children in order, up to the first empty slot.
template <class F>
void forEachRunningSceneChild(F&& visit) {
    // Both pausing and returning to the foreground look for a stage this way; with no running
    // scene they do nothing.
    Scene* scene = Director::shared().getRunningScene();
    if (!scene) return;
    for (Node* child : scene->getChildren()) {
        if (!child) break;
        visit(child);
    }
}

// A stage on the running scene freezes behind its pause menu.
void pauseRunningStage() {
    // Losing focus and entering the background both come through here, so showPauseMenu can be
    // called twice before the player resumes.
    forEachRunningSceneChild([](Node* child) {
        if (auto* stage = dynamic_cast<GameScene*>(child)) stage->showPauseMenu();
    });
}

}  // namespace

GameApp::GameApp() {
    setInputFilter(&recorder_);
    StageWatcher::watch(&recorder_);
}

GameApp::~GameApp() {
    recorder_.finish();
    StageWatcher::unwatch(&recorder_);
}

void GameApp::startInputAfresh() {
    releaseInputs();
    menus_.reset();
    Director::shared().getTouchDispatcher().cancelAll();
}

float GameApp::designWidthForFrame(const Size& frameSize) {
    // Picks whichever of the two ratios is nearer. 960 by 640 is 1.5 and gives 480; 1280 by 800 is
    // 1.6, 0.1 from one and 0.175 from the other, and also gives 480; 1136 by 640 gives 568, as
    // does anything wider.
    const float ratio = frameSize.width / frameSize.height;
    return std::fabs(1.775f - ratio) > std::fabs(1.5f - ratio) ? 480.0f : 568.0f;
}

bool GameApp::applicationDidFinishLaunching() {
    Director& director = Director::shared();
    director.setDesignResolutionSize(designWidthForFrame(director.getFrameSize()), 320);
    director.setAnimationInterval(1.0f / 60.0f);
    // Straight into a stage, the loading scene prepares what it needs instead. The title's
    // pictures go first, decoding while the rest of the launch runs.
    if (!firstScene_) {
        TextureCache::shared().prepareImages(MainMenu::firstPictures());
        TextureCache::shared().prepareImages(kMenuImages);
    }

    processLaunchCount();
    ControlBindings::shared().load();
    preloadResources();

    director.runWithScene(firstScene_ ? firstScene_() : MainMenu::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    pauseRunningStage();
    Director::shared().stopAnimation();
    AudioEngine::shared().pauseBackgroundMusic();
    AudioEngine::shared().stopAllEffects();
}

void GameApp::applicationWillEnterForeground() {
    ink::debug("111");
    Director::shared().startAnimation();
    AudioEngine::shared().resumeBackgroundMusic();
    AudioEngine::shared().resumeAllEffects();
    ink::debug("222");
    forEachRunningSceneChild([](Node* child) {
        ink::debug("333");
        // A stage never resumes by itself: it stays behind its pause menu until "RESUME".
        if (dynamic_cast<GameScene*>(child)) Director::shared().pause();
        // Back from the store page the skill upgrade sent the player to: the rating reward.
        if (auto* skills = dynamic_cast<SkillUpgrade*>(child)) skills->checkReviewCompleted();
    });
    ink::debug("444");
    processLaunchCount();
}

void GameApp::applicationFocusChanged(bool focused) {
    ink::debug("Focus changed : %s", focused ? "On focus" : "out focus");
    if (focused) return;
    pauseRunningStage();
    // Keys released while the window is away never arrive: lift what they held.
    releaseInputs();
}

// A field being typed into takes the keyboard; a screen waiting for a new binding takes the
// input first (see ControlBindings).
void GameApp::applicationKey(int key, bool down) {
    if (TextEntryPanel* field = TextEntryPanel::editing()) {
        if (down) field->keyPressed(key);
        return;
    }
    if (ControlBindings::shared().offerInput(false, key, down)) return;
    if (controls_.keyChanged(key, down)) return;
    if (down && ControlBindings::shared().actionFor(ControlGroup::SecondPlayer, false, key) && secondPlayerJoins()) return;
    menus_.keyChanged(key, down);
}

void GameApp::applicationText(const std::string& text) {
    if (TextEntryPanel* field = TextEntryPanel::editing()) field->typed(text);
}

bool GameApp::secondPlayerJoins() {
    if (GameScene* stage = DesktopControls::runningStage()) return DesktopControls::stageTakesInput() && stage->dropInPartner();
    SelectCharacterScene* select = nullptr;
    forEachRunningSceneChild([&](Node* child) {
        if (!select) select = dynamic_cast<SelectCharacterScene*>(child);
    });
    if (!select) return false;
    select->secondPlayerJoins();
    return true;
}

void GameApp::applicationPadButton(int pad, int button, bool down) { pads_.buttonChanged(pad, button, down, padInput(pad)); }

void GameApp::applicationPadAxis(int pad, int axis, int value) { pads_.axisMoved(pad, axis, value, padInput(pad)); }

PadPlayers::Changed GameApp::padInput(int pad) {
    return [this, pad](int player, int input, bool down) {
        // A screen waiting for a new binding takes the input first (see ControlBindings).
        if (ControlBindings::shared().offerInput(true, input, down)) return;
        if (controls_.padButtonChanged(input, down, player)) return;
        if (down && player == 0 && input == control_pad::Start && pad != 0 && secondPlayerJoinsWithPad(pad)) return;
        menus_.padButtonChanged(input, down);
    };
}

bool GameApp::secondPlayerJoinsWithPad(int pad) {
    if (DataManager::sharedManager()->hasPartner() || !secondPlayerJoins()) return false;
    pads_.givePartner(pad, padInput(pad));
    return true;
}

void GameApp::applicationPointerUsed() { menus_.pointerUsed(); }

void GameApp::applicationBackKey() { menus_.backPressed(); }

void GameApp::applicationPadRemoved(int pad) {
    if (!pads_.removed(pad, padInput(pad))) return;
    // The second player's pad unplugged: their hero steps out, the stage goes on.
    if (GameScene* stage = DesktopControls::runningStage()) stage->partnerLeaves();
    else DataManager::sharedManager()->setPartnerJoined(false);
}

void GameApp::releaseInputs() {
    controls_.releaseAll();
    // A stick still pushed counts again from its next move.
    pads_.reset();
}

void GameApp::processLaunchCount() {
    DataManager* data = DataManager::sharedManager();
    data->setLaunchCount(ink::saturatingAdd(data->getLaunchCount(), 1));
}

void GameApp::preloadResources() {
    AudioEngine& audio = AudioEngine::shared();
    for (const char* effect : kPreloadedEffects) audio.preloadEffect(effect);
    audio.preloadBackgroundMusic(kMenuMusic);
    for (const char* sheet : kEnemySheets) SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
}
