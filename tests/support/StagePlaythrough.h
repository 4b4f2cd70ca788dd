#pragma once
// A stage played the way a player plays it: the game launched on the headless backend straight
// into a stage (as the command line's --stage does), and fingers on the on-screen buttons'
// centres, delivered through the backend's touch script, the application's frame and the
// director's touch dispatcher. Nothing calls the hero: the test only watches it.
//
// The script reacts to what it sees ("hold right until the hero reaches the crate"), so it
// stays the same script when the street's numbers are tuned; with a fixed seed every run of it
// plays the very same frames.
//
// StagePlaythroughOn<B> plays on another backend built from a frame size, such as the real
// window; the fingers and screenshots are the headless backend's script.

#include <map>

#include "data/DataManager.h"
#include "engine/scene/Scene.h"
#include "stage/GameScene.h"
#include "stage/LoadingScene.h"
#include "support/GamePlaythrough.h"

template <class StageBackend>
class StagePlaythroughOn : public GamePlaythroughOn<StageBackend> {
    using Base = GamePlaythroughOn<StageBackend>;

protected:
    using Base::app;
    using Base::backend;
    using Base::frame;
    using Base::kDesign;
    using Base::until;

    explicit StagePlaythroughOn(ink::Size frameSize = ink::HeadlessBackend::frameSizeFor(Base::kDesign))
        : Base(frameSize) {}

    // Launches into the loading scene of the stage with the first save slot (a fresh Ryan) and
    // plays until the stage steps; false when it never does.
    bool start(int level, int mode = StageScene::MODE_CLASSIC) {
        const bool launched = this->launch([level, mode] {
            DataManager::sharedManager()->prepareCharacterData(0);
            return LoadingScene::scene(level, mode);
        });
        if (!launched) return false;
        return until([this] { return (stage = Base::template running<GameScene>()) && stage->isStepping(); }, 300);
    }

    // --- fingers: one per button, on its centre; they reach the game with the next frame ---
    void press(short button) { touch(button, ink::TouchPhase::Began); }
    void release(short button) { touch(button, ink::TouchPhase::Ended); }
    void tap(short button) {
        press(button);
        frame();
        release(button);
    }
    bool isDown(short button) const { return down_.count(button) > 0 && down_.at(button); }
    ink::Vec2 centreOf(short button) const {
        const ink::Rect box = hud()->btn(button)->getBoundingBox();
        return hud()->convertToWorldSpace({box.getMidX(), box.getMidY()});
    }

    Stickman* hero() const { return stage->getHero(); }
    HUDLayer* hud() const { return stage->getHUDLayer(); }

    GameScene* stage = nullptr;

private:
    void touch(short button, ink::TouchPhase phase) {
        down_[button] = phase == ink::TouchPhase::Began;
        backend.touchAt(backend.currentFrame(), phase, button, centreOf(button));
    }

    std::map<short, bool> down_;
};

class StagePlaythrough : public StagePlaythroughOn<ink::HeadlessBackend> {
protected:
    explicit StagePlaythrough(ink::Size design = kDesign)
        : StagePlaythroughOn(ink::HeadlessBackend::frameSizeFor(design)) {
        // Only the frames a test looks at (a pixel read, a screenshot) are drawn; the game steps
        // the same.
        backend.setDrawing(false);
    }
};
