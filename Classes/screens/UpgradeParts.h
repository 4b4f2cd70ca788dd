#pragma once
// What the three upgrade screens share: their sounds and popups, the coin and star read-outs,
// the guide pages, the letters and icons of combo commands, the damage of a combo node, and the
// preview in which the hero performs a skill.

#include <functional>
#include <string>
#include <vector>

#include "combat/Collision.h"
#include "combos/ComboDefinition.h"
#include "combat/Stickman.h"
#include "engine/core/RefPtr.h"
#include "engine/math/Geometry.h"
#include "engine/ui/LabelTTF.h"
#include "engine/ui/MenuItem.h"
#include "script/LevelManager.h"

namespace ink {
class Menu;
class Sprite;
}

namespace upgrade {

constexpr const char* kClickSound = "sound/click2.wav";
constexpr const char* kConfirmSound = "sound/impact.wav";
constexpr const char* kPanelImage = "images/noticePanel.png";
constexpr const char* kCoinImage = "images/coin.png";
constexpr const char* kStarImage = "images/stageSelect/iconStar.png";
constexpr const char* kUpgradeImage = "images/stageSelect/btnUpgrade.png";
constexpr const char* kUpgradeDisabledImage = "images/stageSelect/btnUpgradeDisabled.png";
constexpr const char* kExitImage = "images/upgrade/btnExit.png";
constexpr const char* kTextFont = "AmericanTypewriter-Bold";
constexpr int kPopupZOrder = 1000;
constexpr int kGuideZOrder = 100;
const ink::Color3B kMoneyColor{255, 255, 0};
// The dark edge every figure of the game wears, as wide as this share of the letters' size.
const ink::Color3B kFigureEdgeColor{20, 18, 42};
constexpr float kFigureEdgeShare = 0.075f;
// While fighters move on an upgrade screen, everything runs at this share of real time.
constexpr float kPreviewTimeScale = 0.8f;

void playClick();
void playConfirm();

// The picture of `file`, or an empty sprite (the texture cache has logged why).
ink::Sprite* image(const std::string& file);
// A picture at the window's centre, scaled to cover the window.
ink::Sprite* addBackground(ink::Node* layer, const std::string& file);
// An image button; the disabled picture may be "".
ink::MenuItem* imageButton(const std::string& normal, const std::string& disabled, int tag,
                           ink::MenuItem::Callback callback);
// A system-font number label in the money colour, edged as the game's figures are.
ink::LabelTTF* moneyLabel(int value, const std::string& font, float size);

// A money label anchored at `anchor` with `icon` (at `iconScale`) just left of it.
ink::LabelTTF* labelWithIcon(int value, float fontSize, const std::string& icon, float iconScale,
                             const ink::Vec2& anchor);
// The buttons of the stat and skill screens, in one menu: exit at the top right, the switch to
// the other screen at the bottom left, the upgrade button (disabled) at the bottom right. The
// upgrade button is returned.
ink::MenuItem* addScreenButtons(ink::Node* layer, int menuTag, int exitTag, const std::string& switchImage,
                                int switchTag, int upgradeTag, const ink::MenuItem::Callback& clicked,
                                const ink::MenuItem::Callback& upgrade);

// The coins and the total stars in the top-left corner, as the stat and skill screens show
// them: the coin label is returned so that the screen can refresh it. While two players take
// their turns, whose they are is written beside them.
ink::LabelTTF* addWallet(ink::Node* layer, int coins);

// After a stage won by two, the screens serve each player in turn: the first player's, then
// (their slot active) the second's. Called as the win's next opens the screens.
void startTurns();
// The screens' exit: to the second player's turn when it comes next (their slot made the
// active one), else back to where the screens were opened from (the first player's slot
// active again).
void leaveScreens();
// 0 while one player (or nobody's turn), else the player (1 or 2) the screens serve now.
int playerServed();

// A notice panel at the window's centre above everything, with `text` in `font` at its middle.
ink::Sprite* addPopup(ink::Node* layer, int tag, const std::string& text, const std::string& font);
// A menu of `buttons` (placed in the panel's space) on a popup, which makes the panel a popup:
// it takes every tap and key, and Back presses the last button (the one that declines).
void addPopupMenu(ink::Sprite* panel, const std::vector<ink::MenuItem*>& buttons);
// A label button for a popup.
ink::MenuItem* popupButton(const std::string& text, const std::string& font, const ink::Vec2& anchor,
                           const ink::Vec2& position, std::function<void()> action);
// The warning popup: `text` with an "OK" below it that runs `ok`.
ink::Sprite* addNotice(ink::Node* layer, int tag, const std::string& text, std::function<void()> ok);

// Numbered guide pages shown one after another over a screen, one tap each.
struct GuidePages {
    const char* pattern;    // "images/guide/...%d.png"
    int pageCount;
    bool (*standsLeft)(int page);  // at the lower-left corner, else at the lower-right
    int pageTag;
    int buttonTag;

    // The full-screen invisible button that turns the pages.
    void addButton(ink::Node* layer, std::function<void()> next) const;
    // Removes the page shown and adds the next one, while there is one; false after the last.
    bool makeNewGuide(ink::Node* layer, int& guidePage) const;
};

// --- combo commands ---
// The letter of a command on the upgrade screens ("P", "K", "J", "➜"), "" for any other.
const char* letterOf(short command);
// The command of a letter, COMMAND_NONE for any other.
short commandOfLetter(const std::string& letter);
// A command's icon: the pushed look for a learned node, the plain one for a locked one. The
// arrow is one picture, to be shown mirrored. "" for a command without an icon.
const char* iconOf(short command, bool learned);
// The icon sprite of a command letter at `scale`, mirrored for the arrow.
ink::Sprite* iconSprite(short command, bool learned, float scale);
// The child of `node` reached by `command`, learned or not, or null. The skill's own chain:
// unlike a lookup in play, a locked child never stands in for a locked sibling.
ComboDefinition* childWithCommand(const ComboDefinition& node, short command);
// Whether the node can still rise a level.
bool canRise(const ComboDefinition& node);
// The damage the node's movement deals at `hero`'s power: every attack window's damage times
// the node's multiplier times power / 10, truncated after each window. `damage` is the sum so far.
int addNodeDamage(int damage, const Stickman& hero, const ComboDefinition& node);

// The small stage on which the hero shows a skill: the hero of the active slot with its own
// runner, a floor, and physics bounded by the preview's rectangle. The commands are performed
// one by one whenever the hero is ready (standing or in the air).
class SkillPreview {
public:
    // Builds the hero on `layer` at `position`; false when it cannot be built.
    bool init(ink::Node* layer, const ink::Point& position, const ink::Size& floorSize, const ink::Rect& bounds);

    Stickman* getHero() const { return hero.get(); }
    const std::vector<std::string>& getCommands() const { return commands; }
    void setCommands(std::vector<std::string> letters);
    int getReplayIndex() const { return replayIndex; }
    bool isReady() const;
    // Performs the next command, if any is left; false when none was.
    bool performNext();
    // Physics, then the hero's own step, then the queued sounds.
    void applyPhysics(float dt);
    void stepHero(float dt);

private:
    ink::RefPtr<LevelManager> runner;  // the hero's back reference points here
    ink::RefPtr<Stickman> hero;
    std::vector<ink::RefPtr<GameObject>> physicsObjects;
    Collision collision;
    std::vector<std::string> commands;
    int replayIndex = 0;
};

}  // namespace upgrade
