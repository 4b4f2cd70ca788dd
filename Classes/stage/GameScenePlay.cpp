// The stage in play: building it, its frame step, the camera and the HUD read-outs. The stage
// events and the pause and end panels are the same class's, in GameSceneEvents.cpp and
// GameSceneEnd.cpp; this file calls into them, they never call back into it.

#include "stage/GameScene.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "base/SoundManager.h"
#include "combat/Hittable.h"
#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/math/Saturating.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "combat/PowerUp.h"
#include "items/Coin.h"
#include "stage/ImageSprite.h"
#include "stage/StageWatcher.h"

using ink::Director;
using ink::Node;
using ink::Sprite;
using ink::Vec2;

namespace {

// The stage counts as running only while a callback is scheduled under this key: isStepping,
// stopStep and scheduleStep all go by it, and the guides and the boss's entrance freeze the stage
// by removing it.
constexpr const char* kStepKey = "step";
constexpr float kFloorHeight = 70;
constexpr float kFloorWidth = 50000;
constexpr float kComboIconSpacing = 35;
constexpr float kComboPathX = 65;
constexpr float kNumberShowTime = 1.0f;
// The number's 0.1 s of growth plus kNumberShowTime, so a label and the number beside it vanish
// together.
constexpr float kLabelShowTime = 1.1f;
constexpr int kLevelUpFrames = 5;
const ink::Color3B kHighlight{255, 255, 0};
constexpr int kExplosionFrames = 11;
constexpr float kExplosionFrameTime = 0.07f;

std::string formatNumber(int value) { return std::to_string(value); }

// The image of a combo command on the path, or null for a command that has none.
const char* comboIconImage(short command) {
    switch (command) {
        case COMMAND_PUNCH: return "images/btnPunch.png";
        case COMMAND_KICK:
        case COMMAND_JUMP_KICK: return "images/btnKick.png";
        case COMMAND_ARROW: return "images/btnArrow.png";
        default: return nullptr;
    }
}

// Hides the node instead of removing it, since the same labels are shown again for the next combo.
ink::FiniteTimeAction* delayThenHide(float seconds) {
    return ink::Sequence::create(ink::DelayTime::create(seconds), ink::Hide::create());
}

// "explosion00000.png" to "explosion00010.png"; frames missing from the sheet are left out.
ink::Animation* explosionAnimation() {
    // May end up empty, so whoever takes the first frame, as deadlyAttack1 does, has to check for
    // that.
    std::vector<ink::SpriteFrame*> frames;
    for (int i = 0; i < kExplosionFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "explosion%05d.png", i);
        if (ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(name)) frames.push_back(frame);
    }
    return ink::Animation::create(frames, kExplosionFrameTime);
}

}  // namespace

// --- set-up ---

ink::Scene* GameScene::sceneWithLevel(int level, int mode, std::string* problem) {
    StageWatcher* watcher = StageWatcher::current();
    if (watcher) watcher->stageBuilding(level, mode);
    ink::Scene* scene = ink::Scene::create();
    HUDLayer* hud = HUDLayer::create();
    if (!hud) return nullptr;
    // Must come before createWithLevel: initWithLevel refuses a HUD layer that has no parent yet.
    scene->addChild(hud, kHUDZOrder);
    GameScene* stage = createWithLevel(level, mode, hud, problem);
    if (!stage) return nullptr;
    scene->addChild(stage, 0);
    // Reached only on success: after a failed build the watcher has had stageBuilding but gets no
    // stageBuilt.
    if (watcher) watcher->stageBuilt(*stage);
    return scene;
}

GameScene* GameScene::createWithLevel(int level, int mode, HUDLayer* hudLayer, std::string* problem) {
    auto* stage = new GameScene();
    if (stage->initWithLevel(level, mode, hudLayer, problem)) {
        stage->autorelease();
        return stage;
    }
    stage->release();
    return nullptr;
}

std::string GameScene::stageFileName(int level, int mode) {
    // Any mode other than classic reads a survival file: stage 3 is "level3.xml" in classic and
    // "survival3.xml" otherwise.
    return (mode != MODE_CLASSIC ? "survival" : "level") + std::to_string(level) + ".xml";
}

bool GameScene::initWithLevel(int level, int mode, HUDLayer* hudLayer, std::string* problem) {
    // The pause layer goes beside the touch layer, so the touch layer must be on its scene.
    if (!Layer::init() || !hudLayer || !hudLayer->getParent()) return false;
    winSize = Director::shared().getWinSize();
    setKeypadEnabled(true);
    this->mode = mode;
    this->hudLayer = hudLayer;
    this->level = level;

    // Logs the reason, hands it to the caller if one was asked for, and returns false so that a
    // failed check can return the call itself. The first check above fails without giving a
    // reason.
    const auto refuse = [&](const std::string& why) {
        ink::log("%s", why.c_str());
        if (problem) *problem = why;
        return false;
    };
    const std::string fileName = stageFileName(level, mode);
    const std::string path = ink::FileUtils::shared().fullPathForFilename(fileName);
    if (path.empty()) return refuse(fileName + ": stage file not found");
    // The manager is handed problem directly, so its failure returns false without going through
    // refuse.
    levelManager = LevelManager::create(path, this, problem);
    if (!levelManager) return false;
    // Without anyone to fight, a classic stage would be won on its first frame.
    if (mode == MODE_CLASSIC && !levelManager->createsEnemies())
        return refuse(path + ": a classic stage must bring on enemies, and no event of this one creates any");
    hero = levelManager->getHero();
    hero->setObjPosition(kHeroStart);
    hero->setHUDLayer(hudLayer);
    partner = levelManager->getPartner();

    collision = std::make_unique<Collision>();
    // The whole street to begin with; each step then narrows it to the part the window shows.
    collision->area = {0, 0, cameraMaxX(), background ? background->getMaxSizeY() : winSize.height};

    // Centred on the window, the floor reaches 25000 to either side, with its top at 70. It has to
    // be a child as well as an entry in objects: applyPhysics works on that list, and stepObject
    // takes out whatever is not running in the node tree.
    GameObject* floor = GameObject::create();
    floor->setAnchorPoint({0.5f, 0});
    floor->setPosition(winSize.width / 2, 0);
    floor->setContentSize({kFloorWidth, kFloorHeight});
    floor->setLandable(true);
    addChild(floor);
    objects.emplace_back(floor);

    explosionAnimate = ink::Animate::create(explosionAnimation());
    // Brings the crack's picture into the cache during set-up, ahead of the first showShakeEffect,
    // which needs it in the middle of a fight.
    ink::TextureCache::shared().addImage(kCrackImage);
    magicalLight = MagicalLight::create();
    // Made once and kept idle; showLevelUpEffect shows and restarts it, and updateReadouts hides
    // it when it has burnt out.
    magicalLight->setVisible(false);
    magicalLight->stopSystem();
    addChild(magicalLight, kMagicalLightZOrder);

    // Needs the hero and the level manager set above, because it reads the coins, life, experience
    // and enemy count straight away.
    setupHUD();
    if (partner) setupPartner(kHeroStart - ink::Vec2(kPartnerStartBehind, 0));
    // onEnter asks the pause menu whether it is visible, so the menu has to exist before the stage
    // enters.
    setupPauseMenu();
    scheduleStep();
    return true;
}

void GameScene::onEnter() {
    Layer::onEnter();
    Director::shared().getScheduler().setTimeScale(kNormalTimeScale);
    // Back from the upgrades opened from the pause menu: the hero takes what was bought, and
    // the stage stays frozen behind the menu.
    if (pauseMenu->isVisible()) {
        hero->loadData();
        if (partner) DataManager::sharedManager()->asPartner([this] { partner->loadData(); });
        showPurses();  // behind the menu, the HUD shows what the purchases left
        Director::shared().pause();
    } else {
        // The pause belongs to the Director and not to this scene, so each branch sets it outright
        // instead of relying on what was left behind.
        Director::shared().resume();
    }
    ink::AudioEngine& audio = ink::AudioEngine::shared();
    audio.setBackgroundMusicVolume(DataManager::sharedManager()->musicVolume * kMusicVolumeShare);
    // Music that is already playing goes on without a restart, for instance on the way back from
    // the upgrades.
    if (!audio.isBackgroundMusicPlaying() && !levelManager->getBgmFile().empty())
        audio.playBackgroundMusic(levelManager->getBgmFile(), true);
}

void GameScene::onExit() {
    // The scheduler is the Director's, so the stage's time scale, slow motion included, would
    // otherwise stay in force after the stage is gone.
    Director::shared().getScheduler().setTimeScale(1.0f);
    // Leaving for the upgrades passes through here too, so the heroes are saved before onEnter
    // loads them again.
    saveHeroes();
    Layer::onExit();
}

bool GameScene::isStepping() const { return isScheduled(kStepKey); }

void GameScene::stopStep() { unschedule(kStepKey); }

void GameScene::scheduleStep() {
    // An interval of 0 calls the step on every frame.
    schedule([this](float dt) { step(dt); }, 0, kStepKey);
}

// --- the frame step ---

void GameScene::step(float dt) {
    // A frame that took too long is not cut to the limit but counted as a thirtieth of a second,
    // so a hitch cannot throw objects a long way in one step.
    if (dt > kMaxFrameTime) dt = 1.0f / 30.0f;
    showCurrentComboCommand();
    showPowerUps();
    // The layer moves left as the camera goes right, so the visible part starts at minus its x:
    // with the layer at -300 it starts at 300.
    collision->area = {-getPositionX(), 0, winSize.width, winSize.height};
    // Runs before the walk over the objects, so anything it appends to the list is stepped in this
    // same frame.
    levelManager->step(dt);

    // Also marks the set kept by isEnemy as out of date.
    ++stepCount;
    FrameNotes frame;
    frame.heroAlive = !allHeroesDown();
    // Starts true only while a hero is up, and resolveWithHero turns it false at the first enemy
    // with life left. With all heroes down it stays false, so there is no slow motion.
    frame.allEnemiesDown = frame.heroAlive;
    // The levels are noted before the walk, because experience is earned during it and the
    // comparison afterwards is what notices a level-up.
    const int heroLevel = hero->getLevel();
    const int partnerLevel = partner ? partner->getLevel() : 0;
    removalList.clear();
    collision->beginStep();
    // By index: objects appended while the list is walked are stepped in this frame too.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The copy holds a reference: the object may leave the node tree, or the list may grow and
        // move its entries, while it is being stepped.
        const ink::RefPtr<GameObject> object = objects[i];
        stepObject(object, dt, frame);
    }

    updateEnemiesLabel(false);
    // Either hero being hurt ends the combo they share, and it ends before this frame's own hit is
    // scored.
    if (hero->getStatus() == STATUS_HURT || (partner && partner->getStatus() == STATUS_HURT)) comboCount = 0;
    if (frame.landedHit) {
        calculateScorePoint(frame.airHit);
        showFightInformation();
    }
    // If both level up in the same frame the light goes to the first hero, as the partner gets it
    // only when the hero's level is unchanged.
    if (hero->getLevel() != heroLevel || (partner && partner->getLevel() != partnerLevel)) {
        // The light rises around the hero who levelled up.
        lightOnPartner = hero->getLevel() == heroLevel;
        showLevelUpEffect();
    }
    updateReadouts(dt);
    // Has to wait until the walk by index is over, and has to come before the two checks below
    // that read whether enemies is empty.
    removeObjectsThatLeft();
    applySlowMotion(frame.allEnemiesDown);
    // Comes after the steps that add sounds during the frame, the groan of the slow motion
    // included.
    SoundManager::sharedInstance().play();
    // A win needs the last enemy out of the list, not merely at zero life, and no event left that
    // could bring on more.
    if (allHeroesDown() || (enemies.empty() && !levelManager->hasMoreEvents())) showEndMenu();
}

// One object's frame, in a fixed order: its own step, the camera and a pending special attack if
// it is a hero, blows and pickups, physics, and last the check whether it has left.
void GameScene::stepObject(GameObject* object, float dt, FrameNotes& frame) {
    object->step(dt);
    if (isHero(object)) {
        auto* fighter = static_cast<Stickman*>(object);
        // The camera moves once a frame, as the first hero still fighting steps.
        const Fighters fighting = fightingHeroes();
        // A lone hero keeps the camera even when he is down; with two heroes and both down, nobody
        // moves it.
        if (!partner || (!fighting.empty() && fighting.front() == fighter)) traceCharacter(dt);
        if (fighter->isDeadlyAttackPending()) {
            deadlyAttack(*fighter);
            fighter->setDeadlyAttackPending(false);
        }
    }
    resolveWithHeroes(object, frame);
    collision->applyPhysics(dt, object, objects);

    // Objects leave the stage by removing themselves from the node tree.
    if (!object->isRunning()) {
        // Only noted here, because erasing now would shift the indexes of the walk in step.
        removalList.emplace_back(object);
        if (isEnemy(object)) {
            // Only characters bring kill points, worth their full life, but every enemy that
            // leaves raises killCount below.
            if (auto* enemy = object->asCharacter()) {
                killPoints = ink::saturatingAdd(killPoints, enemy->getMaxHp());
                if (partner) shareKill(*enemy);
            }
            ++killCount;
            updateEnemiesLabel(true);
        }
    }
}

// Sends an object one of two ways: something hittable is fought by each hero still up, anything
// else is offered for pickup. With no hero fighting, hittable objects take the pickup way too.
void GameScene::resolveWithHeroes(GameObject* object, FrameNotes& frame) {
    const Fighters fighting = fightingHeroes();
    if (!isHero(object) && object->asHittable() && !fighting.empty()) {
        // An enemy whose hero fell fights the one still standing.
        auto* brain = partner ? dynamic_cast<StageEnemy*>(object) : nullptr;
        if (brain && brain->getTarget() && brain->getTarget()->getStatus() == STATUS_DEAD)
            brain->turnOn(levelManager->nearestHero(*object));
        for (Stickman* fighter : fighting) resolveWithHero(*fighter, object, frame);
        return;
    }
    // Alone, the hero is offered every pickup, fallen or not, as ever.
    Fighters takers = fighting;
    if (!partner) takers = {{hero.get(), nullptr}, 1};
    // What was picked up counts, not what a purse grew by: a full purse stops growing.
    auto* coin = dynamic_cast<Coin*>(object);
    for (Stickman* fighter : takers) {
        // Asked anew for each taker: once the first has picked the coin up it no longer runs, so a
        // coin of value 5 adds 5 once and not twice.
        const bool coinLying = coin && coin->isRunning();
        collision->processItem(fighter, object);
        if (coinLying && !coin->isRunning()) coinsCollected = ink::saturatingAdd(coinsCollected, coin->getValue());
    }
}

void GameScene::resolveWithHero(Stickman& fighter, GameObject* object, FrameNotes& frame) {
    // Read before the collision, since the blow's knock-back can change the speed and an enemy hit
    // on the ground would then count as hit in the air.
    const float verticalSpeed = object->getCurrentSpeed().y;
    // With two heroes the one striking earns the kill: the enemy's target stands in for the
    // striker while the blow is resolved, and stays on them when it lands.
    auto* brain = partner ? dynamic_cast<StageEnemy*>(object) : nullptr;
    Character* fought = brain ? brain->getTarget() : nullptr;
    if (brain) brain->setTarget(&fighter);
    const bool landed = collision->processCollision(&fighter, object);
    if (brain) {
        // A landed blow that leaves the fighter hurt was the enemy's, so it earns the fighter
        // nothing and the old target comes back.
        if (landed && fighter.getStatus() != STATUS_HURT) brain->turnOn(&fighter);
        else brain->setTarget(fought);
    }
    auto* enemy = isEnemy(object) ? object->asCharacter() : nullptr;
    if (!enemy) return;
    // processCollision only says that a blow landed; the fighter's hurt status tells who took it.
    if (landed && fighter.getStatus() == STATUS_HURT) {
        showHitEffect(enemy, &fighter);
    } else if (landed) {
        if (verticalSpeed != 0) frame.airHit = true;
        showHitEffect(&fighter, enemy);
        frame.landedHit = true;
    }
    // One enemy with life left makes this false for the rest of the frame.
    frame.allEnemiesDown = frame.allEnemiesDown && enemy->getHP() <= 0;
}

// The set holds while both the step number and the size match: an enemy added in mid-frame makes
// it 4 against 5, and the next call builds it again.
bool GameScene::isEnemy(const GameObject* object) const {
    // Made again each frame, and whenever the list grew or shrank since, which is when it
    // changes: asked for every object, a search of the list would cost the crowd squared.
    if (enemySetFrame != stepCount || enemySet.size() != enemies.size()) {
        enemySet.clear();
        for (const auto& enemy : enemies) enemySet.insert(enemy.get());
        enemySetFrame = stepCount;
    }
    return enemySet.count(object) != 0;
}

void GameScene::updateReadouts(float dt) {
    // Stays visible until its last particles are gone, so the light fades out instead of being cut
    // off.
    if (!magicalLight->isActive()) magicalLight->setVisible(false);
    hudLayer->step(dt);
    // lightOnPartner keeps the last hero to level up, and the light follows that hero each frame
    // as they move.
    const ink::Rect heroBox = (lightOnPartner && partner ? partner : hero)->getBoundingBox();
    magicalLight->setPosition(heroBox.getMidX(), heroBox.getMidY());
    statusIndicator->update(calculateHeroLifePercent(), calculateHeroExpPercent());
    showPurses();
    if (partner) updatePartnerReadouts();
    if (survivalLabel) {
        int airBonus = 0, comboBonus = 0;
        // Before the first wave the count may be 0 and is shown as wave 1. The score is capped
        // while still a long, because narrowing a larger value to int would garble it.
        setText(survivalLabel, "WAVE " + std::to_string(std::max(1, levelManager->getWaveCount())) + "   SCORE " +
                                   formatNumber(static_cast<int>(std::min<long>(calculateScore(airBonus, comboBonus), INT_MAX))));
    }
    showHeroThroughControls();
}

// A fight held at the street's end lets a hero stand under the jump and kick buttons: a
// button over him turns see-through, so he always shows.
void GameScene::showHeroThroughControls() {
    // The heroes stand in the scrolled stage layer and the buttons in the HUD layer, so boxes can
    // only be compared once both are in screen coordinates.
    const auto screenBoxOf = [this](const Stickman* fighter) {
        const ink::Rect box = fighter->getBoundingBox();
        return ink::Rect{convertToWorldSpace(box.origin), box.size};
    };
    const ink::Rect heroBox = screenBoxOf(hero);
    const ink::Rect partnerBox = partner ? screenBoxOf(partner.get()) : ink::Rect{};
    for (HUDButton* button : hudLayer->getButtons()) {
        const ink::Rect buttonBox = button->getBoundingBox();
        const ink::Rect buttonOnScreen{hudLayer->convertToWorldSpace(buttonBox.origin), buttonBox.size};
        const bool over = buttonOnScreen.intersectsRect(heroBox) || (partner && buttonOnScreen.intersectsRect(partnerBox));
        // Set either way on every frame, which is how a button turns solid again after the hero
        // walks out from under it.
        button->setOpacity(over ? kSeeThroughOpacity : 255);
    }
}

void GameScene::removeObjectsThatLeft() {
    if (removalList.empty()) return;
    // Matches by identity. removalList holds references, so the objects outlive both erasures and
    // may be freed only when it is cleared.
    auto leaving = [this](const ink::RefPtr<GameObject>& object) {
        return std::find(removalList.begin(), removalList.end(), object) != removalList.end();
    };
    std::erase_if(enemies, leaving);
    std::erase_if(objects, leaving);
    removalList.clear();
}

void GameScene::applySlowMotion(bool allEnemiesDown) {
    ink::Scheduler& scheduler = Director::shared().getScheduler();
    // Holds while the last enemies are beaten but still lying in the list. When they have left, or
    // a new one comes on, the other branch restores normal speed.
    if (!levelManager->hasMoreEvents() && allEnemiesDown && !enemies.empty()) {
        // True only on the first such frame, so the groan is added once and not on every frame of
        // the slow motion.
        if (scheduler.getTimeScale() == kNormalTimeScale) {
            scheduler.setTimeScale(kSlowMotionTimeScale);
            SoundManager::sharedInstance().add("sound/yellgroan.wav");
        }
    } else {
        scheduler.setTimeScale(kNormalTimeScale);
    }
}

// --- the camera ---

float GameScene::cameraMinX() const { return background ? background->getMinSizeX() : 0; }

float GameScene::cameraMaxX() const { return background ? background->getMaxSizeX() : winSize.width; }

// Measures the default frame and not the one showing, so edges worked out from it do not jump
// while a character is animated. Without a frame the width is 0.
float GameScene::defaultFrameWidth(const Character& character) {
    const ink::SpriteFrame* frame = character.getDefaultSpriteFrame();
    return frame ? frame->getRect().size.width : 0;
}

// A flipped character's position is his right edge: at x 200 with a width of 40 his left edge is
// 160. The x is passed in so that a position not yet set can be tried.
float GameScene::leftEdge(const Character& character, float x) {
    return character.isFlipX() ? x - defaultFrameWidth(character) : x;
}

void GameScene::scrollBy(float dx) {
    // The camera moves sideways only, so y goes back to 0; the background is given the same
    // distance to keep in step.
    setPosition(getPositionX() + dx, 0);
    if (background) background->scroll(dx);
}

void GameScene::adjustPlayerPosition() {
    if (!partner) {
        keepOnScreen(*hero, nullptr);
        return;
    }
    const Fighters fighting = fightingHeroes();
    // The comparison serves as the index of the other hero: for the first it gives 1, for the
    // second 0.
    for (Stickman* fighter : fighting)
        keepOnScreen(*fighter, fighting.size() > 1 ? fighting[fighter == fighting[0]] : nullptr);
}

void GameScene::keepOnScreen(Stickman& fighter, const Stickman* other) {
    const float w = defaultFrameWidth(fighter);
    ink::Point position = fighter.getObjPosition();
    float maxX = cameraMaxX(), minX = cameraMinX();
    if (other) {
        // The camera centres the middle of the two: neither walks further from the other than
        // keeps both on the screen.
        const float otherLeft = leftEdge(*other, other->getObjPosition().x);
        // With a window 480 wide and both heroes 40 wide the reach is 400. If the other's left
        // edge is at 1000, this fighter's may lie between 600 and 1400, so the pair spans at most
        // 440.
        const float reach = winSize.width - 2 * std::max(w, defaultFrameWidth(*other));
        maxX = std::min(maxX, otherLeft + reach + w);
        minX = std::max(minX, otherLeft - reach);
    }
    const float right = leftEdge(fighter, position.x) + w;
    if (right >= maxX) position.x -= right - maxX;
    // Worked out again from the position the right limit may have moved. The left limit is applied
    // last, so it wins if both cannot be met.
    const float left = leftEdge(fighter, position.x);
    if (left < minX) position.x += minX - left;
    if (position != fighter.getObjPosition()) fighter.setObjPosition(position);
}

// Eases the layer towards the heroes, after adjustPlayerPosition has put them within their limits.
// While a shake runs both are skipped, so the limits rest as well.
void GameScene::traceCharacter(float dt) {
    // A shake of the layer owns its position while it lasts.
    if (getNumberOfRunningActions() > 0) return;
    const float halfW = winSize.width * 0.5f;
    const float minX = cameraMinX();
    const float maxX = cameraMaxX();
    adjustPlayerPosition();
    // The middle of the heroes still fighting (the first hero alone, or once both are down).
    float heroX = leftEdge(*hero, hero->getObjPosition().x);
    if (partner) {
        const Fighters fighting = fightingHeroes();
        if (!fighting.empty()) {
            heroX = 0;
            for (const Stickman* fighter : fighting) heroX += leftEdge(*fighter, fighter->getObjPosition().x);
            heroX /= static_cast<float>(fighting.size());
        }
    }
    // The layer's x that puts the heroes mid-window: 480 wide and heroX 1000 give 240 - 1000 =
    // -760. Near an end the target stops where the street's edge meets the window's: with maxX
    // 2000, anything past 1760 gives -1520.
    float target = halfW - heroX;
    if (heroX < halfW + minX) target = -minX;
    else if (heroX > maxX - halfW) target = halfW - (maxX - halfW);

    if (dt <= 0) return;  // a frame in which no time passed moves nothing
    // Roughly the frames per second, which keeps the pace alike at different rates: each step
    // closes about a fifth of the gap at 30 frames and a tenth at 60.
    const int n = std::max(1, static_cast<int>(1.0f / dt));
    const float gap = target - getPositionX();
    float stepX = gap * 6.0f / static_cast<float>(n);
    // Shrinking steps would creep at the end, so a gap under 10 closes by one unit a frame and one
    // under 1 counts as arrived. At n = 30 a gap of 300 moves 60, and one of 7 moves 1.
    if (std::fabs(gap) < 1) stepX = 0;
    else if (std::fabs(gap) < 10) stepX = gap < 0 ? -1.0f : 1.0f;
    scrollBy(stepX);
}

// Called over and over until it returns true. Each call closes a twentieth of the gap, whatever
// time has passed: a gap of 400 takes about 117 calls, some two seconds at the entrance's 60 a
// second.
bool GameScene::moveCameraToCharacter(Character* character) {
    const float halfW = winSize.width * 0.5f;
    const float maxX = cameraMaxX();
    float x = character->getBoundingBox().getMinX();
    if (character->isFlipX()) x = character->getPositionX() - defaultFrameWidth(*character);
    float target = halfW - x;
    if (x < halfW) target = 0;
    else if (x > maxX - halfW) target = halfW - (maxX - halfW);
    scrollBy((target - getPositionX()) / 20);
    return std::fabs(getPositionX() - target) < 1;
}

// --- the HUD ---

ink::Sprite* GameScene::addHUDSprite(const std::string& image, const Vec2& anchor, const Vec2& position) {
    Sprite* sprite = imageSprite(image);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    hudLayer->addChild(sprite);
    return sprite;
}

ink::LabelBMFont* GameScene::addLabel(const std::string& text, const std::string& font, const Vec2& anchor,
                                      const Vec2& position, int tag) {
    ink::LabelBMFont* label = ink::LabelBMFont::create(text, font);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    hudLayer->addChild(label, 0, tag);
    return label;
}

// The order matters, as many pieces are placed from the position or box of one made before them:
// the coin from the status indicator, the combo numbers and the go sign from the combo labels.
void GameScene::setupHUD() {
    const float w = winSize.width, h = winSize.height;
    statusIndicator = StatusIndicator::create();
    statusIndicator->setPosition(10, h - 10 - statusIndicator->getSize().height);
    hudLayer->addChild(statusIndicator);

    comboPathNode = Node::create();
    comboPathNode->setAnchorPoint({0, 1});
    comboPathNode->setPosition(75, h - 40);
    hudLayer->addChild(comboPathNode);
    powerUpNode = Node::create();
    powerUpNode->setAnchorPoint({0, 1});
    powerUpNode->setPosition(10, comboPathNode->getPositionY() - 45);
    hudLayer->addChild(powerUpNode);

    coinIcon = addHUDSprite("images/coin.png", {0, 1},
                                    {statusIndicator->getPositionX() + statusIndicator->getSize().width + 50, h - 10});
    // Scaled before the labels are placed, because they are set against its scaled box.
    coinIcon->setScale(0.8f);
    coinsLabel = addLabel(formatNumber(hero->getCoins()), "images/impact_20.fnt", {0, 1},
                          {coinIcon->getBoundingBox().getMaxX() + 3, coinIcon->getPositionY()});
    enemiesLabel = addLabel("", "images/impact_16.fnt", {1, 1}, {w - 10, h - 43});
    updateEnemiesLabel(false);
    // Survival counts waves and score, not a stage's enemies: both under the coins.
    if (mode == MODE_SURVIVAL)
        survivalLabel = addLabel("", "images/impact_16.fnt", {0.5f, 1}, {w / 2, coinIcon->getBoundingBox().getMinY() - 2});

    comboLabel = addHUDSprite("images/comboLabel.png", {1, 1}, {w - 10, h / 10 * 8.8f});
    // Transparent but still visible, so the first combo finds it visible in showFightInformation
    // and shows it at full strength without a fade.
    comboLabel->setOpacity(0);
    airComboLabel = addHUDSprite("images/comboLabel_air.png", {1, 1}, comboLabel->getPosition());
    airComboLabel->setVisible(false);
    comboNumber = addLabel("100", "images/combo.fnt", {1, 0},
                           {comboLabel->getPositionX() - 112, comboLabel->getPositionY() - 60}, kComboNumberTag);
    comboNumber->setVisible(false);
    airComboNumber =
        addLabel("100", "images/combo.fnt", {1, 0},
                 {airComboLabel->getPositionX() - 124, airComboLabel->getBoundingBox().getMinY() - 15},
                 kAirComboNumberTag);
    airComboNumber->setVisible(false);
    // Under the enemies counter and the COMBO label, never over them.
    Sprite* goSign = addHUDSprite("images/iconGo.png", {1, 1}, {w - 10, comboLabel->getBoundingBox().getMinY() - 4});
    goSign->setTag(kGoSignTag);
    goSign->setVisible(false);

    setupLevelUpBanner();
    // Fills the bars at once, so they are right before the first step.
    statusIndicator->update(calculateHeroLifePercent(), calculateHeroExpPercent());
}

void GameScene::setupLevelUpBanner() {
    ink::SpriteFrameCache& frames = ink::SpriteFrameCache::shared();
    // The frames must be in the cache before the loop looks them up by name.
    frames.addSpriteFramesWithFile("images/levelUp.plist");
    std::vector<ink::SpriteFrame*> banner;
    for (int i = 0; i < kLevelUpFrames; ++i) banner.push_back(frames.spriteFrameByName("lvup" + std::to_string(i) + ".png"));

    Node* batch = ink::SpriteBatchNode::create("images/levelUp.png");
    // Without the batch's picture a plain node carries the banner instead.
    if (!batch) batch = Node::create();
    hudLayer->addChild(batch);
    levelUpSprite = Sprite::create();
    levelUpSprite->setDisplayFrame(banner.front());
    levelUpSprite->setPosition(winSize.width / 2, winSize.height / 2 + 100);
    levelUpSprite->setVisible(false);
    batch->addChild(levelUpSprite);
    // A pattern that is never run itself; showLevelUpEffect runs clones of it. It grows for 0.2 s,
    // plays five frames of 0.1 s twice, and hides after 1.2 s.
    levelUpAction = ink::Sequence::create(
        ink::ScaleTo::create(0.2f, 1), ink::Repeat::create(ink::Animate::create(ink::Animation::create(banner, 0.1f)), 2),
        ink::Hide::create());
}

void GameScene::showCurrentComboCommand() {
    ComboManager* combos = hero->getComboManager();
    ComboDefinition* current = combos ? combos->getCurrent() : nullptr;
    // The path only changes with the combo node; rebuilding it every frame would reload icons.
    if (current == shownComboNode.get()) return;
    shownComboNode = current;
    comboPathNode->removeAllChildren();
    // Undoes the shift to the right that the previous path's icons caused.
    comboPathNode->setPosition(kComboPathX, comboPathNode->getPositionY());
    if (!current) return;
    int icons = 0;
    // Walks from the newest command back to the root, placing each icon 35 further left while the
    // node moves 35 right for each after the first. Three icons thus stand at 135, 100 and 65: the
    // oldest stays put and the path grows rightwards. Commands without an image take no place.
    for (const ComboDefinition* node = current; node && node != combos->getRoot(); node = node->getParent()) {
        const char* image = comboIconImage(node->getCommand());
        if (!image) continue;
        Sprite* icon = imageSprite(image);
        icon->setScale(0.4f);
        icon->setAnchorPoint({0, 1});
        icon->setPosition(-kComboIconSpacing * static_cast<float>(icons), 0);
        icon->setFlipX(node->getCommand() == COMMAND_ARROW);
        comboPathNode->addChild(icon);
        if (++icons > 1) comboPathNode->setPosition(comboPathNode->getPosition() + Vec2(kComboIconSpacing, 0));
    }
}

void GameScene::showPowerUps() {
    // Must come before the loop: an icon still attached from the last frame would be running, and
    // would be taken for one lying in the street.
    powerUpNode->removeAllChildren();
    float x = 0;
    for (const auto& powerUp : hero->getPowerUps()) {
        // One still lying in the street is not the hero's yet.
        if (!powerUp->isActive() || powerUp->isRunning()) continue;
        powerUp->resetFrame();
        powerUp->setAnchorPoint({0, 0});
        powerUp->setPosition(x, 0);
        powerUp->setScale(0.5f);
        powerUpNode->addChild(powerUp);
        // Read after scaling, so the next icon starts 10 past this one's shrunken edge.
        x = powerUp->getBoundingBox().getMaxX() + 10;
    }
}

void GameScene::updateEnemiesLabel(bool highlight) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", killCount, levelManager->getEnemiesCreated());
    setText(enemiesLabel, text);
    // The plain refresh of each frame stops here, so it does not cut short a pop that is still
    // playing.
    if (!highlight) return;
    enemiesLabel->stopAllActions();
    // ScaleBy multiplies the current scale: restarted at 1.3 it would grow to 1.95 and settle at
    // 1.3, so the label starts again from 1.
    enemiesLabel->setScale(1);
    enemiesLabel->setColor(kHighlight);
    ink::ScaleBy* grow = ink::ScaleBy::create(0.1f, 1.5f);
    enemiesLabel->runAction(ink::Sequence::create(grow, grow->reverse(), ink::TintTo::create(0.1f, ink::colors::white)));
}

void GameScene::popNumber(Node* number, float scale, float grownScale) {
    number->setScale(scale);
    number->runAction(ink::Sequence::create(ink::ScaleTo::create(0.1f, grownScale), delayThenHide(kNumberShowTime)));
}

void GameScene::showFightInformation() {
    // A single hit is not a combo and shows nothing.
    if (comboCount <= 1) return;
    const std::string text = formatNumber(comboCount);
    // In an air combo the air label takes the place of the plain one, but both numbers show: the
    // air count and the whole combo.
    if (airComboCount > 0) {
        comboLabel->setVisible(false);
        comboNumber->setVisible(false);
        comboLabel->stopAllActions();
        airComboLabel->setVisible(true);
        airComboLabel->stopAllActions();
        airComboLabel->runAction(delayThenHide(kLabelShowTime));
        airComboNumber->stopAllActions();
        airComboNumber->setVisible(true);
        airComboNumber->setString(formatNumber(airComboCount));
        popNumber(airComboNumber, 0.45f, 0.52f);
        comboNumber->setVisible(true);
        comboNumber->setString(text);
    } else {
        airComboLabel->setVisible(false);
        airComboNumber->setVisible(false);
        comboLabel->stopAllActions();
        // A label already up only has its time restarted, at full opacity in case a fade was cut
        // short. A hidden one fades in for 0.1 s and stays 1 s, which is the same 1.1 s in all.
        if (comboLabel->isVisible()) {
            comboLabel->setOpacity(255);
            comboLabel->runAction(delayThenHide(kLabelShowTime));
        } else {
            comboLabel->setOpacity(0);
            comboLabel->setVisible(true);
            comboLabel->runAction(ink::Sequence::create(ink::FadeIn::create(0.1f), delayThenHide(kNumberShowTime)));
        }
        comboNumber->setString(text);
        comboNumber->stopAllActions();
        comboNumber->setVisible(true);
    }
    popNumber(comboNumber, 0.64f, 0.72f);
}

void GameScene::showLevelUpEffect() {
    magicalLight->setVisible(true);
    magicalLight->resetSystem();
    levelUpSprite->stopAllActions();
    // The action grows it from nothing to full size and ends by hiding it, so scale and visibility
    // are both set afresh each time.
    levelUpSprite->setScale(0);
    levelUpSprite->setVisible(true);
    levelUpSprite->runAction(levelUpAction->clone());
    SoundManager::sharedInstance().add("sound/impact.wav");
}

void GameScene::showHitEffect(Character* attacker, Character*) {
    float d = attacker->getKnockBackPower().y != 0 ? 10.0f : 5.0f;
    if (ink::randomU32() % 2) d = -d;
    // A jolt cut off at y 10 would make the next one return to 10, and the stage would drift, so y
    // starts from 0. The x is the camera's and is kept.
    setPosition(getPositionX(), 0);
    stopAllActions();
    ink::MoveBy* jolt = ink::MoveBy::create(0.04f, {0, d});
    runAction(ink::Sequence::create(jolt, jolt->reverse()));
}
