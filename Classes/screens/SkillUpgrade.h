#pragma once
// The screen on which the active hero's skills (whole combos of its combo tree) are listed,
// performed in a preview, and chosen for an upgrade. It also shows its guide once per new
// game and asks, now and then, for a rating, paying a reward once.

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "screens/SkillTableBtn.h"
#include "screens/UpgradeParts.h"
#include "ui/VmTableView.h"

namespace ink {
class Scene;
}

class SkillUpgrade : public ink::Layer {
public:
    static constexpr int kExitTag = 10000;
    static constexpr int kUpgradeTag = 10001;
    static constexpr int kStatsTag = 10002;
    static constexpr int kDamageTag = 10004;
    static constexpr int kPriceTag = 10005;
    static constexpr int kStarTag = 10006;
    static constexpr int kUpgradeMarkTag = 10008;
    static constexpr int kSkillNameTag = 10013;
    static constexpr int kGuidePageTag = 10009;
    static constexpr int kGuideMenuTag = 10010;
    static constexpr int kPopupTag = 10011;
    static constexpr int kMenuTag = 10012;
    static constexpr int kReward = 50000;
    static constexpr int kLaterLaunches = 5;
    static constexpr int kReviewedLaunches = 10000;
    static inline const ink::Size kCellSize{190, 45};

    struct ComboDetail {
        int cost = 0;
        int stars = 0;
        int damage = 0;
    };

    static ink::Scene* scene();
    static SkillUpgrade* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // Pays the rating reward when the player came back from the store page.
    void checkReviewCompleted();

    void itemSelected(ink::Ref* sender);
    void buy(ink::Ref* sender);
    void menuItemClicked(ink::Ref* sender);
    void reviewBtnClicked();
    void laterClicked();
    void hidePopup();
    void showNextGuide();

    // Cost, stars and damage summed over the chain from `leaf` up to (not counting) the root.
    ComboDetail getComboDetail(const ComboDefinition* leaf) const;

    // --- read by tests ---
    Stickman* getHero() const { return preview.getHero(); }
    const std::vector<Skill>& getSkills() const { return skills; }
    VmTableView* getTableView() const { return tableView; }
    SkillTableBtn* getSelectedCell() const { return selectedCell; }
    ink::Node* getDescriptionPanel() const { return descriptionPanel; }
    ink::Sprite* getPreviewBackground() const { return previewBackground; }
    ink::MenuItem* getUpgradeButton() const { return upgradeButton; }
    ink::LabelTTF* getCoinsLabel() const { return coinsLabel; }
    const std::vector<std::string>& getCommands() const { return preview.getCommands(); }
    const ink::Point& getStartPoint() const { return startPoint; }
    bool isReviewPending() const { return reviewPending; }
    // The commands of the skills on sale here: air attacks are not.
    static bool isListedCommand(short command);

private:
    void step(float dt);
    void traverse(ComboDefinition* node, Skill& path);
    void removeUnnecessarySkills();
    void addSkillTableItem(const Skill& skill);
    SkillTableBtn* makeSkillTableBtn(const Skill& skill);
    void showComboDescription(ComboDefinition* leaf, bool canRise);
    void hideComboDescription();
    void setupLabels();
    void setupMenus();
    void showGuide();
    bool makeNewGuide();
    void recommendToWriteReview();
    void showReward();
    void disableMenus();
    void enableMenus();
    void setMenusEnabled(bool enabled);
    bool canAfford(const ComboDetail& detail) const;

    upgrade::SkillPreview preview;
    VmTableView* tableView = nullptr;  // owned through the tree, as are the nodes below
    ink::Point startPoint;
    ComboDefinition* describedSkill = nullptr;  // a node of the hero's tree
    ink::Sprite* previewBackground = nullptr;
    ink::Node* descriptionPanel = nullptr;
    ink::LabelTTF* coinsLabel = nullptr;
    ink::MenuItem* upgradeButton = nullptr;
    SkillTableBtn* selectedCell = nullptr;
    int guidePage = 0;
    std::vector<Skill> skills;
    bool reviewPending = false;
};
