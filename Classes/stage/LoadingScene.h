#pragma once
// The short screen between choosing a stage and playing it: a picture shows for at least
// kLoadDelay while the stage's sheets are decoded and the stage scene is built behind it, then
// fades out, and the stage takes its place.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"

class LoadingScene : public ink::Layer {
public:
    static constexpr float kLoadDelay = 0.5f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kPrepareDelay = 1.0f / 30;

    // What happens when the stage cannot be built; `message` says which stage and file.
    using LoadFailedHandler = std::function<void(const std::string& message)>;

    static ink::Scene* scene(int level, int mode);
    static LoadingScene* create(int level, int mode);
    using Layer::init;
    bool init(int level, int mode);
    void onEnter() override;

    // Starts decoding the pictures the stage shows from its first frame; lets go of the
    // others'.
    void prepareStagePictures();
    // Builds the stage scene once, then fades the picture out.
    void loadLevel();
    // The stage's pictures decoded (waiting for them if need be), the stage takes over.
    void replaceScene();

    // Replaces the default, which goes back to the main menu (the command line, for one,
    // exits instead). An empty handler restores the default.
    static void setLoadFailedHandler(LoadFailedHandler handler);

    int getLevel() const { return level; }
    int getMode() const { return mode; }
    ink::Scene* getStageScene() const { return stageScene.get(); }

protected:
    ~LoadingScene() override = default;

private:
    // `problem` names the file at fault, when the stage scene could tell.
    void loadFailed(const std::string& problem);

    int level = 0;
    int mode = 0;
    ink::RefPtr<ink::Scene> stageScene;
    std::vector<std::string> stagePictures;  // decoded ahead of the stage
    ink::Sprite* backgroundSprite = nullptr;  // a child
    ink::LayerColor* darkening = nullptr;     // a child over the picture: its fade
};
