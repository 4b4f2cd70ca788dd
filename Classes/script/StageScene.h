#pragma once
// The stage as the script runner sees it: the layer its batches and background go into, the
// stage's object lists (shared with the runner, not copied), its stage number and mode, and the
// scene functions a script's "behavior" actions call. GameScene is the real one; tests drive
// the runner with small stand-ins. The lists and numbers are held here, so every stage keeps
// them alike and the runner reads them without asking the scene.

#include <vector>

#include "combat/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "script/Background.h"

class StageScene {
public:
    static constexpr int MODE_CLASSIC = 0;
    static constexpr int MODE_SURVIVAL = 1;

    virtual ~StageScene() = default;

    ink::Node& getStageLayer() { return *stageLayer; }
    GameObjectList& getObjects() { return objects; }
    GameObjectList& getEnemies() { return enemies; }
    // 1-based stage number.
    int getLevel() const { return level; }
    int getMode() const { return mode; }
    // The scene keeps the background (retains it) for the whole stage.
    void setBackground(Background* newBackground) { background = newBackground; }

    // The scene functions of stage events. A stage that does not stage one says so in the log
    // rather than failing the script.
    virtual void hideGoSign() { unavailable("hideGoSign"); }
    virtual void showGuide1() { unavailable("showGuide1"); }
    virtual void showGuide2() { unavailable("showGuide2"); }
    virtual void gogogo() { unavailable("gogogo"); }
    virtual void bossIntro() { unavailable("bossIntro"); }
    virtual void showLoadingPanel() { unavailable("showLoadingPanel"); }
    virtual void hideLoadingPanel() { unavailable("hideLoadingPanel"); }

protected:
    ink::Node* stageLayer = nullptr;  // set by the stage: the layer it is, or one it owns
    int level = 0;
    int mode = MODE_CLASSIC;
    GameObjectList objects;
    GameObjectList enemies;
    ink::RefPtr<Background> background;

private:
    static void unavailable(const char* name) { ink::log("Stage function %s is not available on this stage", name); }
};

// A "selector" of a stage script: one of the scene functions above.
using SceneFunction = void (StageScene::*)();
