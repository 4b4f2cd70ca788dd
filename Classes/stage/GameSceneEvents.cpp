// The stage's moments that are not ordinary fighting: the special attacks with their shake and
// crack, the boss's entrance, the go sign, the guides and the loading panel. The script calls
// most of these by name; the frame step calls deadlyAttack.

#include <cmath>
#include <string>

#include "ai/MrK.h"
#include "base/SoundManager.h"
#include "combat/Ryan.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/MenuItemSprite.h"
#include "stage/GameScene.h"
#include "stage/ImageSprite.h"

using ink::Sprite;
using ink::Vec2;

namespace {

constexpr const char* kMoveCameraToBossKey = "moveCameraToBoss";
constexpr const char* kMoveCameraToHeroKey = "moveCameraToHero";
constexpr const char* kBossSpeechKey = "bossSpeech1";
constexpr const char* kBeepKey = "playBeep";
constexpr const char* kCloseMenuKey = "makeCloseMenu";
constexpr const char* kShowGuide1Key = "showGuide1";
constexpr const char* kExplosionSound = "sound/explosion2.mp3";
constexpr float kCameraInterval = 1.0f / 60;
constexpr int kPillarFrames = 11;
constexpr float kPillarFrameTime = 0.04f;
constexpr float kShakeDistance = 24;
constexpr float kShakeMoveTime = 0.04f;
constexpr float kSpeechTime = 1.0f;
constexpr float kSpeechDelay = 0.5f;
// Speech bubbles show over everything on the street.
constexpr int kSpeechZOrder = 20;
constexpr float kBeepInterval = 0.8f;
constexpr int kLastGuide = 3;
constexpr const char* kGuideButtonImage = "images/guide/largeBtn.png";

// Meant as the last action of a sequence. It takes the node it ran on out of its parent, so nobody
// has to remember a finished effect.
ink::CallFuncN* removeWhenDone() {
    return ink::CallFuncN::create([](ink::Node* node) { node->removeFromParent(); });
}

float centreX(const ink::Node& node) { return node.getBoundingBox().getMidX(); }

}  // namespace

// --- the special attack ---

void GameScene::deadlyAttack(Stickman& by) {
    if (dynamic_cast<Ryan*>(&by)) deadlyAttack0(by);
    else deadlyAttack1(by);
}

std::vector<Character*> GameScene::strikeEnemies(Stickman& by, const ink::Point& knockBack, bool awayFromHero) {
    const float heroX = centreX(by);
    const float damage = static_cast<float>(by.getSpecial());
    std::vector<Character*> struck;
    // By index: a struck enemy may drop things into the stage's lists.
    for (std::size_t i = 0; i < enemies.size() && enemies[i]; ++i) {
        auto* enemy = dynamic_cast<Character*>(enemies[i].get());
        if (!enemy || std::fabs(centreX(*enemy) - heroX) > kDeadlyAttackReach) continue;
        if (enemy->getHP() > 0) enemy->backToDefaultState();
        // Nothing guards against the special attack.
        const bool couldBlock = enemy->hasBlockingAbility();
        enemy->setHasBlockingAbility(false);
        // The striker earns the kill and is fought from now on.
        if (auto* brain = partner ? dynamic_cast<StageEnemy*>(enemy) : nullptr) brain->turnOn(&by);
        enemy->hit(damage, knockBack, awayFromHero && centreX(*enemy) > heroX);
        enemy->setHasBlockingAbility(couldBlock);
        struck.push_back(enemy);
    }
    return struck;
}

// Shows a sprite for the length of one action and then removes it. The foreground batch is
// preferred; a stage without one gets the sprite on the scene itself.
void GameScene::addForegroundEffect(Sprite* sprite, ink::FiniteTimeAction* action) {
    ink::Node* batch = levelManager->getBatchNodeWithKey("fgObject");
    if (!batch) batch = this;
    batch->addChild(sprite);
    sprite->runAction(ink::Sequence::create(action, removeWhenDone()));
}

void GameScene::deadlyAttack0(Stickman& by) {
    ink::SpriteFrameCache& cache = ink::SpriteFrameCache::shared();
    std::vector<ink::SpriteFrame*> frames;
    for (int i = 0; i < kPillarFrames; ++i)
        if (ink::SpriteFrame* frame = cache.spriteFrameByName("lightningPillar" + std::to_string(i) + ".png"))
            frames.push_back(frame);
    ink::Animation* pillarAnimation = ink::Animation::create(frames, kPillarFrameTime);

    const std::vector<Character*> struck = strikeEnemies(by, {0, 2}, false);
    for (Character* enemy : struck) {
        if (frames.empty()) break;
        Sprite* pillar = Sprite::createWithSpriteFrame(frames.front());
        pillar->setAnchorPoint({0.5f, 0});
        pillar->setPosition(centreX(*enemy), enemy->getPositionY());
        pillar->setScaleY(2);
        addForegroundEffect(pillar, ink::Animate::create(pillarAnimation));
    }
    SoundManager::sharedInstance().add(kExplosionSound);
    if (!struck.empty()) showShakeEffect();
}

void GameScene::deadlyAttack1(Stickman& by) {
    if (!explosionAnimate->getAnimation()->getFrames().empty()) {
        Sprite* explosion = Sprite::createWithSpriteFrame(explosionAnimate->getAnimation()->getFrames().front().get());
        explosion->setScale(1.5f);
        explosion->setAnchorPoint({0.5f, 0});
        explosion->setPosition(centreX(by), by.getObjPosition().y);
        // A copy: one action runs on one sprite, and explosions may overlap.
        addForegroundEffect(explosion, explosionAnimate->clone());
    }
    strikeEnemies(by, {60, 2}, true);
    SoundManager::sharedInstance().add(kExplosionSound);
    showShakeEffect();
}

// The street's picture ends at the window's top and bottom edges: for the jolt the stage swells
// about the window's centre just enough that it still covers the window at either end of the
// jolt's travel, so no black ever shows past the road or above the sky.
void GameScene::showShakeEffect() {
    const float d = ink::randomU32() % 2 ? kShakeDistance : -kShakeDistance;
    stopAllActions();
    setAnchorPoint({(winSize.width / 2 - getPositionX()) / winSize.width, 0.5f});
    const float swell = 1 + 2 * kShakeDistance / winSize.height;
    runAction(ink::Sequence::create(
        ink::CallFunc::create([this, swell] { setScale(swell); }), ink::MoveBy::create(kShakeMoveTime, {0, d}),
        ink::MoveBy::create(kShakeMoveTime, {0, -d}), ink::MoveBy::create(kShakeMoveTime, {0, -d}),
        ink::MoveBy::create(kShakeMoveTime, {0, d}), ink::CallFunc::create([this] { setScale(1); })));

    Sprite* crack = imageSprite(kCrackImage);
    const auto x = static_cast<float>(ink::randomU32() % 480);
    const auto y = static_cast<float>(ink::randomU32() % 20 + 280);
    crack->setPosition(x, y);
    crack->setScale(1.6f);
    hudLayer->addChild(crack, 10);
    crack->runAction(ink::Sequence::create(ink::FadeOut::create(1), removeWhenDone()));
}

// --- the boss's entrance ---

MrK* GameScene::getBoss() const {
    // Searched afresh on each call, because the boss may leave the list between two steps of the
    // entrance. Callers must be ready for null.
    for (const auto& object : objects)
        if (auto* boss = dynamic_cast<MrK*>(object.get())) return boss;
    return nullptr;
}

// Starts a chain that runs on timers and actions while the frame step is stopped: camera to the
// boss, two speeches, camera back. moveCameraToHero ends it by showing the HUD and restarting the
// step, so every branch has to lead there.
void GameScene::bossIntro() {
    hudLayer->setVisible(false);
    stopStep();
    schedule([this](float) { moveCameraToBoss(); }, kCameraInterval, kMoveCameraToBossKey);
}

void GameScene::moveCameraToBoss() {
    MrK* boss = getBoss();
    if (!boss) {
        // Waiting for a boss that is not there would freeze the stage for good.
        ink::log("Stage %d: the boss introduction found no boss", level);
        unschedule(kMoveCameraToBossKey);
        endBossSpeech();
        return;
    }
    for (Stickman* fighter : fightingHeroes()) fighter->backToDefaultState();
    boss->bossPosture();
    if (!moveCameraToCharacter(boss)) return;
    unschedule(kMoveCameraToBossKey);
    scheduleOnce([this](float) { bossSpeech1(); }, kSpeechDelay, kBossSpeechKey);
}

// Shows one bubble for kSpeechTime and then calls `next`. With no boss it calls `next` at once, so
// the chain still reaches endBossSpeech and the stage resumes.
void GameScene::showBossSpeech(const char* image, void (GameScene::*next)()) {
    MrK* boss = getBoss();
    if (!boss) {
        (this->*next)();
        return;
    }
    Sprite* speech = imageSprite(image);
    // The bubble's bottom right corner sits at the boss's left edge, 10 above its top.
    speech->setAnchorPoint({1, 0});
    const ink::Rect box = boss->getBoundingBox();
    speech->setPosition(box.getMinX(), box.getMaxY() + 10);
    addChild(speech, kSpeechZOrder);
    // The bubble's removal ends its actions, so the next step is called first.
    speech->runAction(ink::Sequence::create(ink::DelayTime::create(kSpeechTime),
                                            ink::CallFunc::create([this, next] { (this->*next)(); }),
                                            removeWhenDone()));
}

void GameScene::bossSpeech1() {
    unschedule(kBossSpeechKey);
    showBossSpeech("images/bossSpeech1.png", &GameScene::bossSpeech2);
}

void GameScene::bossSpeech2() { showBossSpeech("images/bossSpeech2.png", &GameScene::endBossSpeech); }

void GameScene::endBossSpeech() {
    // Also reached straight from moveCameraToBoss when there is no boss, since this is the way
    // back to a running stage.
    schedule([this](float) { moveCameraToHero(); }, kCameraInterval, kMoveCameraToHeroKey);
}

void GameScene::moveCameraToHero() {
    const Fighters fighting = fightingHeroes();
    for (Stickman* fighter : fighting) fighter->backToDefaultState();
    if (!fighting.empty() && !moveCameraToCharacter(fighting.front())) return;
    hudLayer->setVisible(true);
    unschedule(kMoveCameraToHeroKey);
    if (MrK* boss = getBoss()) boss->backToDefaultState();
    scheduleStep();
}

// --- the go sign ---

void GameScene::gogogo() {
    ink::Node* sign = hudLayer->getChildByTag(kGoSignTag);
    // Ends an earlier blink first, so repeated calls do not pile up endless actions on the sign.
    sign->stopAllActions();
    sign->setVisible(true);
    sign->runAction(ink::RepeatForever::create(ink::Blink::create(2, 5)));
    schedule([this](float) { playBeep(); }, kBeepInterval, kBeepKey);
}

void GameScene::hideGoSign() {
    ink::Node* sign = hudLayer->getChildByTag(kGoSignTag);
    sign->stopAllActions();
    // Set after the blink has stopped, because a blink can be cut off in either its shown or its
    // hidden half.
    sign->setVisible(false);
    unschedule(kBeepKey);
}

void GameScene::playBeep() { ink::AudioEngine::shared().playEffect("sound/beep.mp3"); }

// --- the guides ---

void GameScene::addGuideMenu(const Vec2& anchor, const Vec2& position) {
    auto* button = ink::MenuItemImage::create(kGuideButtonImage, kGuideButtonImage,
                                              [this](ink::Ref* sender) { showNextGuide(sender); });
    button->setAnchorPoint(anchor);
    button->setPosition(position);
    button->setOpacity(0);
    ink::Menu* menu = ink::Menu::create({button});
    menu->setPosition(0, 0);
    menu->setPopup(guideRole());
    hudLayer->addChild(menu, kGuideMenuZOrder, kGuideMenuTag);
}

// A guide card takes every tap and key while it shows (the stage under it is frozen); it does
// not dim the controls it points at. Back pauses over it, as it does over the fight.
ink::Node::PopupRole GameScene::guideRole() {
    return {[this] {
                if (!ink::Director::shared().isPaused()) showPauseMenu();
            },
            false};
}

// The hero drops onto the street as the stage starts: the first guide waits until he stands
// on it, so he never hangs frozen in the air behind the life bar while it is read.
void GameScene::showGuide1() {
    if (hero->getCurrentSpeed().y != 0 || hero->getStatus() == STATUS_JUMPING) {
        if (!isScheduled(kShowGuide1Key)) schedule([this](float) { showGuide1(); }, 0, kShowGuide1Key);
        return;
    }
    unschedule(kShowGuide1Key);
    stopStep();
    makeNewGuide();
    addGuideMenu({0, 0}, {0, 0});
}

bool GameScene::makeNewGuide() {
    hudLayer->removeChildByTag(kGuideTag);
    if (++guideIndex > kLastGuide) return false;
    Sprite* guide = imageSprite("images/guide/guide" + std::to_string(guideIndex) + ".png");
    if (guideIndex == 1) {
        guide->setAnchorPoint({0, 0});
        guide->setPosition(0, 0);
    } else if (guideIndex == 2) {
        guide->setAnchorPoint({1, 0});
        guide->setPosition(winSize.width, 0);
    } else {
        guide->setPosition(winSize.width / 2, winSize.height / 2);
    }
    guide->setPopup(guideRole());
    hudLayer->addChild(guide, 0, kGuideTag);
    return true;
}

// One tap, one guide. When none is left, the button goes too and the stage runs again.
void GameScene::showNextGuide(ink::Ref*) {
    if (makeNewGuide()) return;
    hudLayer->removeChildByTag(kGuideMenuTag);
    scheduleStep();
}

void GameScene::showGuide2() {
    stopStep();
    Sprite* guide = imageSprite("images/guide/holdObjectGuide.png");
    guide->setPosition(winSize.width / 2, winSize.height / 2);
    guide->setPopup(guideRole());
    hudLayer->addChild(guide, 0, kGuideTag);
    // The lifting guide stays up for half a second before a tap can close it.
    scheduleOnce([this](float) { makeCloseMenu(); }, 0.5f, kCloseMenuKey);
}

void GameScene::makeCloseMenu() {
    addGuideMenu({0.5f, 0.5f}, {winSize.width / 2, winSize.height / 2});
    unschedule(kCloseMenuKey);
}

// --- the loading panel ---

void GameScene::showLoadingPanel() {
    hideLoadingPanel();  // a second call must not leave the first panel behind for good
    loadingPanel = imageSprite("images/stageSelect/loadingPanel.png");
    loadingPanel->setPosition(winSize.width / 2, winSize.height / 2);
    // Nothing under it may be tapped while it stands there.
    loadingPanel->setPopup({{}, false});
    hudLayer->addChild(loadingPanel, 1);
}

void GameScene::hideLoadingPanel() {
    // With no panel up this does nothing, which lets showLoadingPanel call it unconditionally.
    if (!loadingPanel) return;
    loadingPanel->removeFromParent();
    loadingPanel = nullptr;
}
