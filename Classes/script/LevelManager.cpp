// The stage script runner. With its header it passes 700 lines, and stays whole on purpose:
// reading the events, firing them, building objects and spawning them share the runner's
// counts, budgets and batches. What stands alone has left: the cast a file can name
// (StageCast.cpp), the reading of a file's pieces (StageFileReading.cpp) and what the runner
// offers the objects on its stage (RunnerServices.cpp).

#include "script/LevelManager.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "ai/MrK.h"
#include "combat/ActionsRepository.h"
#include "combat/LiftableObject.h"
#include "combat/Ryan.h"
#include "combat/Slash.h"
#include "base/StringUtils.h"
#include "base/XmlReading.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "script/StageCast.h"
#include "script/StageFileReading.h"

using tinyxml2::XMLElement;

namespace {

constexpr const char* kEnemyBatch = "enemy";
constexpr const char* kBackgroundObjectBatch = "bgObject";
constexpr const char* kHeroBatch = "hero";
constexpr const char* kPartnerBatch = "partner";
constexpr int kEnemyZOrder = 6;
constexpr int kBackgroundObjectZOrder = 5;
constexpr int kForegroundObjectZOrder = 8;
constexpr int kHeroZOrder = 7;
constexpr const char* kObjectSheet = "images/objects";
// The one sheet whose enemies are all placed by hand.
constexpr const char* kSheetWithoutRandomEnemies = "images/enemiesTypeC";
// A bad file must not build objects (or call functions) without end: one action does at most
// kMaxRepeat things (StageFileReading.h), one event at most kMaxEventWork each time it fires (or, for its "create"
// actions, while the file is read), and the script builds nothing while the stage holds
// kMaxLiveObjects objects or kMaxLiveEnemies enemies. A real stage does a few dozen things in
// its busiest event, holds well under a hundred objects and a dozen enemies at once; the stage
// step is measured with a survival crowd of a thousand, which it keeps inside a quarter of a
// frame. Each enemy costs the frame far more than a prop.
constexpr int kMaxEventWork = 200;
constexpr std::size_t kMaxLiveObjects = 2000;
constexpr std::size_t kMaxLiveEnemies = 1000;

// The pages of `sheet` that hold the frames of the enemies with those prefixes.
std::vector<std::string> enemyPages(const std::string& sheet, const std::vector<std::string>& framePrefixes) {
    if (sheet.empty() || framePrefixes.empty()) return {};
    return ink::SpriteFrameCache::texturesOfFrames(sheet + ".plist", framePrefixes);
}

}  // namespace

// --- creation ---

LevelManager* LevelManager::create(const std::string& stageFilePath, StageScene* stageScene, std::string* problem) {
    auto* manager = new LevelManager();
    if (manager->init(stageFilePath, stageScene)) {
        manager->autorelease();
        return manager;
    }
    if (problem) *problem = manager->loadProblem;
    manager->release();
    return nullptr;
}

LevelManager* LevelManager::createForHero(ink::Node* layer) {
    // Written out because this path starts with initForHero instead of init. The new object holds
    // one reference: a failure releases it at once, a success leaves it to the autorelease pool.
    auto* manager = new LevelManager();
    if (!manager->initForHero(layer)) {
        manager->release();
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

bool LevelManager::init(const std::string& path, StageScene* scene) {
    stageFilePath = path;
    stageScene = scene;
    stageLayer = scene ? &scene->getStageLayer() : nullptr;
    makeRootEvent();

    const std::optional<std::string> text = ink::FileUtils::shared().getStringFromFile(path);
    if (!text) return refuse(path + ": the stage file cannot be read");
    tinyxml2::XMLDocument document;
    if (!parseXml(document, *text, path)) return refuse(path + ": the stage file does not parse");
    const XMLElement* root = document.FirstChildElement();
    if (!root) return refuse(path + ": the stage file has no root element");
    // The stage's size and camera bounds come from its street.
    if (stageScene && !root->FirstChildElement("background"))
        return refuse(path + ": the stage file has no \"background\": the stage has no street");
    parse(*root);
    return hero != nullptr;
}

bool LevelManager::refuse(const std::string& problem) {
    ink::log("%s", problem.c_str());
    if (loadProblem.empty()) loadProblem = problem;
    return false;
}

bool LevelManager::initForHero(ink::Node* layer) {
    makeRootEvent();
    stageLayer = layer;
    makeHero();
    return hero;
}

// Finished from the start, so that the top-level events are active on the first step.
void LevelManager::makeRootEvent() {
    rootEvent = Event::create();
    // This time does not delay the top-level events: holds counts their "time" conditions from 0,
    // not from here.
    rootEvent->doneTime = 1.0f;
    rootEvent->finished = true;
}

// --- the stage file ---

void LevelManager::parse(const XMLElement& root) {
    logUnknownChildren(root, {"background", "reward", "enemiesType", "events"}, stageFilePath);
    if (const XMLElement* element = root.FirstChildElement("background")) parseBackground(*element);
    if (const XMLElement* element = root.FirstChildElement("reward")) reward = integerAttribute(*element, "value", 0);
    enemyFrames = enemyFramesNamed(root);
    if (const XMLElement* element = root.FirstChildElement("enemiesType"); element && stageScene) {
        // The previous stage's frames go; every batch of this one is built afresh.
        ink::SpriteFrameCache::shared().removeSpriteFrames();
        enemiesType = textOrEmpty(element->Attribute("value"));
        makeBatch(kEnemyBatch, enemiesType, kEnemyZOrder);
        makeBatch(kBackgroundObjectBatch, kObjectSheet, kBackgroundObjectZOrder, {0, 5});
        makeBatch(kForegroundObjectBatch, kObjectSheet, kForegroundObjectZOrder);
    }
    makeHero();
    parseChildEvents(root.FirstChildElement("events"), *rootEvent);
}

void LevelManager::parseChildEvents(const XMLElement* events, Event& parent) {
    if (events) logUnknownChildren(*events, {"event"}, stageFilePath);
    forEachChild(events, "event", [&](const XMLElement& element) {
        Event* child = parseEvent(element);
        child->parent = &parent;
        parent.children.emplace_back(child);
    });
}

Event* LevelManager::parseEvent(const XMLElement& element) {
    Event* event = Event::create();
    event->duration = decimalAttribute(element, "duration", 0);
    logUnknownChildren(element, {"conditions", "actions", "events"}, stageFilePath);
    if (const XMLElement* conditions = element.FirstChildElement("conditions"))
        logUnknownChildren(*conditions, {"condition"}, stageFilePath);
    if (const XMLElement* actions = element.FirstChildElement("actions"))
        logUnknownChildren(*actions, {"action"}, stageFilePath);

    forEachChild(element.FirstChildElement("conditions"), "condition", [&](const XMLElement& item) {
        if (!item.Attribute("type") || !item.Attribute("value")) {
            ink::log("%s:%d: a condition needs \"type\" and \"value\"; ignored", stageFilePath.c_str(),
                     item.GetLineNum());
            return;
        }
        if (!isConditionType(item.Attribute("type")))
            ink::log("%s:%d: unknown condition type \"%s\"; it always holds", stageFilePath.c_str(), item.GetLineNum(),
                     item.Attribute("type"));
        Condition* condition = Condition::create();
        condition->type = item.Attribute("type");
        condition->value = item.Attribute("value");
        event->conditions.emplace_back(condition);
    });
    int work = kMaxEventWork;
    forEachChild(element.FirstChildElement("actions"), "action", [&](const XMLElement& item) {
        Action* action = parseAction(item);
        if (!action) return;
        // "create" objects exist from load time, so the stage's counts include them.
        if (action->kind == ACTION_CREATE)
            for (int i = 0; i < action->repeat && takeWork(work); ++i) createObject(action);
        event->actions.emplace_back(action);
    });
    parseChildEvents(element.FirstChildElement("events"), *event);
    return event;
}

Action* LevelManager::parseAction(const XMLElement& element) { return readAction(element, stageFilePath); }

void LevelManager::parseBackground(const XMLElement& element) {
    // With no layer to hold the groups, background stays null, and later users test for that.
    if (!stageLayer) return;
    background = Background::createWithElement(*stageLayer, element, stageFilePath,
                                               [this](const std::string& name) { return makeObjectByName(name); });
    selectBGM(element.Attribute("batchFile"));
    if (stageScene) stageScene->setBackground(background);
    // Taken while no script limit is set, so this is the street's extent. A later
    // "backgroundLimit" action changes the camera's range but not levelSize.
    levelSize = {background->getMaxSizeX(), background->getMaxSizeY()};
}

std::int16_t LevelManager::convertToEnum(const char* name) { return actionKindNamed(name); }

SceneFunction LevelManager::getFunctionPointer(const char* name) { return sceneFunctionNamed(name); }

void LevelManager::selectBGM(const char* batchFile) {
    const std::string file = textOrEmpty(batchFile);
    // "images/background3" becomes "background3". Without a slash find_last_of returns npos, and
    // adding 1 wraps it to 0, so the whole text is kept.
    const std::string sheet = file.substr(file.find_last_of('/') + 1);
    if (sheet == "background3") bgmFile = "sound/bgm2.mp3";
    else if (sheet == "background4") bgmFile = "sound/bgm3.mp3";
    else if (sheet == "background5" || sheet == "background7") bgmFile = "sound/bgm4.mp3";
    else if (sheet == "background6") bgmFile = stageNumber() == 20 || stageNumber() == 40 ? "sound/boss.mp3" : "sound/bgm5.mp3";
    else if (sheet == "background8") bgmFile = "sound/bgm6.mp3";
    else bgmFile = "sound/bgm1.mp3";
}

// --- events ---

void LevelManager::step(float dt) {
    elapsedTime += dt;
    abortStep = false;
    const bool changeBegun = sheetChangePending;
    processEvent(rootEvent);
    // The event that began a sheet change fires again on this step and finishes it. One that
    // does not (its hero stepped back over the line just crossed) would leave the panel over
    // the controls, taking every key and touch, for good: the change is finished here instead.
    if (changeBegun && sheetChangePending) finishSheetChange();
    // Spawning may hand in more objects (a prop dropping something): they wait for the next step.
    GameObjectList arrived;
    arrived.swap(pendingObjects);
    for (GameObject* object : arrived) spawnObject(object, getBatchNodeWithKey(kForegroundObjectBatch));
}

Event* LevelManager::processEvent(Event* event) {
    if (event->finished) {
        std::vector<Event*> done;
        for (Event* child : event->children) {
            if (Event* finished = processEvent(child)) done.push_back(finished);
            if (abortStep) return nullptr;
        }
        std::erase_if(event->children, [&](const ink::RefPtr<Event>& child) {
            return std::find(done.begin(), done.end(), child.get()) != done.end();
        });
        return event->children.empty() ? event : nullptr;
    }

    bool fires = true;
    for (const Condition* condition : event->conditions) fires = holds(*condition, *event) && fires;
    if (fires) {
        if (event->startTime == 0) event->startTime = elapsedTime;
        eventWorkLeft = kMaxEventWork;
        for (Action* action : event->actions) {
            if (event->duration == -1 && action->kind == ACTION_CREATE_RANDOM) ++waveCount;
            processAction(action);
            // A sheet change shows its panel first: the event runs again from its first action.
            if (abortStep) return nullptr;
        }
        if (event->duration == 0 || (event->duration > 0 && elapsedTime - event->startTime >= event->duration)) {
            event->doneTime = elapsedTime;
            event->finished = true;
        }
        if (event->duration != 0) event->lastTime = elapsedTime;
    }
    if (!event->finished) return nullptr;
    return event->children.empty() ? event : nullptr;
}

bool LevelManager::holds(const Condition& condition, const Event& event) const {
    const char* value = condition.value.c_str();
    if (condition.type == "time") {
        const float since = event.parent && event.parent != rootEvent ? event.parent->doneTime : 0;
        return elapsedTime - since >= StringUtils::toFloat(value);
    }
    if (condition.type == "enemyCount") {
        const std::size_t enemies = stageScene ? stageScene->getEnemies().size() : 0;
        return static_cast<long long>(enemies) <= StringUtils::toInt(value);
    }
    if (condition.type == "heroPosition") {
        const Stickman* lead = leadHero();
        return lead && lead->getPositionX() >= StringUtils::toFloat(value);
    }
    if (condition.type == "lastCreation") return elapsedTime - event.lastTime >= StringUtils::toFloat(value);
    if (condition.type == "enemyType") return enemiesType == condition.value;
    return true;
}

void LevelManager::processAction(Action* action) {
    std::set<GameObject*> spawned;
    const auto put = [&](GameObject* object) {
        if (!spawnObject(object, batchFor(*action, *object))) return;
        spawned.insert(object);
        countUnspawned(*object, -1);
    };

    for (int i = 0; i < action->repeat && takeWork(eventWorkLeft); ++i) {
        switch (action->kind) {
        case ACTION_CREATE:
            if (i >= static_cast<int>(action->objects.size())) break;  // spent, or never built
            placeObject(*action, *action->objects[i]);
            put(action->objects[i]);
            break;
        case ACTION_CREATE_EACH:
            if (GameObject* object = createObject(action)) {
                placeObject(*action, *object);
                put(object);
            }
            break;
        case ACTION_CREATE_RANDOM:
            if (!createRandomEnemy(*action, put)) i = action->repeat;
            break;
        case ACTION_BEHAVIOR:
            runBehavior(*action);
            break;
        case ACTION_BACKGROUND_LIMIT:
            if (background) {
                background->setMinX(action->minX);
                background->setMaxX(action->maxX);
            }
            break;
        case ACTION_CHANGE_ENEMY_TYPE:
            changeEnemyType(*action);
            break;
        default:
            break;
        }
        if (abortStep) break;
    }
    // What "createEach" and "createRandom" built and could not spawn is dropped: they build
    // afresh each time they fire. "create" keeps its objects for the stage's lifetime.
    const bool buildsOnFiring = action->kind == ACTION_CREATE_EACH || action->kind == ACTION_CREATE_RANDOM;
    std::erase_if(action->objects, [&](const ink::RefPtr<GameObject>& object) {
        if (spawned.contains(object.get())) return true;
        if (buildsOnFiring) countUnspawned(*object, -1);
        return buildsOnFiring;
    });
}

bool LevelManager::takeWork(int& budget) {
    if (budget > 0) {
        --budget;
        return true;
    }
    if (!eventWorkLogged) {
        eventWorkLogged = true;
        ink::log("%s: an event asks for more than %d things at once; the rest is not done", stageFilePath.c_str(),
                 kMaxEventWork);
    }
    return false;
}

void LevelManager::countUnspawned(GameObject& object, int change) {
    unspawnedObjects += change;
    if (dynamic_cast<StageEnemy*>(&object)) unspawnedEnemies += change;
}

bool LevelManager::hasRoomForObjects() {
    const bool staged = stageScene != nullptr;
    const std::size_t objects =
        (staged ? stageScene->getObjects().size() : 0) + pendingObjects.size() + static_cast<std::size_t>(unspawnedObjects);
    const std::size_t enemies = (staged ? stageScene->getEnemies().size() : 0) + static_cast<std::size_t>(unspawnedEnemies);
    if (objects < kMaxLiveObjects && enemies < kMaxLiveEnemies) return true;
    if (!liveObjectsLogged)
        ink::log("%s: the stage holds %zu objects and %zu enemies, the most it may (%zu, %zu); the script builds no more "
                 "until some are gone", stageFilePath.c_str(), objects, enemies, kMaxLiveObjects, kMaxLiveEnemies);
    liveObjectsLogged = true;
    return false;
}

bool LevelManager::createRandomEnemy(Action& action, const std::function<void(GameObject*)>& put) {
    const std::optional<std::string> className = getRandomEnemyClassName();
    if (!className) return false;
    action.className = *className;
    GameObject* enemy = createObject(&action);
    if (!enemy) return true;
    // It drops in from above, beyond the window's right edge or mirrored about the stage origin.
    const ink::Size window = ink::Director::shared().getWinSize();
    const unsigned spread = std::max(1u, static_cast<unsigned>(window.width) / 2);
    const Stickman* lead = leadHero();
    float x = (lead ? lead->getObjPosition().x : 0) + window.width + static_cast<float>(ink::randomU32() % spread);
    if (ink::randomU32() & 1) x = -x;
    enemy->setPosition(x, window.height);
    enemy->setObjPosition(enemy->getPosition());
    put(enemy);
    return true;
}

void LevelManager::placeObject(const Action& action, GameObject& object) const {
    const ink::Size window = ink::Director::shared().getWinSize();
    std::optional<ink::Point> point;
    switch (action.positionKind) {
    case ACTION_RANDOM: {
        const unsigned width = std::max(1u, static_cast<unsigned>(window.width));
        const unsigned height = std::max(1u, static_cast<unsigned>(window.height));
        const float x = static_cast<float>(ink::randomU32() % width) + action.coord.x;
        point = ink::Point(x, static_cast<float>(ink::randomU32() % height) + action.coord.y);
        break;
    }
    case ACTION_RELATIVE:
        point = (leadHero() ? leadHero()->getObjPosition() : ink::Point()) + action.coord;
        break;
    case ACTION_ABSOLUTE:
        point = action.coord;
        break;
    default:
        break;
    }
    if (point) {
        if (action.kind == ACTION_CREATE) object.setObjPosition(*point);
        else object.setPosition(*point);
    }
    object.setObjPosition(object.getPosition());
}

void LevelManager::runBehavior(const Action& action) {
    if (!action.selector) return;
    // Target -1 calls the function on the stage. Other targets are looked up by tag, foreground
    // objects first, only to report them.
    if (action.target == -1) {
        if (stageScene) (stageScene->*action.selector)();
        return;
    }
    ink::Node* receiver = nullptr;
    for (const char* key : {kForegroundObjectBatch, kBackgroundObjectBatch}) {
        if (ink::Node* batch = getBatchNodeWithKey(key)) receiver = batch->getChildByTag(action.target);
        if (receiver) break;
    }
    // Every scene function belongs to the stage; an object has none of them to run.
    if (receiver)
        ink::log("%s: a \"behavior\" action targets object %d, but scene functions run on the stage only; skipped",
                 stageFilePath.c_str(), action.target);
}

void LevelManager::changeEnemyType(const Action& action) {
    if (action.sheet == enemiesType) return;
    nextEnemiesType = action.sheet;
    if (!sheetChangePending) {
        // The loading panel is drawn while workers decode the new sheet; the next step
        // takes it over.
        sheetChangePending = true;
        abortStep = true;
        if (stageScene) stageScene->showLoadingPanel();
        ink::TextureCache::shared().prepareImages(enemyPages(action.sheet, enemyFrames));
        return;
    }
    finishSheetChange();
}

void LevelManager::finishSheetChange() {
    sheetChangePending = false;
    changeSheet();
    // Decoded by now, or waited for behind the panel; on the device by the next frame.
    ink::TextureCache::shared().finishPreparing();
    if (stageScene) stageScene->hideLoadingPanel();
}

void LevelManager::changeSheet() {
    if (ink::Node* batch = getBatchNodeWithKey(kEnemyBatch)) batch->removeFromParent();
    batchNodes.erase(kEnemyBatch);
    ink::SpriteFrameCache::shared().removeSpriteFramesFromFile(enemiesType + ".plist");
    // The old sheet's pages leave the device with the last sprite that shows them.
    for (const std::string& page : enemyPages(enemiesType, {""})) ink::TextureCache::shared().removeTextureForKey(page);
    enemiesType = nextEnemiesType;
    nextEnemiesType.clear();
    makeBatch(kEnemyBatch, enemiesType, kEnemyZOrder);
    // Enemy movements are read again against the new frames.
    ActionsRepository::sharedInstance()->reset();
}

bool LevelManager::createsEnemies() const {
    if (enemiesCreated > 0) return true;  // built with the file
    const std::function<bool(const Event&)> anyIn = [&](const Event& event) {
        const bool here = std::any_of(event.actions.begin(), event.actions.end(), [](const ink::RefPtr<Action>& action) {
            if (action->kind == ACTION_CREATE_RANDOM) return true;
            return action->kind == ACTION_CREATE_EACH && action->repeat > 0 && isEnemyClassName(action->className);
        });
        return here || std::any_of(event.children.begin(), event.children.end(),
                                   [&](const ink::RefPtr<Event>& child) { return anyIn(*child); });
    };
    return anyIn(*rootEvent);
}

// --- objects ---

GameObject* LevelManager::createObject(Action* action) {
    if (!hasRoomForObjects()) return nullptr;
    GameObject* object = buildObject(*action);
    if (!object) {
        ink::log("%s: no object of class \"%s\"; skipped", stageFilePath.c_str(), action->className.c_str());
        return nullptr;
    }
    const bool plain = action->className == "GameObject" || action->className == "LiftableObject";
    if (plain) {
        const float height = object->getContentSize().height;
        object->setAnchorPoint({0.5f, action->foreground && height > 0 ? 10 / height : 0});
        object->setScale(action->scale);
    }
    if (auto* enemy = dynamic_cast<StageEnemy*>(object); enemy && !plain) {
        if (auto* character = dynamic_cast<Character*>(object)) scaleEnemy(*character, *enemy);
    } else {
        // The script's values replace what the object set for itself.
        object->setLandable(action->landable);
        object->setPhysicsEnabled(action->physics);
    }
    object->setTag(action->tag);
    object->setStageServices(this);
    action->objects.emplace_back(object);
    countUnspawned(*object, +1);
    return object;
}

GameObject* LevelManager::buildObject(const Action& action) {
    const std::string& name = action.className;
    if (name == "MrK2") {
        GameObject* boss = makeObjectByName("MrK");
        // "MrK2" is no class of its own, only MrK with another chance to block.
        if (auto* character = dynamic_cast<Character*>(boss)) character->setChanceToBlock(90);
        return boss;
    }
    if (name == "GameObject") {
        GameObject* object = GameObject::create();
        // A missing frame still yields an object, just without a picture.
        if (ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(action.normalImage))
            object->setDisplayFrame(frame);
        return object;
    }
    if (name == "LiftableObject") {
        LiftableObject* crate = LiftableObject::create(action.normalImage, action.liftedImage, action.landable);
        // Crates hit harder further into the game, as the enemies do.
        if (crate) crate->setDamage(StringUtils::truncate(crate->getDamage() * getStatMultiplier(stageNumber())));
        return crate;
    }
    return makeObjectByName(name);
}

GameObject* LevelManager::makeObjectByName(const std::string& name) { return makeStageObject(name); }

bool LevelManager::isEnemyClassName(const std::string& name) { return isStageEnemy(name); }

void LevelManager::scaleEnemy(Character& enemy, StageEnemy& brain) {
    totalEnemyCoins += enemy.getCoins();
    brain.setTarget(nearestHero(enemy));
    brain.setAllies(stageScene ? &stageScene->getEnemies() : nullptr);

    float stage = getStatMultiplier(stageNumber());
    if (waveCount > 0) stage = static_cast<float>(stage + waveCount / 3.0);
    const DataManager* data = DataManager::sharedManager();
    const float difficulty = data->activeData ? data->activeData->difficultyMultiplier : 1.0f;
    const float strength = stage * difficulty;

    // Two heroes deal more damage; the enemies take more to beat, so that a stage lasts about
    // as long as it does alone.
    const float heroes = partner ? 1 + kHitPointsPerExtraHero : 1;
    enemy.setMaxHp(StringUtils::truncate(enemy.getMaxHp() * strength * heroes));
    enemy.setHP(enemy.getMaxHp());
    enemy.setPower(StringUtils::truncate(enemy.getPower() * strength));
    const bool classic = stageMode() == StageScene::MODE_CLASSIC;
    if (difficulty < 1) {
        if (classic) enemy.setCoins(StringUtils::truncate(enemy.getCoins() * stage));
    } else {
        if (classic) enemy.setCoins(StringUtils::truncate(enemy.getCoins() * strength * 0.5));
        enemy.setExperience(enemy.getExperience() * strength);
    }
    brain.initAI();
    ++enemiesCreated;
}

namespace {

// Slot 1 holds Slash; every other slot Ryan.
bool slashPlays() { return DataManager::sharedManager()->activeCharacter == 1; }

}  // namespace

std::vector<std::string> LevelManager::firstPictures(const std::string& stageFilePath) {
    std::vector<std::string> pictures = {slashPlays() ? Slash::kTexture : Ryan::kTexture};
    DataManager::sharedManager()->asPartner([&] { pictures.emplace_back(slashPlays() ? Slash::kTexture : Ryan::kTexture); });
    const std::optional<std::string> text = ink::FileUtils::shared().getStringFromFile(stageFilePath);
    tinyxml2::XMLDocument document;
    if (!text || document.Parse(text->data(), text->size()) != tinyxml2::XML_SUCCESS) return pictures;
    const XMLElement* root = document.FirstChildElement();
    if (!root) return pictures;
    const auto sheetOf = [&](const char* element, const char* attribute) {
        const XMLElement* found = root->FirstChildElement(element);
        const char* sheet = found ? found->Attribute(attribute) : nullptr;
        if (sheet && *sheet) pictures.push_back(std::string(sheet) + ".png");
        return found != nullptr;
    };
    sheetOf("background", "batchFile");
    if (const XMLElement* enemies = root->FirstChildElement("enemiesType")) {
        const std::vector<std::string> pages = enemyPages(textOrEmpty(enemies->Attribute("value")), enemyFramesNamed(*root));
        pictures.insert(pictures.end(), pages.begin(), pages.end());
        pictures.push_back(std::string(kObjectSheet) + ".png");
    }
    return pictures;
}

void LevelManager::makeHero() {
    hero = makeHeroOfActiveSlot(kHeroBatch);
    addPartner();
}

Stickman* LevelManager::addPartner() {
    // Built from the second player's own slot, on a batch of its own (the other hero's sheet);
    // a partner that cannot be built stays out, and the first plays alone.
    if (!partner && hero && stageScene)
        DataManager::sharedManager()->asPartner([this] { partner = makeHeroOfActiveSlot(kPartnerBatch); });
    return partner.get();
}

void LevelManager::removePartner() {
    if (!partner) return;
    partner->removeFromParent();
    std::erase_if(stageScene->getObjects(), [this](const auto& object) { return object == partner; });
    if (ink::Node* batch = getBatchNodeWithKey(kPartnerBatch)) batch->removeFromParent();
    batchNodes.erase(kPartnerBatch);
    partner = nullptr;
}

Stickman* LevelManager::makeHeroOfActiveSlot(const char* batchKey) {
    const int slot = DataManager::sharedManager()->activeCharacter;
    if (slot != 0 && slot != 1) ink::log("Save slot %d has no hero; Ryan plays", slot);
    const bool slash = slashPlays();
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile(slash ? Slash::kSheet : Ryan::kSheet);
    const char* texture = slash ? Slash::kTexture : Ryan::kTexture;
    Stickman* made = slash ? static_cast<Stickman*>(Slash::create()) : Ryan::create();
    ink::Node* batch = made ? ink::SpriteBatchNode::create(texture) : nullptr;
    if (!batch) {
        // A hero without his picture would fight unseen.
        const bool pictureLoads = ink::TextureCache::shared().addImage(texture) != nullptr;
        refuse(std::string(pictureLoads ? (slash ? Slash::kSheet : Ryan::kSheet) : texture) +
               ": the hero's sheet cannot be loaded; no hero");
        return nullptr;
    }
    addBatch(batchKey, batch, kHeroZOrder);
    made->setStageServices(this);
    if (stageScene) stageScene->getObjects().emplace_back(made);
    batch->addChild(made);
    return made;
}

const Stickman* LevelManager::leadHero() const {
    const bool firstDown = !hero || hero->getStatus() == STATUS_DEAD;
    return firstDown && partner && partner->getStatus() != STATUS_DEAD ? partner.get() : hero.get();
}

Stickman* LevelManager::nearestHero(const GameObject& object) const {
    if (!partner || partner->getStatus() == STATUS_DEAD) return hero.get();
    if (!hero || hero->getStatus() == STATUS_DEAD) return partner.get();
    const float x = object.getObjPosition().x;
    return std::fabs(partner->getObjPosition().x - x) < std::fabs(hero->getObjPosition().x - x) ? partner.get()
                                                                                                 : hero.get();
}

bool LevelManager::spawnObject(GameObject* object, ink::Node* batch) {
    // An object that already has a parent stays there, and a missing batch does not matter for it.
    if (!object->getParent()) {
        if (!batch) {
            ink::log("%s: no sprite batch for an object (the stage file gives no \"enemiesType\"); not spawned",
                     stageFilePath.c_str());
            return false;
        }
        batch->addChild(object);
    }
    // Without a stage there are no lists to join; being attached is enough.
    if (!stageScene) return true;
    stageScene->getObjects().emplace_back(object);
    if (dynamic_cast<StageEnemy*>(object)) {
        stageScene->getEnemies().emplace_back(object);
        // Within one parent, enemies anchored at their bottom edge are drawn over those anchored
        // elsewhere. The parent exists by now, either from before or from the batch above.
        object->getParent()->reorderChild(object, object->getAnchorPoint().y == 0 ? 1 : 0);
    }
    return true;
}

ink::Node* LevelManager::batchFor(const Action& action, GameObject& object) const {
    // For enemies the action's `foreground` flag has no say in the batch.
    if (dynamic_cast<StageEnemy*>(&object)) return getBatchNodeWithKey(kEnemyBatch);
    return getBatchNodeWithKey(action.foreground ? kForegroundObjectBatch : kBackgroundObjectBatch);
}

float LevelManager::getStatMultiplier(int stage) const {
    // Outside classic mode there are just two levels of strength, the first stage and all the
    // others.
    if (stageMode() != StageScene::MODE_CLASSIC) return stage == 1 ? 1.0f : 10.0f;
    // Two ranges with separate bases: 1 to 5 over stages 1 to 20, 10 to 15 over 21 to 40.
    if (stage <= 20) return 1 + static_cast<float>(stage - 1) * 0.21052632f;
    // Stage 30 gives 10 + 9 x 0.2631579, about 12.4.
    return 10 + static_cast<float>(stage - 21) * 0.2631579f;
}

std::optional<std::string> LevelManager::getRandomEnemyClassName() const {
    if (enemiesType == kSheetWithoutRandomEnemies) return std::nullopt;
    return randomStageEnemy();
}

ink::Node* LevelManager::makeBatch(const std::string& key, const std::string& sheet, int zOrder, ink::Point position) {
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile(sheet + ".plist");
    ink::SpriteBatchNode* batch = ink::SpriteBatchNode::create(sheet + ".png");
    // Without its picture the batch still groups sprites: they draw their own textures.
    ink::Node* node = batch ? static_cast<ink::Node*>(batch) : ink::Node::create();
    addBatch(key, node, zOrder, position);
    return node;
}

void LevelManager::addBatch(const std::string& key, ink::Node* batch, int zOrder, ink::Point position) {
    batch->setPosition(position);
    // Replaces the map's entry only. An older batch under the same key would stay on the stage
    // layer, which is why changeSheet removes it first.
    batchNodes[key] = batch;
    if (stageLayer) stageLayer->addChild(batch, zOrder);
}

// Without a stage the answers are stage 1 and classic mode, for which getStatMultiplier gives 1.
int LevelManager::stageNumber() const { return stageScene ? stageScene->getLevel() : 1; }

int LevelManager::stageMode() const { return stageScene ? stageScene->getMode() : StageScene::MODE_CLASSIC; }
