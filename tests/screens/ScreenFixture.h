#pragma once
// A menu screen of the real game, launched headless on the generated resources and worked with
// touches and the Back key as a player would; helpers to prepare the save slots it reads.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/DataManager.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/StagePlaythrough.h"

class ScreenFixture : public StagePlaythrough {
protected:
    explicit ScreenFixture(ink::Size design = kDesign) : StagePlaythrough(design) {}

    // Launches into the screen and lets it settle (the first frame, a scene switch).
    template <class Screen>
    Screen* open() {
        if (!launch([] { return Screen::scene(); })) return nullptr;
        frames(2);
        return running<Screen>();
    }

    // A tap on the node's centre, lifted in the next frame; the frame after that has seen it.
    void tapOn(const ink::Node& node) {
        const ink::Rect box = node.getBoundingBox();
        const ink::Node* parent = node.getParent();
        tapScreen(parent ? parent->convertToWorldSpace({box.getMidX(), box.getMidY()}) : box.origin);
        frame();
    }
    void tapOnChild(const ink::Node& parent, int tag) {
        const ink::Node* child = parent.getChildByTag(tag);
        ASSERT_NE(child, nullptr) << "no child tagged " << tag;
        tapOn(*child);
    }

    // A finger put down at `from`, moved to `to` over `steps` frames and lifted there.
    void drag(ink::Vec2 from, ink::Vec2 to, int steps = 8) {
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Began, kDragFinger, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            backend.touchAt(backend.currentFrame(), ink::TouchPhase::Moved, kDragFinger, from + (to - from) * t);
            frame();
        }
        backend.touchAt(backend.currentFrame(), ink::TouchPhase::Ended, kDragFinger, to);
        frame();
    }

    void pressBack() {
        backend.eventAt(backend.currentFrame(), ink::PlatformEvent::Kind::Back);
        frames(2);
    }

    // Writes a slot as a player who got this far would have left it.
    static void prepareSlot(int slot, int levelsCompleted, const std::map<int, int>& starsByStage = {}) {
        DataManager* data = DataManager::sharedManager();
        data->prepareCharacterData(slot);
        data->activeData->levelsCompleted = levelsCompleted;
        for (const auto& [stage, stars] : starsByStage) data->setStarScore(stars, stage);
        data->saveActiveCharacterData();
    }

    // Whether the effect (a name under the resource folder) was played.
    bool played(const std::string& sound) const {
        for (const std::string& effect : audio->playedEffects())
            if (effect.ends_with("/" + sound)) return true;
        return false;
    }

private:
    static constexpr int kDragFinger = 101;
};

// The same screen at both design widths, for the screenshots.
class ScreenAtBothWidths : public ScreenFixture, public ::testing::WithParamInterface<float> {
protected:
    ScreenAtBothWidths() : ScreenFixture({GetParam(), 320}) {}

    // "<name>_<width>.png" in the screenshot folder.
    void screenshotAtWidth(const std::string& name) {
        screenshot(name + "_" + std::to_string(static_cast<int>(GetParam())));
    }
};
