#pragma once
// The layer one stage is played in. It owns the stage's object lists, the script runner and the
// collision resolver; its x position is the camera. Its frame step drives the script, every
// object, the attacks and pickups between the hero and the others, physics, the removal of
// what left the stage, the slow motion of the final blow, the sound queue and the end of the
// stage. The HUD read-outs hang on the touch layer, which does not scroll. It also stages the
// moments that are not ordinary fighting (the special attacks, the boss's entrance, the go
// sign, the guides) and runs the pause menu and the end panel with its rating and rewards.

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "combat/Collision.h"
#include "combos/ComboDefinition.h"
#include "combat/Stickman.h"
#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "script/Background.h"
#include "script/LevelManager.h"
#include "script/StageScene.h"
#include "stage/HUDLayer.h"
#include "stage/MagicalLight.h"
#include "stage/StatusIndicator.h"

namespace ink {
class Ref;
class Scene;
}
class MrK;

class GameScene : public ink::Layer, public StageScene {
public:
    // Tags of read-outs on the touch layer.
    static constexpr int kComboNumberTag = 10006;
    static constexpr int kAirComboNumberTag = 10007;
    static constexpr int kGuideTag = 10008;
    static constexpr int kGuideMenuTag = 10009;
    static constexpr int kGoSignTag = 10010;
    static constexpr int kEndPanelTag = 1000;
    static constexpr int kPauseButtonMenuTag = 10012;
    // The end panel's line that says what a star needs.
    static constexpr int kStarRuleTag = 10013;
    // The end panel's lines of the two players' coins, after a stage cleared by two.
    static constexpr int kHeroCoinsTag = 10014;
    static constexpr int kPartnerCoinsTag = 10015;
    // Above the guide cards, which come and go under it.
    static constexpr int kGuideMenuZOrder = 1;
    // Tags of the pause menu's and end panel's items.
    static constexpr int kRestartTag = 10000;
    static constexpr int kResumeTag = 10001;
    static constexpr int kUpgradeTag = 10002;
    static constexpr int kExitTag = 10003;
    static constexpr int kNextTag = 10004;
    static constexpr int kPartnerLeavesTag = 10005;
    static constexpr int kLastStage = 40;
    // How far from the hero the special attack strikes.
    static constexpr float kDeadlyAttackReach = 300;
    // A control button standing over the hero.
    static constexpr unsigned char kSeeThroughOpacity = 90;
    static constexpr const char* kCrackImage = "images/crack.png";
    static constexpr int kMagicalLightZOrder = 6;
    static constexpr int kHUDZOrder = 10;
    static constexpr float kNormalTimeScale = 0.8f;
    static constexpr float kSlowMotionTimeScale = 0.4f;
    static constexpr float kMaxFrameTime = 0.1f;
    // The stage music plays at this share of the player's music volume.
    static constexpr float kMusicVolumeShare = 0.3f;
    static inline const ink::Point kHeroStart{150, 400};
    // The second hero starts (or drops in) a little behind the first.
    static constexpr float kPartnerStartBehind = 70;

    // The stage scene: the touch layer over this layer; null, with the reason in the log (and
    // in `problem`, if given, naming the file at fault), when the stage cannot be built: its
    // file is missing or broken, its hero's sheet cannot be loaded, or a classic stage brings
    // on no enemy to fight.
    static ink::Scene* sceneWithLevel(int level, int mode, std::string* problem = nullptr);
    static GameScene* createWithLevel(int level, int mode, HUDLayer* hudLayer, std::string* problem = nullptr);
    bool initWithLevel(int level, int mode, HUDLayer* hudLayer, std::string* problem = nullptr);
    // "level%d.xml", or "survival%d.xml" for any mode but classic.
    static std::string stageFileName(int level, int mode);

    void step(float dt);
    // Whether the frame step is scheduled (the boss introduction and the guides stop it).
    bool isStepping() const;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    // Replaces the stage with the loading scene of the same stage and mode.
    void restartScene();

    // --- the camera ---
    void traceCharacter(float dt);
    void adjustPlayerPosition();
    // Keeps one hero within the camera's range and within a screen's width of `other`.
    void keepOnScreen(Stickman& fighter, const Stickman* other);
    void showHeroThroughControls();
    // True once the camera has arrived on `character`.
    bool moveCameraToCharacter(Character* character);
    // Interval callbacks of the boss introduction.
    void moveCameraToHero();
    void moveCameraToBoss();
    // The first boss among the objects, or null.
    MrK* getBoss() const;

    // --- stage events and the special attack ---
    // A hero's special attack, as it strikes: lightning for Ryan, an explosion otherwise.
    void deadlyAttack(Stickman& by);
    void deadlyAttack0(Stickman& by);
    void deadlyAttack1(Stickman& by);
    void showShakeEffect();
    void bossIntro() override;
    void bossSpeech1();
    void bossSpeech2();
    void endBossSpeech();
    void gogogo() override;
    void hideGoSign() override;
    void playBeep();
    void showGuide1() override;
    void showGuide2() override;
    // False once the guide series is over.
    bool makeNewGuide();
    ink::Node::PopupRole guideRole();
    void showNextGuide(ink::Ref* sender);
    void makeCloseMenu();
    void showLoadingPanel() override;
    void hideLoadingPanel() override;

    // --- the HUD and hit feedback ---
    void setupHUD();
    void showCurrentComboCommand();
    // The hero's active power-ups in a row under the combo path.
    void showPowerUps();
    void updateEnemiesLabel(bool highlight);
    void showFightInformation();
    void showLevelUpEffect();
    void showHitEffect(Character* attacker, Character* victim);
    float calculateHeroLifePercent() const { return lifeFraction(*hero); }
    float calculateHeroExpPercent() const { return experienceFraction(*hero); }
    static float lifeFraction(const Stickman& fighter) {
        if (fighter.getMaxHp() <= 0) return 0;
        return std::max(0.0f, static_cast<float>(fighter.getHP()) / static_cast<float>(fighter.getMaxHp()));
    }
    static float experienceFraction(const Stickman& fighter) {
        const float span = static_cast<float>(fighter.getMaxExp() - fighter.getMinExp());
        // The last level has no next one to fill towards.
        if (span <= 0) return 1;
        return (fighter.getExperience() - static_cast<float>(fighter.getMinExp())) / span;
    }

    // --- pause ---
    void setupPauseMenu();
    // The pause button, the Back key and "RESUME": pauses a running stage, resumes a paused one.
    void pauseButtonClicked(ink::Ref* sender);
    void showPauseMenu();
    void pauseMenuItemClicked(ink::Ref* sender);

    // --- score and the end of the stage ---
    void calculateScorePoint(bool airHit);
    // The stage score: the kill points and the two bonuses, which it also hands back.
    long calculateScore(int& airBonus, int& comboBonus) const;
    // The end of the stage: the hero is dead, or the script has run out and no enemy is left.
    // Builds the end panel once; a cleared stage pays, records and reports here.
    void showEndMenu();
    void showSurvivalResult(ink::Sprite* panel);
    void reportScore();

    // What the end panel shows once it is built: the ratings, stars and reward of a cleared
    // stage, or the rows of a survival result; 0 where the panel shows nothing. The score is
    // the stage's in every case.
    struct EndPanelFigures {
        int money = 0, combo = 0, health = 0, stars = 0, reward = 0;
        long killPoints = 0, comboBonus = 0, airBonus = 0, score = 0, best = 0;
    };
    const EndPanelFigures& getEndPanelFigures() const { return endFigures; }

    // The end panel's ratings, each 500 to 1000 (the combo one grows with air hits).
    static int moneyRating(int coinsCollected, int totalEnemyCoins);
    static int comboRating(int maxCombo, int airHitCount);
    static int healthRating(int hp, int maxHp);
    // The end panel's health rating of this stage: of the hero's hit points left, or of both
    // heroes' together.
    int heroesHealthRating() const;
    static int starsForRating(int totalRating);
    // What a best run of `value` hits is worth: value^power, 1 up to 3, halved from 4 on.
    static int scoreBonus(int value, int power);

    Stickman* getHero() const { return hero.get(); }

    // --- the second player ---
    // Their hero, or null while one plays alone. Enemies fight the hero that hit them last
    // (until then the one nearer when they came on) and turn to the other when theirs falls;
    // a fallen hero is out until the stage ends, and the stage is lost when both are down.
    Stickman* getPartner() const { return partner.get(); }
    // The second player's hidden controls (null while one plays alone), and the read-outs
    // mirrored at the top right: their rage button, gauges and coins.
    HUDLayer* getPartnerControls() const { return partnerControls; }
    StatusIndicator* getPartnerIndicator() const { return partnerIndicator; }
    ink::LabelBMFont* getPartnerCoinsLabel() const { return partnerCoinsLabel; }
    // The heroes still fighting, the first hero first; no list is made for it every frame.
    struct Fighters {
        std::array<Stickman*, 2> heroes{};
        std::size_t count = 0;
        Stickman* const* begin() const { return heroes.data(); }
        Stickman* const* end() const { return heroes.data() + count; }
        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
        Stickman* front() const { return heroes[0]; }
        Stickman* operator[](std::size_t i) const { return heroes[i]; }
    };
    Fighters fightingHeroes() const;
    bool allHeroesDown() const;
    // The second player's hero drops in beside the first (the second player joins); false when
    // the stage is over or the hero cannot be built.
    bool dropInPartner();
    // The second player's hero steps out, saved, and the stage goes on (the pause menu's
    // "PLAYER 2 LEAVES", or their pad unplugged).
    void partnerLeaves();
    Background* getBackground() const { return background.get(); }
    LevelManager* getLevelManager() const { return levelManager.get(); }
    HUDLayer* getHUDLayer() const { return hudLayer; }
    Collision& getCollision() { return *collision; }
    StatusIndicator* getStatusIndicator() const { return statusIndicator; }
    MagicalLight* getMagicalLight() const { return magicalLight; }
    ink::Node* getComboPathNode() const { return comboPathNode; }
    ink::Node* getPowerUpNode() const { return powerUpNode; }
    ink::LabelBMFont* getCoinsLabel() const { return coinsLabel; }
    ink::LabelBMFont* getEnemiesLabel() const { return enemiesLabel; }
    ink::LabelBMFont* getSurvivalLabel() const { return survivalLabel; }
    ink::Sprite* getComboLabel() const { return comboLabel; }
    ink::Sprite* getAirComboLabel() const { return airComboLabel; }
    ink::Sprite* getLevelUpSprite() const { return levelUpSprite; }
    ink::Layer* getPauseLayer() const { return pauseLayer; }
    ink::Menu* getPauseMenu() const { return pauseMenu; }
    ink::Sprite* getPauseFrame() const { return pauseFrame; }
    ink::Sprite* getLoadingPanel() const { return loadingPanel; }
    ink::Sprite* getEndPanel() const { return static_cast<ink::Sprite*>(hudLayer->getChildByTag(kEndPanelTag)); }
    bool hasEnded() const { return getEndPanel() != nullptr; }
    int getKillCount() const { return killCount; }
    int getKillPoints() const { return killPoints; }
    int getCoinsCollected() const { return coinsCollected; }
    int getComboCount() const { return comboCount; }
    int getMaxCombo() const { return maxCombo; }
    int getAirComboCount() const { return airComboCount; }
    int getMaxAirCombo() const { return maxAirCombo; }
    int getAirHitCount() const { return airHitCount; }

protected:
    GameScene() { stageLayer = this; }
    ~GameScene() override = default;

private:
    // The frame step's pass over one object; `frame` gathers what the step learns.
    struct FrameNotes {
        bool heroAlive = false;
        bool landedHit = false;
        bool airHit = false;
        bool allEnemiesDown = false;
    };
    void stepObject(GameObject* object, float dt, FrameNotes& frame);
    void resolveWithHero(Stickman& fighter, GameObject* object, FrameNotes& frame);
    // Every fighting hero against `object`: the attacks when it can be hit, else the pickup.
    void resolveWithHeroes(GameObject* object, FrameNotes& frame);
    bool isHero(const GameObject* object) const { return object == hero || (partner && object == partner); }
    // The second player's hero on the stage: beside the first, with controls and read-outs.
    void setupPartner(const ink::Point& at);
    // The pause menu's item for the second player to leave, while they play.
    // The pause menu's "PLAYER 2 LEAVES", there while a second player plays.
    void showLeaveItemIfPartnered();
    void addLeaveItem();
    void removeLeaveItem();
    void updatePartnerReadouts();
    // The hero who did not earn the kill of `enemy` gains its experience too, so that two
    // heroes grow as one alone does.
    void shareKill(const Character& enemy);
    // Two players' coins after the reward, one line each, between the end panel's buttons.
    void showHeroesCoins(ink::Sprite* panel, const ink::Node& left, const ink::Node& right);
    // Saves each hero into their own slot.
    void saveHeroes();
    void applySlowMotion(bool allEnemiesDown);
    void updateReadouts(float dt);
    // The HUD's coin figures, from the heroes' purses.
    void showPurses();
    void removeObjectsThatLeft();
    bool isEnemy(const GameObject* object) const;

    // The camera's range: the background's limits, or the window without a background.
    float cameraMinX() const;
    float cameraMaxX() const;
    // The hero's left edge as the camera measures it, from its position and facing.
    static float leftEdge(const Character& character, float x);
    static float defaultFrameWidth(const Character& character);
    // Moves the layer, and the background with it, by `dx`.
    void scrollBy(float dx);
    void stopStep();
    void scheduleStep();

    // The special attack's strike on every enemy within reach, ignoring their guard; gives
    // the enemies struck.
    std::vector<Character*> strikeEnemies(Stickman& by, const ink::Point& knockBack, bool awayFromHero);
    // An effect sprite on the "fgObject" batch that plays `action` and then leaves.
    void addForegroundEffect(ink::Sprite* sprite, ink::FiniteTimeAction* action);
    // A speech bubble over the boss for a second, then `next`.
    void showBossSpeech(const char* image, void (GameScene::*next)());
    // A full-screen invisible button on the touch layer that advances the guides.
    void addGuideMenu(const ink::Vec2& anchor, const ink::Vec2& position);

    void resumeFromPause();
    // A number on the end panel, fading in after `delay`.
    ink::LabelBMFont* addPanelRow(ink::Sprite* panel, long value, const ink::Vec2& position, float delay);
    void showClearedResult(ink::Sprite* panel);

    ink::LabelBMFont* addLabel(const std::string& text, const std::string& font, const ink::Vec2& anchor,
                               const ink::Vec2& position, int tag = kNoTag);
    ink::Sprite* addHUDSprite(const std::string& image, const ink::Vec2& anchor, const ink::Vec2& position);
    void setupLevelUpBanner();
    // Shows `number` at `scale`, growing a little, then hides it after a second.
    static void popNumber(ink::Node* number, float scale, float grownScale);
    static void setText(ink::LabelBMFont* label, const std::string& text) {
        if (label->getString() != text) label->setString(text);
    }

    ink::Size winSize;
    ink::RefPtr<Stickman> hero;
    ink::RefPtr<Stickman> partner;
    HUDLayer* partnerControls = nullptr;            // a child of the touch layer
    ink::Node* partnerMirror = nullptr;             // a child of the touch layer
    StatusIndicator* partnerIndicator = nullptr;    // a child of the mirror
    ink::LabelBMFont* partnerCoinsLabel = nullptr;  // a child of the mirror
    // isEnemy's look-up, made from `enemies` at the step it was asked in.
    mutable std::unordered_set<const GameObject*> enemySet;
    mutable unsigned long enemySetFrame = ~0ul;
    unsigned long stepCount = 0;
    GameObjectList removalList;  // reused every frame
    std::unique_ptr<Collision> collision;
    ink::RefPtr<LevelManager> levelManager;
    HUDLayer* hudLayer = nullptr;  // the scene owns it

    int killCount = 0;
    int killPoints = 0;
    int coinsCollected = 0;
    int comboCount = 0;
    int maxCombo = 0;
    int airComboCount = 0;
    int maxAirCombo = 0;
    int airHitCount = 0;
    float lastAirHitTime = 0;
    EndPanelFigures endFigures;

    // Read-outs: children of the touch layer (or of this layer, for the light).
    StatusIndicator* statusIndicator = nullptr;
    ink::Node* comboPathNode = nullptr;
    ink::Node* powerUpNode = nullptr;
    ink::Sprite* coinIcon = nullptr;
    ink::LabelBMFont* coinsLabel = nullptr;
    ink::LabelBMFont* enemiesLabel = nullptr;
    ink::LabelBMFont* survivalLabel = nullptr;  // survival only: the wave and the score
    ink::Sprite* comboLabel = nullptr;
    ink::Sprite* airComboLabel = nullptr;
    ink::LabelBMFont* comboNumber = nullptr;
    ink::LabelBMFont* airComboNumber = nullptr;
    ink::Sprite* levelUpSprite = nullptr;
    ink::RefPtr<ink::FiniteTimeAction> levelUpAction;
    MagicalLight* magicalLight = nullptr;
    bool lightOnPartner = false;  // the level-up light is around the second hero
    // The combo node the path shows; held so a new node cannot take its address.
    ink::RefPtr<ComboDefinition> shownComboNode;

    ink::RefPtr<ink::Animate> explosionAnimate;
    int guideIndex = 0;
    ink::Sprite* loadingPanel = nullptr;  // a child of the touch layer while shown

    // The pause layer sits on the scene beside the touch layer; the frame shows with the menu.
    ink::Layer* pauseLayer = nullptr;
    ink::Menu* pauseMenu = nullptr;
    ink::Sprite* pauseFrame = nullptr;
};
