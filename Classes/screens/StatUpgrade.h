#pragma once
// The screen on which coins buy levels of the active hero's six stats.

#include <string>

#include "combat/Stickman.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"

namespace ink {
class Scene;
}

// "hp" gives "hpLevel": the key of a stat's level in the save slot.
std::string makeKeyLevel(const std::string& stat);

class StatUpgrade : public ink::Layer {
public:
    static constexpr int kExitTag = 10;
    static constexpr int kSkillsTag = 11;
    static constexpr int kBuyTag = 12;
    static constexpr int kDescriptionTag = 14;
    static constexpr int kPriceTag = 15;
    static constexpr int kFirstStatTag = 16;
    static constexpr int kGuidePageTag = 22;
    static constexpr int kGuideMenuTag = 23;
    static constexpr int kStatMenuTag = 24;
    static constexpr int kWarningTag = 25;
    static constexpr int kButtonMenuTag = 26;

    struct Stat {
        int tag;
        const char* caption;
        const char* name;
        const char* description;
    };
    static const Stat kStats[6];

    static ink::Scene* scene();
    static StatUpgrade* create();
    bool init() override;
    void update(float dt) override;
    void keyBackClicked() override;

    void itemSelected(ink::Ref* sender);
    void buy(ink::Ref* sender);
    void menuItemClicked(ink::Ref* sender);
    void removeWarning();
    void showNextGuide();

    // --- read by tests ---
    Stickman* getHero() const { return hero.get(); }
    ink::MenuItem* getUpgradeButton() const { return upgradeButton; }
    ink::MenuItem* getSelectedItem() const { return selectedItem; }
    ink::LabelBMFont* getIncreaseLabel() const { return increaseLabel; }
    ink::LabelTTF* getCoinsLabel() const { return coinsLabel; }
    ink::Node* getDescriptionPanel() const { return descriptionPanel; }
    int getUpgradeCost() const { return upgradeCost; }
    // The button of a stat by its tag, or null.
    ink::MenuItem* statButton(int tag) const;

private:
    void showStatList(ink::Node* frame);
    void setupMenus();
    void setupStatItems();
    void setupLabels();
    void showGuide();
    bool makeNewGuide();
    void showWarning();
    // The hero's value that a stat shows and raises.
    int currentValue(const std::string& stat) const;

    ink::MenuItem* upgradeButton = nullptr;  // owned through the tree, as are the nodes below
    ink::MenuItem* selectedItem = nullptr;
    ink::RefPtr<Stickman> hero;
    ink::LabelTTF* coinsLabel = nullptr;
    ink::Node* descriptionPanel = nullptr;
    std::string selectedStat;
    int upgradeCost = 0;
    int upgradedValue = 0;
    ink::LabelBMFont* increaseLabel = nullptr;
    int guidePage = 0;
};
