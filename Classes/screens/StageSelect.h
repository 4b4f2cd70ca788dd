#pragma once
// Where the player picks what to play with the active save slot: one of the classic stages,
// eight to a page with their stars and locks, or one of the survival maps. It opens the
// loading scene, the upgrade screens and the title.

#include "engine/scene/Layer.h"

namespace ink {
class LabelBMFont;
class MenuItem;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
}  // namespace ink

class StageSelect : public ink::Layer {
public:
    static constexpr int kStageMenuTag = 1;
    static constexpr int kMainMenuTag = 10;
    static constexpr int kClassicLabelTag = 11;
    static constexpr int kSurvivalLabelTag = 12;
    // Under the second survival map: it is meant for a stronger hero.
    static constexpr const char* kSurvival2Note = "FOR A STRONGER HERO";
    static constexpr int kMainButtonTag = 13;
    static constexpr int kLockedTag = -1;
    static constexpr int kStagesPerPage = 8;
    static constexpr int kLastPage = 4;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kPanelFadeTime = 0.2f;
    static constexpr float kBlinkTime = 0.2f;
    static constexpr int kLockedHintTag = 14;
    static constexpr float kLockedHintTime = 1.2f;

    static ink::Scene* scene();
    static StageSelect* create();
    bool init() override;
    // The menu music, unless something already plays.
    void onEnter() override;
    void keyBackClicked() override { toMain(nullptr); }

    void stageBtnClicked(ink::Ref* sender);
    void showLockedHint(ink::Node* lock);
    void prevPage(ink::Ref* sender);
    void nextPage(ink::Ref* sender);
    void switchMode(ink::Ref* sender);
    void toMain(ink::Ref* sender);
    void toUpgrade(ink::Ref* sender);
    void pushUpgradeScene();
    void activateMainMenu();
    void deactivateMainMenu();

    void setupMenuButtons();
    // False, changing nothing, while the previous buttons are still sliding away.
    bool setupStageButtons(bool animated, bool fromRight);
    void showSurvivalMode(bool animated);
    bool wipeOutPreviousMenu(bool toLeft);
    void updatePrevNextBtn();

    int getPage() const { return page; }
    int getMode() const { return mode; }
    ink::MenuItemSprite* getPrevButton() const { return prevButton; }
    ink::MenuItemSprite* getNextButton() const { return nextButton; }
    ink::Sprite* getModeGlow() const { return modeGlow; }
    ink::LabelBMFont* getPageLabel() const { return pageLabel; }

protected:
    ~StageSelect() override = default;

private:
    // The buttons of the page or mode on show (the newest, while one slides away).
    ink::Node* stageMenu() const;
    bool isSliding() const;
    void slideIn(ink::Node* menu, bool fromRight);
    ink::MenuItem* stageButton(int stage);

    int page = 0;
    ink::LabelBMFont* pageLabel = nullptr;  // "PAGE 2 / 5" under the title, a child
    int mode = 0;
    ink::MenuItemSprite* prevButton = nullptr;  // children, owned through the tree
    ink::MenuItemSprite* nextButton = nullptr;
    ink::Sprite* modeGlow = nullptr;
};
