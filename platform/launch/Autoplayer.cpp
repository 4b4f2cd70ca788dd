#include "platform/launch/Autoplayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>

#include "ai/Enemy.h"
#include "app/GameApp.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/headless/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "items/Food.h"
#include "items/VendingMachine.h"
#include "platform/host/MemoryHost.h"
#include "platform/launch/CommandLine.h"
#include "stage/DesktopControls.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"

using ink::Rect;
using ink::Vec2;

namespace {

constexpr int kSlot = 0;
constexpr float kFar = std::numeric_limits<float>::max();

// Close enough (body to body) for a punch or a kick to land.
constexpr float kStrikeGap = 16;
// A jump at an enemy this far away comes down on it with the air attack.
constexpr float kJumpInMin = 50, kJumpInMax = 130;
constexpr float kAirStrikeGap = 40;
constexpr double kJumpInChance = 0.04;  // per frame spent in that band
constexpr double kKickShare = 0.35;
// Farther than this the hero runs.
constexpr float kRunGap = 110;
constexpr int kRunRetryFrames = 20;
// An enemy within this of the limits the hero may not pass is out of its reach.
constexpr float kReachMargin = 10;
// How far the hero backs off from such an enemy, to draw it back in.
constexpr float kLureGap = 300;
constexpr int kLurePatienceFrames = 240;
// The special attack is saved for enemies well inside its reach.
constexpr float kSpecialGap = GameScene::kDeadlyAttackReach * 0.6f;
constexpr float kThrowGap = 320;
// Worth fetching: a crate this close while the nearest enemy is at least this far.
constexpr float kCrateDetour = 160, kCrateEnemyGap = 120;
constexpr int kCrateRetryFrames = 300;
// A crate stacked higher than this above the hero's feet is out of its hands.
constexpr float kCrateStepHeight = 10;
// Below this share of hit points the hero goes for food, or beats a vending machine for it.
constexpr float kHungryShare = 0.5f;
// Below this share food is still taken when it lies around with no enemy near.
constexpr float kPeckishShare = 0.85f;
constexpr int kGuideTapFrames = 15;
// Far above the mouse, the desktop controls' fingers stay below it.
constexpr int kGuideFingerId = 0x20000;

// The first key the desktop controls bind to a button.
int keyFor(short command) {
    for (const ControlBinding& binding : DesktopControls::bindings())
        if (binding.command == command) return binding.keys.front().code;
    return 0;
}

// Standing or walking: the hero takes any press at once.
bool isFree(int status) { return status == STATUS_STANDING || status == STATUS_WALKING; }

float gapBetween(const Rect& a, const Rect& b) {
    return std::max({0.0f, b.getMinX() - a.getMaxX(), a.getMinX() - b.getMaxX()});
}

// The headless runner, but nothing is drawn: the bot reads the stage, not the pixels.
class UndrawnBackend : public ink::HeadlessBackend {
public:
    UndrawnBackend() : HeadlessBackend(frameSizeFor({480, 320})) {}
    ink::RenderDevice* device() override { return nullptr; }
};

// The stage buttons, pressed through the desktop controls' keys: the touches that land on the
// buttons are the ones a player's keyboard makes.
class Buttons {
public:
    explicit Buttons(ink::HeadlessBackend& backend) : backend_(backend) {}

    // One arrow held down (COMMAND_NONE lifts it); another one held before is let go.
    void holdArrow(short arrow) {
        if (arrow == arrow_) return;
        if (arrow_ != COMMAND_NONE) key(arrow_, false);
        arrow_ = arrow;
        if (arrow_ != COMMAND_NONE) key(arrow_, true);
    }
    // Two quick presses and the arrow held: the hero runs.
    void runToward(short arrow) {
        holdArrow(COMMAND_NONE);
        tap(arrow);
        holdArrow(arrow);
    }
    // Down and up within one frame: the press is buffered all the same.
    void tap(short command) {
        key(command, true);
        key(command, false);
    }
    void tapScreen(Vec2 designPoint) { backend_.tapAt(backend_.currentFrame(), designPoint, kGuideFingerId); }
    void releaseAll() { holdArrow(COMMAND_NONE); }

private:
    void key(short command, bool down) { backend_.keyAt(backend_.currentFrame(), keyFor(command), down); }

    ink::HeadlessBackend& backend_;
    short arrow_ = COMMAND_NONE;
};

// One frame's choice, from what the stage shows.
class StageBot {
public:
    explicit StageBot(std::uint32_t seed) : random_(seed) {}

    void act(GameScene& stage, Buttons& buttons) {
        if (guideShown(stage, buttons)) return;
        Stickman* hero = stage.getHero();
        if (!stage.isStepping() || !hero || hero->getHP() <= 0) {
            buttons.releaseAll();
            return;
        }
        stage_ = &stage;
        hero_ = hero;
        buttons_ = &buttons;
        heroBox_ = hero->getCollisionBound();
        if (crateWait_ > 0) --crateWait_;
        if (runWait_ > 0) --runWait_;
        decide();
    }

private:
    // A guide stops the stage until it is tapped away.
    bool guideShown(GameScene& stage, Buttons& buttons) {
        ink::Node* guideMenu = stage.getHUDLayer()->getChildByTag(GameScene::kGuideMenuTag);
        if (!guideMenu || guideMenu->getChildren().empty()) {
            guideTapWait_ = 0;
            return stage.getHUDLayer()->getChildByTag(GameScene::kGuideTag) != nullptr;
        }
        buttons.releaseAll();
        if (guideTapWait_ > 0) {
            --guideTapWait_;
            return true;
        }
        const ink::Node* item = guideMenu->getChildren().front();
        const Rect box = item->getBoundingBox();
        buttons.tapScreen(guideMenu->convertToWorldSpace({box.getMidX(), box.getMidY()}));
        guideTapWait_ = kGuideTapFrames;
        return true;
    }

    void decide() {
        const int status = hero_->getStatus();
        if (status != STATUS_JUMPING && status != STATUS_JUMP_ATTACKING) airStrikeDone_ = false;
        Enemy* enemy = nearestEnemy();
        const float enemyGap = enemy ? gapTo(enemy) : kFar;
        const bool free = isFree(status);

        // Through a hit too: the special attack is the one command a hurt hero takes.
        if (hero_->getRageGauge() >= Stickman::kFullRage && enemyGap < kSpecialGap && !hero_->getLiftingObject() &&
            (free || status == STATUS_ATTACKING || status == STATUS_HURT) && !hero_->isLying()) {
            buttons_->releaseAll();
            if (bufferEmpty()) buttons_->tap(COMMAND_DEADLY_ATTACK);
            return;
        }
        if (status == STATUS_JUMPING || status == STATUS_JUMP_ATTACKING) {
            if (status == STATUS_JUMPING && enemy && enemyGap < kAirStrikeGap && !airStrikeDone_) {
                buttons_->tap(COMMAND_PUNCH);
                airStrikeDone_ = true;
            }
            return;
        }
        if (!free && status != STATUS_ATTACKING) {
            buttons_->releaseAll();
            return;
        }
        if (hero_->getLiftingObject()) return carry(enemy, enemyGap, free);
        if (GameObject* food = hpShare() < kHungryShare ? nearestFood() : nullptr) return walkTo(food);
        if (enemy) {
            if (LiftableObject* crate = enemyGap > kCrateEnemyGap ? nearestCrate(kCrateDetour) : nullptr)
                return fetch(crate, free);
            return fight(enemy, enemyGap, free);
        }
        if (VendingMachine* machine = hpShare() < kHungryShare ? nearestMachine() : nullptr)
            return fight(machine, gapTo(machine), free);
        if (GameObject* pickup = nearestPickup()) return walkTo(pickup);
        // Nothing left here: on along the street, where the script waits for the hero.
        buttons_->holdArrow(COMMAND_RIGHT);
    }

    void fight(GameObject* target, float gap, bool free) {
        const short toward = directionTo(target);
        if (outOfReach(target)) {
            // Past the edge the hero may not cross: back off until it follows into the open,
            // and if it will not come, knock it off its perch with a crate.
            if (++lureFrames_ > kLurePatienceFrames) {
                if (LiftableObject* crate = nearestCrate(kFar)) return fetch(crate, free);
            }
            if (gap < kLureGap) buttons_->holdArrow(toward == COMMAND_LEFT ? COMMAND_RIGHT : COMMAND_LEFT);
            else buttons_->releaseAll();
            return;
        }
        lureFrames_ = 0;
        if (gap > kStrikeGap) {
            if (free && gap > kJumpInMin && gap < kJumpInMax && chance(kJumpInChance)) buttons_->tap(COMMAND_JUMP);
            goToward(toward, gap, free);
            return;
        }
        buttons_->releaseAll();
        if (facing() != toward) {
            // A single step turns the hero on the spot.
            if (free && bufferEmpty()) buttons_->tap(toward);
            return;
        }
        auto* character = dynamic_cast<Character*>(target);
        if (character && character->isLying() && character->getStatus() != STATUS_HURT) return;
        if (!bufferEmpty()) return;
        if (free) {
            buttons_->tap(chance(kKickShare) ? COMMAND_KICK : COMMAND_PUNCH);
            return;
        }
        // Mid-combo: the next press waits in the buffer for this movement to end.
        const ComboManager* combos = hero_->getComboManager();
        const bool punch = combos && combos->hasNextCombo(COMMAND_PUNCH);
        const bool kick = combos && combos->hasNextCombo(COMMAND_KICK);
        if (punch && kick) buttons_->tap(chance(kKickShare) ? COMMAND_KICK : COMMAND_PUNCH);
        else if (punch || kick) buttons_->tap(punch ? COMMAND_PUNCH : COMMAND_KICK);
    }

    void carry(Enemy* enemy, float enemyGap, bool free) {
        if (!enemy) {
            buttons_->holdArrow(COMMAND_RIGHT);
            return;
        }
        const short toward = directionTo(enemy);
        if (enemyGap > kThrowGap) {
            buttons_->holdArrow(toward);
            return;
        }
        buttons_->releaseAll();
        if (!free || !bufferEmpty()) return;
        buttons_->tap(facing() == toward ? short{COMMAND_HOLD} : toward);
    }

    void fetch(LiftableObject* crate, bool free) {
        if (!heroBox_.intersectsRect(crate->getCollisionBound())) {
            walkTo(crate);
            return;
        }
        buttons_->releaseAll();
        if (!free || !bufferEmpty()) return;
        buttons_->tap(COMMAND_HOLD);
        // A crate that does not come up is not tried again at once.
        crateWait_ = kCrateRetryFrames;
    }

    void walkTo(GameObject* target) {
        if (heroBox_.intersectsRect(target->getCollisionBound())) buttons_->releaseAll();
        else goToward(directionTo(target), gapTo(target), isFree(hero_->getStatus()));
    }

    // Runs when the way is long, walks the rest.
    void goToward(short arrow, float gap, bool free) {
        const bool running = hero_->getWalkSpeed() > hero_->getDefaultWalkSpeed();
        if (free && gap > kRunGap && !running && runWait_ == 0 && bufferEmpty()) {
            buttons_->runToward(arrow);
            runWait_ = kRunRetryFrames;
        } else {
            buttons_->holdArrow(arrow);
        }
    }

    // Beyond the stage's current limits, where the hero cannot follow.
    bool outOfReach(GameObject* target) const {
        const Background* street = stage_->getBackground();
        if (!street) return false;
        const Rect box = target->getCollisionBound();
        return box.getMinX() > street->getMaxSizeX() - kReachMargin || box.getMaxX() < street->getMinSizeX() + kReachMargin;
    }

    // --- what the stage shows ---

    Enemy* nearestEnemy() const {
        Enemy* best = nullptr;
        float bestGap = kFar;
        for (const auto& object : stage_->getEnemies()) {
            auto* enemy = dynamic_cast<Enemy*>(object.get());
            if (!enemy || enemy->getHP() <= 0 || enemy->getStatus() == STATUS_DEAD) continue;
            const float gap = gapTo(enemy);
            if (gap < bestGap) best = enemy, bestGap = gap;
        }
        return best;
    }

    // The nearest object of type T that `accept` takes, within `reach`.
    template <class T, class Accept>
    T* nearestWhere(float reach, Accept accept) const {
        T* best = nullptr;
        float bestGap = reach;
        for (const auto& object : stage_->getObjects()) {
            auto* candidate = dynamic_cast<T*>(object.get());
            if (!candidate || !accept(*candidate)) continue;
            const float gap = gapTo(candidate);
            if (gap < bestGap) best = candidate, bestGap = gap;
        }
        return best;
    }

    Food* nearestFood() const {
        return nearestWhere<Food>(kFar, [this](Food& food) { return food.isResting() && onScreen(&food); });
    }

    // Coins and power-ups always; food only when the hero could use it.
    Pickup* nearestPickup() const {
        const bool hungry = hpShare() < kPeckishShare;
        return nearestWhere<Pickup>(kFar, [this, hungry](Pickup& pickup) {
            return pickup.isResting() && onScreen(&pickup) && (hungry || !dynamic_cast<const Food*>(&pickup));
        });
    }

    LiftableObject* nearestCrate(float reach) const {
        if (crateWait_ > 0) return nullptr;
        const float feet = heroBox_.getMinY();
        return nearestWhere<LiftableObject>(reach, [this, feet](LiftableObject& crate) {
            return crate.getHint() && crate.getStatus() == STATUS_IDLE_OBJECT && crate.isLiftable() && !outOfReach(&crate) &&
                   crate.getBoundingBox().getMinY() <= feet + kCrateStepHeight;
        });
    }

    VendingMachine* nearestMachine() const {
        return nearestWhere<VendingMachine>(
            kFar, [this](VendingMachine& machine) { return machine.getDrinksLeft() > 0 && onScreen(&machine); });
    }

    bool onScreen(GameObject* object) const {
        const float left = -stage_->getPositionX();
        const Rect box = object->getCollisionBound();
        return box.getMaxX() > left && box.getMinX() < left + stage_->getCollision().area.size.width;
    }

    float gapTo(GameObject* object) const { return gapBetween(heroBox_, object->getCollisionBound()); }

    short directionTo(GameObject* object) const {
        return object->getCollisionBound().getMidX() < heroBox_.getMidX() ? COMMAND_LEFT : COMMAND_RIGHT;
    }

    short facing() const { return hero_->isFacingLeft() ? COMMAND_LEFT : COMMAND_RIGHT; }

    float hpShare() const { return hero_->getMaxHp() > 0 ? float(hero_->getHP()) / float(hero_->getMaxHp()) : 1; }

    bool bufferEmpty() const { return stage_->getHUDLayer()->getBuffer().empty(); }

    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    std::mt19937 random_;
    GameScene* stage_ = nullptr;
    Stickman* hero_ = nullptr;
    Buttons* buttons_ = nullptr;
    Rect heroBox_;
    int guideTapWait_ = 0;
    int crateWait_ = 0;
    int runWait_ = 0;
    int lureFrames_ = 0;
    bool airStrikeDone_ = false;
};

GameScene* runningStage() {
    const ink::Scene* scene = ink::Director::shared().getRunningScene();
    if (!scene) return nullptr;
    for (ink::Node* child : scene->getChildren())
        if (auto* stage = dynamic_cast<GameScene*>(child)) return stage;
    return nullptr;
}

// What the end panel rated, as it rated it.
int starsOf(const GameScene& stage) {
    const Stickman& hero = *stage.getHero();
    const int rating = GameScene::moneyRating(stage.getCoinsCollected(), stage.getLevelManager()->getTotalEnemyCoins()) +
                       GameScene::comboRating(stage.getMaxCombo(), stage.getAirHitCount()) +
                       GameScene::healthRating(hero.getHP(), hero.getMaxHp());
    return GameScene::starsForRating(rating);
}

StageResult resultOf(const GameScene& stage, bool bossReached) {
    const Stickman& hero = *stage.getHero();
    StageResult result;
    result.stage = stage.getLevel();
    if (!stage.hasEnded()) result.outcome = StageResult::Outcome::GaveUp;
    else if (hero.getStatus() == STATUS_DEAD) result.outcome = StageResult::Outcome::Died;
    else result.outcome = StageResult::Outcome::Cleared;
    result.seconds = stage.getLevelManager()->getElapsedTime();
    result.stars = result.outcome == StageResult::Outcome::Cleared ? starsOf(stage) : 0;
    result.coins = hero.getCoins();
    result.hp = std::max(0, hero.getHP());
    result.bossReached = bossReached;
    return result;
}

}  // namespace

std::string describe(const StageResult& result) {
    char line[160];
    const char* outcome = "could not be loaded";
    switch (result.outcome) {
        case StageResult::Outcome::Cleared: outcome = "cleared in"; break;
        case StageResult::Outcome::Died: outcome = "died after"; break;
        case StageResult::Outcome::GaveUp: outcome = "given up after"; break;
        case StageResult::Outcome::NotLoaded: break;
    }
    if (result.outcome == StageResult::Outcome::NotLoaded) {
        std::snprintf(line, sizeof line, "stage %d: %s", result.stage, outcome);
    } else {
        std::snprintf(line, sizeof line, "stage %d: %s %.1f s, %d star%s, %d coins, %d hp left", result.stage, outcome,
                      result.seconds, result.stars, result.stars == 1 ? "" : "s", result.coins, result.hp);
    }
    return line;
}

void Autoplayer::startFreshSlot(float difficulty) {
    DataManager* data = DataManager::sharedManager();
    data->resetData(kSlot);
    data->prepareCharacterData(kSlot);
    data->activeData->difficultyMultiplier = difficulty;
}

std::vector<StageResult> Autoplayer::play(int first, int last, const std::function<void(const StageResult&)>& onStage) {
    std::vector<StageResult> results;
    auto finish = [&](const StageResult& result) {
        results.push_back(result);
        if (onStage) onStage(result);
    };
    bool loadFailed = false;
    LoadingScene::setLoadFailedHandler([&loadFailed](const std::string& message) {
        ink::log("%s", message.c_str());
        loadFailed = true;
    });
    {
        GameApp app;
        UndrawnBackend backend;
        Buttons buttons(backend);
        // A bot of its own for every stage, each from the seed and the stage number.
        std::unique_ptr<StageBot> bot;
        bool bossReached = false;
        app.setFirstScene([first] { return LoadingScene::scene(first, StageScene::MODE_CLASSIC); });
        int stage = first;
        unsigned stageStart = 0;
        bool launched = app.launch(backend);
        while (launched && app.runFrame(backend)) {
            if (loadFailed) {
                finish({.stage = stage});
                break;
            }
            GameScene* playing = runningStage();
            // The loading scene, or the last stage's end still on the way out.
            if (!playing || playing->getLevel() != stage) {
                stageStart = backend.currentFrame();
                buttons.releaseAll();
                bot.reset();
                continue;
            }
            if (!bot) bot = std::make_unique<StageBot>(seed_ + std::uint32_t(stage));
            bossReached = bossReached || playing->getBoss();
            if (playing->hasEnded() || backend.currentFrame() - stageStart > kGiveUpFrames) {
                finish(resultOf(*playing, bossReached));
                buttons.releaseAll();
                bossReached = false;
                if (++stage > last) break;
                // Straight on, as the next button would after the upgrade screens.
                ink::Director::shared().replaceScene(LoadingScene::scene(stage, StageScene::MODE_CLASSIC));
                continue;
            }
            bot->act(*playing, buttons);
        }
        // Scenes go before the application that made them.
        ink::Director::shared().reset();
    }
    LoadingScene::setLoadFailedHandler(nullptr);
    return results;
}

int runAutoplay(const LaunchOptions& options) {
    MemoryHost host;
    HostBridge::install(&host);
    ink::AudioEngine::shared().setBackend(std::make_unique<ink::RecordingAudioBackend>());
    const std::uint32_t seed = options.seed ? *options.seed : ink::randomU32();
    ink::seedRandom(seed);
    std::fprintf(stderr, "stickbrawl: autoplay of stages %d to %d, seed %u\n", options.autoplayFirst,
                 options.autoplayLast, seed);

    Autoplayer::startFreshSlot(Autoplayer::kMediumDifficulty);
    const std::vector<StageResult> results =
        Autoplayer(seed).play(options.autoplayFirst, options.autoplayLast, [](const StageResult& result) {
            std::printf("%s\n", describe(result).c_str());
            std::fflush(stdout);
        });
    const bool allCleared =
        int(results.size()) == options.autoplayLast - options.autoplayFirst + 1 &&
        std::all_of(results.begin(), results.end(),
                    [](const StageResult& r) { return r.outcome == StageResult::Outcome::Cleared; });

    ink::SpriteFrameCache::shared().removeSpriteFrames();
    ink::TextureCache::shared().removeAllTextures();
    ink::AudioEngine::shared().setBackend(nullptr);
    HostBridge::install(nullptr);
    return allCleared ? 0 : 1;
}
