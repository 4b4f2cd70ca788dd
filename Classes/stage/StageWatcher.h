#pragma once
// Someone outside play who follows every stage: recording it, or checking a replay of it. Told
// just before a stage is built (nothing of it exists yet, so whatever it starts from can still
// be set), once it is built, when a second player drops in and when its end panel shows. One
// watcher at a time.

class GameScene;

class StageWatcher {
public:
    virtual ~StageWatcher() = default;

    virtual void stageBuilding(int level, int mode) = 0;
    virtual void stageBuilt(GameScene& stage) = 0;
    virtual void endPanelShown(GameScene& stage) = 0;
    // Just before the second player's hero drops in mid-stage (the slot it is built from can
    // still be read as it was).
    virtual void partnerJoining(GameScene&) {}

    // Null while nobody watches.
    static StageWatcher* current();
    // Replaces the watcher; null for none.
    static void watch(StageWatcher* watcher);
    // Stops watching, if `watcher` is the one watching.
    static void unwatch(StageWatcher* watcher);
};
