#include "stage/LoadingScene.h"

#include "combat/ActionsRepository.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "screens/MainMenu.h"
#include "script/LevelManager.h"
#include "stage/GameScene.h"
#include "stage/ImageSprite.h"

using ink::Director;

namespace {

constexpr const char* kPicture = "images/loadingBg.jpg";

void backToMainMenu(const std::string&) { Director::shared().replaceScene(MainMenu::scene()); }

LoadingScene::LoadFailedHandler& loadFailedHandler() {
    // Created on first use with the main menu as its default, so it can be set before any loading
    // scene exists.
    static LoadingScene::LoadFailedHandler handler = backToMainMenu;
    return handler;
}

}  // namespace

ink::Scene* LoadingScene::scene(int level, int mode) {
    ink::Scene* scene = ink::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (LoadingScene* layer = create(level, mode)) scene->addChild(layer);
    return scene;
}

LoadingScene* LoadingScene::create(int level, int mode) { return ink::createAutoreleased<LoadingScene>(level, mode); }

bool LoadingScene::init(int level, int mode) {
    if (!Layer::init()) return false;
    // Movement files are read again for the new stage, against the sheets it loads.
    ActionsRepository::sharedInstance()->reset();
    // A restart comes from the paused stage.
    Director::shared().resume();
    this->level = level;
    this->mode = mode;
    const ink::Size win = Director::shared().getWinSize();
    backgroundSprite = imageSprite(kPicture);
    backgroundSprite->setPosition(win.width / 2, win.height / 2);
    // The picture is a photograph with no see-through pixel: copied, not blended, and faded by
    // black laid over it, the same pixels at half the cost of blending the picture itself.
    backgroundSprite->setBlendFunc(ink::BlendFunc::opaque());
    addChild(backgroundSprite);
    darkening = ink::LayerColor::create({0, 0, 0, 0});
    addChild(darkening);
    scheduleOnce([this](float) { loadLevel(); }, kLoadDelay, "loadLevel");
    return true;
}

void LoadingScene::onEnter() {
    Layer::onEnter();
    // Not on the frame that brings the picture in and takes the screen before away: the
    // stage file is read for its pictures a frame or two later.
    scheduleOnce([this](float) { prepareStagePictures(); }, kPrepareDelay, "preparePictures");
}

void LoadingScene::prepareStagePictures() {
    // Decoded on worker threads while the picture shows and uploaded while it fades, the
    // stage's sheets are on the device before its first frame, which would otherwise stall on
    // them.
    const std::string stageFile = ink::FileUtils::shared().fullPathForFilename(GameScene::stageFileName(level, mode));
    if (!stageFile.empty()) stagePictures = LevelManager::firstPictures(stageFile);
    ink::TextureCache::shared().prepareImages(stagePictures);
    // The screen before is gone: of its pictures, those the stage does not show let go of their
    // pixels, so a whole campaign played in one sitting holds one stage's pictures, not forty
    // stages'.
    std::vector<std::string> kept = stagePictures;
    kept.push_back(kPicture);
    ink::TextureCache::shared().releasePicturesOtherThan(kept);
}

void LoadingScene::setLoadFailedHandler(LoadFailedHandler handler) {
    loadFailedHandler() = handler ? std::move(handler) : backToMainMenu;
}

void LoadingScene::loadLevel() {
    unschedule("loadLevel");
    if (stageScene) return;
    std::string problem;
    stageScene = GameScene::sceneWithLevel(level, mode, &problem);
    if (!stageScene) {
        loadFailed(problem);
        return;
    }
    darkening->runAction(
        ink::Sequence::create(ink::FadeIn::create(kFadeTime), ink::CallFunc::create([this] { replaceScene(); })));
    // The flame of the fire power-up reads its particle file and texture now, not mid-fight.
    ink::ParticleSystem::create("images/fireExplosion.plist");
}

void LoadingScene::loadFailed(const std::string& problem) {
    const std::string why =
        problem.empty() ? GameScene::stageFileName(level, mode) + " is missing or broken (the log says why)" : problem;
    const std::string message = std::string(mode == GameScene::MODE_CLASSIC ? "stage " : "survival map ") +
                                std::to_string(level) + " cannot be played: " + why;
    ink::log("%s", message.c_str());
    loadFailedHandler()(message);
}

void LoadingScene::replaceScene() {
    // The stage starts on the same frame however fast the machine decodes: a replay plays
    // the same. Only a machine slower than the picture's showing and fading waits, on this
    // frame.
    ink::TextureCache::shared().finishPreparing();
    ink::AudioEngine::shared().stopBackgroundMusic();
    Director::shared().replaceScene(stageScene);
}
