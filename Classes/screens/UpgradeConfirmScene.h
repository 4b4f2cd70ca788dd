#pragma once
// The last step of a skill purchase: the skill's figures at its next level, the hero
// performing it as it will be, and the upgrade itself, paid in coins and allowed by stars.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "screens/UpgradeParts.h"

namespace ink {
class Scene;
}

class UpgradeConfirmScene : public ink::Layer {
public:
    static constexpr int kWarningTag = 2;
    // Its two buttons.
    static constexpr int kUpgradeTag = 3;
    static constexpr int kCancelTag = 4;
    // The detail panel, and on it the figures of the next level.
    static constexpr int kPanelTag = 5;
    static constexpr int kDescriptionTag = 6;
    enum WarningKind { kMoneyWarning = 0, kStarWarning = 1 };

    // The skill by its letters ("P", "K", "J", "➜"), first command first.
    static ink::Scene* scene(const std::vector<std::string>& commands);
    static UpgradeConfirmScene* create(const std::vector<std::string>& commands);
    using Layer::init;
    bool init(const std::vector<std::string>& commands);
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    void upgrade(ink::Ref* sender);
    void cancel(ink::Ref* sender);
    void removeWarning();

    // --- read by tests ---
    Stickman* getHero() const { return preview.getHero(); }
    ComboDefinition* getSkillLeaf() const { return skillLeaf; }
    int getUpgradeCost() const { return upgradeCost; }
    int getStarRequirement() const { return starRequirement; }
    ink::LabelTTF* getCoinsLabel() const { return coinsLabel; }
    const std::string& getDescription() const { return description; }

private:
    void step(float dt);
    void showDescription();
    void showPanel(int damageNow);
    void showWarning(int kind);

    upgrade::SkillPreview preview;
    ComboDefinition* skillLeaf = nullptr;  // a node of the hero's tree
    int upgradeCost = 0;
    int starRequirement = 0;
    ink::LabelTTF* coinsLabel = nullptr;  // owned through the tree
    std::string description;
};
