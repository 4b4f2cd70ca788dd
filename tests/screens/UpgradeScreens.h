#pragma once
// The upgrade screens as a player meets them: the game launched on the headless backend with
// the generated resources straight into one of the screens, for a save slot the test prepares,
// and fingers on what shows. Prices and values come from the data store and the combo tree, so
// the tests stay right when those are retuned.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/SkillUpgrade.h"
#include "screens/StatUpgrade.h"
#include "screens/UpgradeConfirmScene.h"
#include "support/StagePlaythrough.h"
#include "ui/VmTableViewInnerLayer.h"

// Every case runs at both design widths, 480 and 568 points.
class UpgradeScreens : public StagePlaythrough, public ::testing::WithParamInterface<float> {
protected:
    UpgradeScreens() : StagePlaythrough({GetParam(), kDesign.height}) {}

    // "<screen>-<width>-<what>.png" in the screenshot folder.
    void shot(const std::string& screenName, const std::string& what) {
        screenshot(screenName + "-" + std::to_string(static_cast<int>(GetParam())) + "-" + what);
    }

    struct Slot {
        int coins = 0;
        int stars = 0;           // spread over the first stages, three at most each
        bool guidesSeen = true;  // false: a new game, whose guides are still to show
    };

    // Stores slot 0 as the test wants it, and keeps the rating request away.
    void prepare(const Slot& slot) {
        DataManager* data = DataManager::sharedManager();
        data->prepareCharacterData(0);
        CharacterData& record = *data->activeData;
        // A slot that has played has the values of its stat levels, as its first hero stored them.
        if (record.maxHP == 0) {
            record.hp = record.maxHP = data->getValuePerLevel(record.hpLevel, "hp");
            record.power = data->getValuePerLevel(record.powerLevel, "power");
            record.critical = data->getValuePerLevel(record.criticalLevel, "critical");
            record.defense = data->getValuePerLevel(record.defenseLevel, "defense");
            record.special = data->getValuePerLevel(record.specialLevel, "special");
            record.rage = data->getValuePerLevel(record.rageLevel, "rage");
        }
        record.coins = slot.coins;
        record.starScores.clear();
        for (int left = slot.stars; left > 0; left -= 3) record.starScores.push_back(std::min(left, 3));
        data->saveActiveCharacterData();
        data->setShowedSkillUpgradeGuide(slot.guidesSeen);
        data->setShowedStatUpgradeGuide(slot.guidesSeen);
        data->setHasReviewed(true);
    }

    // Launches into the scene `make` builds; false when the game does not run.
    bool open(std::function<ink::Scene*()> make) {
        app.setFirstScene([make = std::move(make)] {
            DataManager::sharedManager()->prepareCharacterData(0);
            return make();
        });
        if (!app.launch(backend)) return false;
        frames(2);
        return true;
    }

    // The running scene's layer of type T, or null.
    template <class T>
    static T* screen() {
        ink::Scene* scene = ink::Director::shared().getRunningScene();
        if (!scene) return nullptr;
        for (ink::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    // A finger on the centre of a node's box, lifted a frame later, with the frame that
    // delivers the lift (and whatever scene change it asks for) played.
    void tapNode(const ink::Node* node) {
        ASSERT_NE(node, nullptr);
        const ink::Rect box = node->getBoundingBox();
        const ink::Vec2 centre = node->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()});
        tapAt(centre);
    }
    void tapAt(const ink::Vec2& point) {
        tapScreen(point);
        frames(2);
    }
    // Taps a cell of the skill list after bringing it into view, as the keyboard does.
    void tapCell(SkillTableBtn* cell) {
        ASSERT_NE(cell, nullptr);
        cell->focusGained();
        const ink::Rect frame = cell->focusFrame();
        tapAt({frame.getMidX(), frame.getMidY()});
    }

    // --- the skill list ---
    static std::string lettersOf(const Skill& skill) {
        std::string letters;
        for (const auto& node : skill) letters += upgrade::letterOf(node->getCommand());
        return letters;
    }
    static SkillTableBtn* cellFor(const SkillUpgrade* screen, const std::string& letters) {
        for (const auto& cell : screen->getTableView()->getInnerLayer()->getCells()) {
            auto* button = dynamic_cast<SkillTableBtn*>(cell.get());
            if (button && lettersOf(button->getSkill()) == letters) return button;
        }
        return nullptr;
    }
    // The first node under `node` with `tag`, depth first.
    static ink::Node* findTagged(ink::Node* node, int tag) {
        for (ink::Node* child : node->getChildren()) {
            if (child->getTag() == tag) return child;
            if (ink::Node* found = findTagged(child, tag)) return found;
        }
        return nullptr;
    }
    // The text of the first bitmap-font label among `node`'s children.
    static std::string labelText(const ink::Node* node) {
        for (const ink::Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const ink::LabelBMFont*>(child)) return label->getString();
        return "";
    }

    std::string storedSlot() { return host.getString(DataManager::slotKey(0), ""); }
    // The slot as stored, read back as the next launch reads it.
    CharacterData* reloadedSlot() {
        DataManager::sharedManager()->loadCharacterData(0);
        return DataManager::sharedManager()->activeData.get();
    }
};

#define UPGRADE_SCREENS_AT_BOTH_WIDTHS(suite)                                               \
    INSTANTIATE_TEST_SUITE_P(Widths, suite, ::testing::Values(480.0f, 568.0f),              \
                             [](const ::testing::TestParamInfo<float>& info) {             \
                                 return std::to_string(static_cast<int>(info.param));      \
                             })
