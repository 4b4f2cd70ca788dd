#pragma once
// The stage script runner. It reads a stage file (the enemy sheet, the reward, the background,
// a tree of timed events), builds the hero and the sprite batches, and on every step fires the
// events whose conditions hold: their actions build, place and spawn enemies, items and props,
// call scene functions, swap the enemy sheet and limit the camera. Objects made during play
// (drops, projectiles) enter the stage through it too.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ai/StageEnemy.h"
#include "combat/Stickman.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "script/Action.h"
#include "script/Background.h"
#include "script/Event.h"
#include "script/RunnerServices.h"
#include "script/StageScene.h"

namespace tinyxml2 {
class XMLElement;
}

class LevelManager : public ink::Ref, public RunnerServices {
public:
    static constexpr int kBatchCapacity = 29;
    // What a second hero adds to every enemy's hit points, as a share of them. Measured with the
    // bot (--autoplay 1-40 --players 2, seeds 1 to 8): two heroes who split the coins and share
    // the experience clear the campaign in about the time one does at this share; at a tenth
    // and more they lose the second act's first stages on some seeds.
    static constexpr float kHitPointsPerExtraHero = 0.05f;

    // Reads and runs the stage file at `stageFilePath` (a full path) on `stageScene`; null,
    // with the file and the problem in the log (and in `problem`, if given), when the file
    // cannot be read or parsed or the hero cannot be built.
    static LevelManager* create(const std::string& stageFilePath, StageScene* stageScene,
                                std::string* problem = nullptr);
    // A runner without a stage file that only builds the hero on `layer` (upgrade previews).
    static LevelManager* createForHero(ink::Node* layer);
    // The sheets the stage at `stageFilePath` draws from its first frame: the hero's, the
    // background's, the enemies' and the props'. A file that cannot be read names fewer (its
    // build says why).
    static std::vector<std::string> firstPictures(const std::string& stageFilePath);
    bool init(const std::string& stageFilePath, StageScene* stageScene);
    bool initForHero(ink::Node* layer);

    // Once per frame: fires due events, then spawns what was handed in.
    void step(float dt);
    // True while any event is pending.
    bool hasMoreEvents() const { return !rootEvent->children.empty(); }
    // Whether the script brings on any enemy: one built with the file, or an event anywhere in
    // the tree that creates some when it fires.
    bool createsEnemies() const;

    // --- the stage file ---
    void parse(const tinyxml2::XMLElement& root);
    Event* parseEvent(const tinyxml2::XMLElement& element);
    Action* parseAction(const tinyxml2::XMLElement& element);
    void parseBackground(const tinyxml2::XMLElement& element);
    // Kind value of an action "type" (or a "position"); ACTION_INVALID for any other name.
    static std::int16_t convertToEnum(const char* name);
    // The scene function of a "selector" name, or null.
    static SceneFunction getFunctionPointer(const char* name);
    // Chooses the stage music from the background sheet's last path component.
    void selectBGM(const char* batchFile);

    // --- events ---
    // Evaluates `event` and its subtree: the event when it is finished with no children left.
    Event* processEvent(Event* event);
    void processAction(Action* action);
    // Reloads the enemy sheet as `nextEnemiesType`.
    void changeSheet();
    // The second half of a sheet change: the reload, and the panel taken away.
    void finishSheetChange();

    // --- objects (the batches by key and the objects handed in: RunnerServices) ---
    // Builds one object for `action` and appends it to the action's objects; null (with a log
    // line) for a class name that builds nothing.
    GameObject* createObject(Action* action);
    // An object of the class-name table, or null for a name it does not know.
    virtual GameObject* makeObjectByName(const std::string& name);
    // Whether `name` builds an enemy (the boss with his guard up, "MrK2", too).
    static bool isEnemyClassName(const std::string& name);
    // The hero of the active save slot, with its batch, and the second player's hero of the
    // other slot when a second player has joined.
    void makeHero();
    // Puts an object on the stage: into `batch` (unless already placed in one) and the lists;
    // false when there is no batch to put it in.
    bool spawnObject(GameObject* object, ink::Node* batch);
    // Strength of enemies and thrown objects on `stage` of this runner's mode.
    float getStatMultiplier(int stage) const;
    // A random regular enemy of the current sheet; none on the sheet without them.
    std::optional<std::string> getRandomEnemyClassName() const;

    // --- read by the stage scene ---
    float getElapsedTime() const { return elapsedTime; }
    int getReward() const { return reward; }
    int getTotalEnemyCoins() const { return totalEnemyCoins; }
    int getEnemiesCreated() const { return enemiesCreated; }
    const std::string& getBgmFile() const { return bgmFile; }
    const ink::Size& getLevelSize() const { return levelSize; }
    Stickman* getHero() const { return hero.get(); }
    // The second player's hero; null while one plays alone.
    Stickman* getPartner() const { return partner.get(); }
    // The second player's hero joins the stage (on a stage scene with a hero, while a second
    // player has joined), or leaves it; null when it cannot be built.
    Stickman* addPartner();
    void removePartner();
    // The hero the script goes by (where the street has got to, where enemies come from): the
    // first hero, or the second once the first is down.
    const Stickman* leadHero() const;
    // The hero standing nearer to `object` of those still fighting (the first on a tie, and
    // the first when both are down).
    Stickman* nearestHero(const GameObject& object) const;
    Background* getBackground() const { return background.get(); }
    const std::string& getEnemiesType() const { return enemiesType; }
    int getWaveCount() const { return waveCount; }
    Event* getRootEvent() const { return rootEvent.get(); }

protected:
    ~LevelManager() override = default;

private:
    void makeRootEvent();
    // The hero of the active slot on a new batch stored under `batchKey`, in the stage's
    // objects; null (refused) when its sheet cannot be loaded.
    Stickman* makeHeroOfActiveSlot(const char* batchKey);
    // Logs `problem` and keeps the first one for the caller of create(); false.
    bool refuse(const std::string& problem);
    // The "event" children of `events` (or none) become `parent`'s.
    void parseChildEvents(const tinyxml2::XMLElement* events, Event& parent);
    bool holds(const Condition& condition, const Event& event) const;
    // One more thing done from `budget`; false (logged once) when it is spent.
    bool takeWork(int& budget);
    // Keeps count of the objects (and enemies) built for actions and not spawned yet.
    void countUnspawned(GameObject& object, int change);
    // Whether the stage's objects and enemies (on the stage, handed in, or built and not yet
    // spawned) leave room for one more; logged once when they do not.
    bool hasRoomForObjects();
    void placeObject(const Action& action, GameObject& object) const;
    GameObject* buildObject(const Action& action);
    // False when the sheet has no random enemies: the action stops.
    bool createRandomEnemy(Action& action, const std::function<void(GameObject*)>& put);
    void runBehavior(const Action& action);
    void changeEnemyType(const Action& action);
    void scaleEnemy(Character& enemy, StageEnemy& brain);
    ink::Node* batchFor(const Action& action, GameObject& object) const;
    // Loads "<sheet>.plist" and makes a batch on "<sheet>.png" at `zOrder`, stored under `key`.
    ink::Node* makeBatch(const std::string& key, const std::string& sheet, int zOrder, ink::Point position = {});
    void addBatch(const std::string& key, ink::Node* batch, int zOrder, ink::Point position = {});
    int stageNumber() const;
    int stageMode() const;

    std::string stageFilePath;
    std::string loadProblem;
    ink::RefPtr<Event> rootEvent;
    float elapsedTime = 0;
    StageScene* stageScene = nullptr;  // not owned: the stage scene owns this runner
    ink::Node* stageLayer = nullptr;   // where batches go: the stage scene's layer, or a preview's
    ink::RefPtr<Background> background;
    int totalEnemyCoins = 0;
    int reward = 0;
    int enemiesCreated = 0;
    std::string bgmFile;
    ink::Size levelSize;
    ink::RefPtr<Stickman> hero;
    ink::RefPtr<Stickman> partner;
    std::string enemiesType;
    int waveCount = 0;
    bool abortStep = false;
    bool sheetChangePending = false;
    std::string nextEnemiesType;
    // The frame prefixes of the enemies the file sends: on a new sheet, the pages to decode.
    std::vector<std::string> enemyFrames;
    int unspawnedObjects = 0;  // built for actions, not on the stage yet
    int unspawnedEnemies = 0;  // of those
    int eventWorkLeft = 0;        // of the event firing now
    bool eventWorkLogged = false;
    bool liveObjectsLogged = false;
};
