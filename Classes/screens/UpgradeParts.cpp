/*
 * Builds the widgets that the upgrade screens are put together from, tracks whose turn it is when
 * two players upgrade, and runs the little stage where a hero performs a skill. The widget
 * functions hang what they make on the layer or panel they are given and return the node that a
 * caller still has to change or place. The turn is one variable shared by the functions here:
 * startTurns sets it, leaveScreens moves it on, and addWallet reads it through playerServed. A
 * SkillPreview needs a successful init first, then setCommands; after that its owner drives
 * performNext, applyPhysics and stepHero as time passes.
 */
#include "screens/UpgradeParts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "base/SoundManager.h"
#include "base/StringUtils.h"
#include "data/DataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/SkillUpgrade.h"
#include "stage/ImageSprite.h"

using ink::Vec2;

namespace upgrade {
namespace {

// In UTF-8 this one sign takes three bytes, so command letters are compared as whole strings and
// cannot be held in a char.
constexpr const char* kArrowLetter = "\u279C";
constexpr const char* kNoticeFont = "images/impact_18.fnt";
constexpr const char* kOkFont = "images/impact_30.fnt";
constexpr const char* kTurnFont = "images/impact_20.fnt";

}  // namespace

void playClick() { ink::AudioEngine::shared().playEffect(kClickSound); }
void playConfirm() { ink::AudioEngine::shared().playEffect(kConfirmSound); }

ink::Sprite* image(const std::string& file) { return imageSprite(file); }

ink::Sprite* addBackground(ink::Node* layer, const std::string& file) {
    const ink::Size win = ink::Director::shared().getWinSize();
    ink::Sprite* background = image(file);
    background->setPosition(win.width / 2, win.height / 2);
    // Stretched to the width, and further where the picture is wider than the window (the
    // generated art is made for the wide screen), so that it always covers the window.
    const ink::Size size = background->getContentSize();
    // An empty sprite may have no size, and dividing by it would give a useless scale. With a
    // 480x320 window and a 1136x640 picture the ratios are about 0.42 and 0.5; the larger one
    // gives 568x320, so the height fits and 44 is cut off at each side.
    if (size.width > 0 && size.height > 0)
        background->setScale(std::max(win.width / size.width, win.height / size.height));
    layer->addChild(background);
    return background;
}

ink::MenuItem* imageButton(const std::string& normal, const std::string& disabled, int tag,
                           ink::MenuItem::Callback callback) {
    // The normal picture is made twice because the pushed state needs a sprite of its own: a node
    // can hang under one parent at a time. An empty disabled name passes null instead of looking
    // up a file called "".
    ink::MenuItem* item = ink::MenuItemSprite::create(image(normal), image(normal),
                                                      disabled.empty() ? nullptr : image(disabled), std::move(callback));
    if (item) item->setTag(tag);
    return item;
}

ink::LabelTTF* moneyLabel(int value, const std::string& font, float size) {
    ink::LabelTTF* label = ink::LabelTTF::create(std::to_string(value), font, size);
    label->setColor(kMoneyColor);
    // The edge grows with the letters: size 18 gives 18 * 0.075 = 1.35.
    label->enableOutline(kFigureEdgeColor, size * kFigureEdgeShare);
    return label;
}

ink::LabelTTF* labelWithIcon(int value, float fontSize, const std::string& icon, float iconScale,
                             const Vec2& anchor) {
    ink::LabelTTF* label = moneyLabel(value, kTextFont, fontSize);
    label->setAnchorPoint(anchor);
    ink::Sprite* picture = image(icon);
    picture->setScale(iconScale);
    picture->setAnchorPoint({1, anchor.y});
    // The position is in the label's own space, so the icon's right edge ends 5 left of the text.
    // Using anchor.y for both nodes lines them up: with 0.5 and a label 20 high, the icon's middle
    // sits at 10, the middle of the text.
    picture->setPosition(-5, label->getContentSize().height * anchor.y);
    label->addChild(picture);
    return label;
}

ink::MenuItem* addScreenButtons(ink::Node* layer, int menuTag, int exitTag, const std::string& switchImage,
                                int switchTag, int upgradeTag, const ink::MenuItem::Callback& clicked,
                                const ink::MenuItem::Callback& upgrade) {
    const ink::Size win = ink::Director::shared().getWinSize();
    // Exit and switch share one callback, which has to tell them apart by the tag of its sender.
    ink::MenuItem* exitButton = imageButton(kExitImage, "", exitTag, clicked);
    exitButton->setAnchorPoint({1, 0.5f});
    exitButton->setPosition(win.width - 10, win.height - 25);
    ink::MenuItem* switchButton = imageButton(switchImage, "", switchTag, clicked);
    switchButton->setAnchorPoint({0, 0});
    switchButton->setPosition(10, 10);
    ink::MenuItem* upgradeButton = imageButton(kUpgradeImage, kUpgradeDisabledImage, upgradeTag, upgrade);
    upgradeButton->setAnchorPoint({1, 0});
    upgradeButton->setPosition(win.width - 10, 10);
    // The button starts disabled; the screen turns it on through the returned pointer once an
    // upgrade is possible.
    upgradeButton->setEnabled(false);
    ink::Menu* menu = ink::Menu::create({exitButton, switchButton, upgradeButton});
    menu->setPosition(0, 0);
    layer->addChild(menu, 0, menuTag);
    return upgradeButton;
}

ink::LabelTTF* addWallet(ink::Node* layer, int coins) {
    const ink::Size win = ink::Director::shared().getWinSize();
    ink::Sprite* coin = image(kCoinImage);
    coin->setScale(0.5f);
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(5, win.height - 35);
    layer->addChild(coin);
    ink::LabelTTF* coinsLabel = moneyLabel(coins, kTextFont, 18);
    coinsLabel->setAnchorPoint({0, 0.5f});
    // The bounding box includes the scale, so the coin must be scaled and placed before this line.
    // A coin picture 40 wide counts as 20 here, which puts the label at 5 + 20 + 5 = 30.
    coinsLabel->setPosition(coin->getPosition() + Vec2(coin->getBoundingBox().size.width + 5, 0));
    layer->addChild(coinsLabel);

    ink::Sprite* star = image(kStarImage);
    star->setScale(0.8f);
    star->setAnchorPoint({0, 0.5f});
    // The star's middle goes 10 above the coin's top edge. With a coin picture 40 high, drawn 20
    // high around win.height - 35, the top is at win.height - 25 and the star at win.height - 15.
    star->setPosition(5, coin->getBoundingBox().getMaxY() + 10);
    layer->addChild(star);
    ink::LabelTTF* starsLabel = moneyLabel(DataManager::sharedManager()->getTotalStarScores(), kTextFont, 18);
    starsLabel->setAnchorPoint({0, 0.5f});
    starsLabel->setPosition(coinsLabel->getPositionX(), star->getPositionY());
    layer->addChild(starsLabel);

    // Zero means that no turns are being taken, and then the sign is left out.
    if (const int player = playerServed()) {
        ink::LabelBMFont* sign = ink::LabelBMFont::create("PLAYER " + std::to_string(player), kTurnFont);
        sign->setAnchorPoint({0, 0.5f});
        sign->setPosition(starsLabel->getBoundingBox().getMaxX() + 25, star->getPositionY());
        layer->addChild(sign);
    }
    return coinsLabel;
}

namespace {

// First means the second player is still to come, Second that the other slot is active and must be
// switched back on leaving. The value has to outlive a scene, since the handover replaces one.
enum class Turn { Alone, First, Second };
Turn turn = Turn::Alone;

}  // namespace

void startTurns() { turn = DataManager::sharedManager()->hasPartner() ? Turn::First : Turn::Alone; }

void leaveScreens() {
    DataManager* data = DataManager::sharedManager();
    ink::Director& director = ink::Director::shared();
    // Resetting first means that every way out except the handover below leaves no turn behind.
    const Turn was = std::exchange(turn, Turn::Alone);
    // The partner is asked for again because the turn was set when the screens opened, perhaps
    // long before.
    if (was == Turn::First && data->hasPartner()) {
        data->switchPlayers();
        turn = Turn::Second;
        // The slot and the turn are changed before the new scene is built, so that whatever it
        // reads while being built belongs to the second player. Replacing instead of pushing keeps
        // the stack as deep as it was, so one pop at the end returns to the opener.
        director.replaceScene(SkillUpgrade::scene());
        return;
    }
    if (was == Turn::Second) data->switchPlayers();
    director.popScene();
}

int playerServed() {
    switch (turn) {
        case Turn::First: return 1;
        case Turn::Second: return 2;
        case Turn::Alone: break;
    }
    return 0;
}

ink::MenuItem* popupButton(const std::string& text, const std::string& font, const Vec2& anchor,
                           const Vec2& position, std::function<void()> action) {
    // The menu hands its callback the sender; popup actions have no use for it, so it is dropped
    // here.
    auto* item = ink::MenuItemLabel::create(ink::LabelBMFont::create(text, font),
                                            [action = std::move(action)](ink::Ref*) { action(); });
    item->setAnchorPoint(anchor);
    item->setPosition(position);
    return item;
}

// Adds the panel and its message alone. Taps and keys are not caught until addPopupMenu is called
// on the returned panel.
ink::Sprite* addPopup(ink::Node* layer, int tag, const std::string& text, const std::string& font) {
    const ink::Size win = ink::Director::shared().getWinSize();
    ink::Sprite* panel = image(kPanelImage);
    panel->setPosition(win.width / 2, win.height / 2);
    layer->addChild(panel, kPopupZOrder, tag);
    const ink::Size size = panel->getContentSize();
    ink::LabelBMFont* message = ink::LabelBMFont::create(text, font, ink::TextAlignment::Center);
    message->setPosition(size.width / 2, size.height / 2);
    panel->addChild(message);
    return panel;
}

void addPopupMenu(ink::Sprite* panel, const std::vector<ink::MenuItem*>& buttons) {
    ink::Menu* menu = ink::Menu::create(buttons);
    menu->setPosition(0, 0);
    panel->addChild(menu);
    // The order of the list matters, because Back activates its last entry. With an empty list
    // Back does nothing, but the panel still becomes a popup.
    ink::MenuItem* decline = buttons.empty() ? nullptr : buttons.back();
    panel->setPopup({[decline] {
        if (decline) decline->activate();
    }});
}

ink::Sprite* addNotice(ink::Node* layer, int tag, const std::string& text, std::function<void()> ok) {
    ink::Sprite* panel = addPopup(layer, tag, text, kNoticeFont);
    const ink::Size size = panel->getContentSize();
    // The button sits 50 below the message: on a panel 200 high, at 50 against 100. Being the sole
    // button it is also the last, so Back runs `ok` too.
    addPopupMenu(panel, {popupButton("OK", kOkFont, {0.5f, 0.5f}, {size.width / 2, size.height / 2 - 50}, std::move(ok))});
    return panel;
}

// --- guide pages ---

void GuidePages::addButton(ink::Node* layer, std::function<void()> next) const {
    const ink::Size win = ink::Director::shared().getWinSize();
    ink::MenuItem* button = ink::MenuItemImage::create("images/guide/largeBtn.png", "images/guide/largeBtn.png",
                                                       [next = std::move(next)](ink::Ref*) { next(); });
    if (!button) {
        // Without its picture the guide still turns: an empty button as large as the window.
        button = ink::MenuItemSprite::create(ink::Sprite::create(), nullptr, [next](ink::Ref*) { next(); });
        button->setContentSize(win);
    }
    button->setPosition(win.width / 2, win.height / 2);
    button->setOpacity(0);
    ink::Menu* menu = ink::Menu::create({button});
    menu->setPosition(0, 0);
    // The pages take every tap and key; Back waits for the guide to be read.
    menu->setPopup({{}, false});
    // One step above the pages, 101 against 100, so the button stays on top of each page added
    // later. Its tag lets the screen remove it when the guide ends.
    layer->addChild(menu, kGuideZOrder + 1, buttonTag);
}

bool GuidePages::makeNewGuide(ink::Node* layer, int& guidePage) const {
    layer->removeChildByTag(pageTag);
    // The caller keeps the counter and starts it at 0 to see page 1. With three pages the fourth
    // call removes page 3, leaves the counter at 4 and returns false; the button is not removed
    // here.
    ++guidePage;
    if (guidePage > pageCount) return false;
    char file[128];
    // The pattern must hold exactly one %d. A name longer than the buffer is cut off, not written
    // past its end.
    std::snprintf(file, sizeof file, pattern, guidePage);
    ink::Sprite* page = image(file);
    const float w = ink::Director::shared().getWinSize().width;
    if (standsLeft(guidePage)) {
        page->setAnchorPoint({0, 0});
        page->setPosition(0, 0);
    } else {
        page->setAnchorPoint({1, 0});
        page->setPosition(w, 0);
    }
    layer->addChild(page, kGuideZOrder, pageTag);
    return true;
}

// --- combo commands ---

const char* letterOf(short command) {
    switch (command) {
        case COMMAND_PUNCH: return "P";
        case COMMAND_KICK: return "K";
        case COMMAND_JUMP: return "J";
        case COMMAND_ARROW: return kArrowLetter;
        default: return "";
    }
}

short commandOfLetter(const std::string& letter) {
    // Searching through letterOf keeps the letters in one place. A new command needs a case there
    // and an entry in this list; the empty string matches none of the four.
    for (short command : {COMMAND_PUNCH, COMMAND_KICK, COMMAND_JUMP, COMMAND_ARROW})
        if (letter == letterOf(command)) return command;
    return COMMAND_NONE;
}

const char* iconOf(short command, bool learned) {
    switch (command) {
        case COMMAND_PUNCH: return learned ? "images/btnPunchPushed.png" : "images/btnPunch.png";
        case COMMAND_KICK: return learned ? "images/btnKickPushed.png" : "images/btnKick.png";
        case COMMAND_JUMP: return learned ? "images/btnJumpPushed.png" : "images/btnJump.png";
        case COMMAND_ARROW: return "images/btnArrow.png";
        default: return "";
    }
}

ink::Sprite* iconSprite(short command, bool learned, float scale) {
    ink::Sprite* icon = image(iconOf(command, learned));
    icon->setScale(scale);
    icon->setFlipX(command == COMMAND_ARROW);
    // The tag lets a screen find the icon by its command; two icons of the same command under one
    // parent share it.
    icon->setTag(command);
    return icon;
}

ComboDefinition* childWithCommand(const ComboDefinition& node, short command) {
    // The first match wins. The pointer returned is still owned by the node's child list, so it
    // must not outlive the tree.
    for (const auto& child : node.getChildren())
        if (child->getCommand() == command) return child.get();
    return nullptr;
}

bool canRise(const ComboDefinition& node) {
    // The node has one action per level: with three actions level 2 can rise and level 3 cannot. A
    // node without actions can never rise.
    return static_cast<std::size_t>(node.getCurrentLevel()) < node.getActions().size();
}

int addNodeDamage(int damage, const Stickman& hero, const ComboDefinition& node) {
    const ActionDefinition* movement = hero.getActionDefinition(node.getActionName());
    if (!movement) return damage;
    const ComboManager* combos = hero.getComboManager();
    const float multiplier = combos ? combos->getDamageMultiplier(&node) : 1.0f;
    // The fraction is lost at each window, so order and grouping count. From 10, with two windows
    // of damage 7, multiplier 1.5 and power 12, each adds 12.6: 22.6 becomes 22, then 34.6 becomes
    // 34, where one truncation at the end would give 35.
    for (const auto& window : movement->attacks)
        damage = StringUtils::truncate(damage + static_cast<double>(window->damage) * multiplier * hero.getPower() / 10.0);
    return damage;
}

// --- the preview ---

bool SkillPreview::init(ink::Node* layer, const ink::Point& position, const ink::Size& floorSize,
                        const ink::Rect& bounds) {
    runner = LevelManager::createForHero(layer);
    // After a false return the hero stays null, and the methods that perform or step must not be
    // called.
    if (!runner) return false;
    hero = runner->getHero();
    hero->setObjPosition(position);
    GameObject* ground = GameObject::create();
    // Anchored at the middle of its top edge, the floor's surface runs through the very point
    // where the hero is placed.
    ground->setAnchorPoint({0.5f, 1});
    ground->setObjPosition(position);
    ground->setContentSize(floorSize);
    ground->setLandable(true);
    layer->addChild(ground);
    physicsObjects = {ink::RefPtr<GameObject>(ground), ink::RefPtr<GameObject>(hero.get())};
    collision.area = bounds;
    return true;
}

void SkillPreview::setCommands(std::vector<std::string> letters) {
    commands = std::move(letters);
    // Starting over makes a second call with the same letters replay the skill from its first
    // command.
    replayIndex = 0;
}

bool SkillPreview::isReady() const {
    // Jumping counts as ready so that an attack after "J" is performed in the air instead of after
    // landing.
    return hero->getStatus() == STATUS_STANDING || hero->getStatus() == STATUS_JUMPING;
}

bool SkillPreview::performNext() {
    if (replayIndex >= static_cast<int>(commands.size())) return false;
    // The index moves on even for an unknown letter, which then uses up one call, does nothing and
    // still returns true. Readiness is not checked here; the caller asks isReady first.
    const std::string& letter = commands[static_cast<std::size_t>(replayIndex++)];
    switch (commandOfLetter(letter)) {
        case COMMAND_PUNCH: hero->attack(COMMAND_PUNCH); break;
        case COMMAND_KICK: hero->attack(COMMAND_KICK); break;
        case COMMAND_JUMP: hero->jump(); break;
        case COMMAND_ARROW:
            // The arrow has no release to wait for, so the move to the right and the return to the
            // default state happen in the same call.
            hero->move(DIRECTION_RIGHT, true);
            hero->backToDefaultState();
            break;
        default: break;
    }
    return true;
}

void SkillPreview::applyPhysics(float dt) {
    collision.beginStep();
    collision.applyPhysics(dt, hero.get(), physicsObjects);
    SoundManager::sharedInstance().play();
}

void SkillPreview::stepHero(float dt) { hero->step(dt); }

}  // namespace upgrade
