/*
 * Shows what the next level of one skill would bring and cost, and carries out the purchase.
 * init() starts the preview, whose hero supplies the coins and the combo tree, then
 * showDescription() follows the skill's letters through that tree, adding up price, stars and
 * damage and leaving the last node in skillLeaf. showPanel() turns those sums into text, and
 * step() plays the skill while the screen is open. upgrade() relies on the same sums and on
 * skillLeaf, raises the chain and saves. Buying and cancelling both lead back to the skill screen.
 */
#include "screens/UpgradeConfirmScene.h"

#include <cstdio>

#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "screens/SkillNames.h"
#include "screens/SkillUpgrade.h"

using ink::Director;
using ink::Vec2;

namespace {

constexpr const char* kFigureFont = "Futura-CondensedExtraBold";
// Names the scheduled preview step, so that upgrade() can stop it.
constexpr const char* kStepKey = "upgradePreview";
constexpr float kIconScale = 0.55f;
constexpr const char* kSmallFont = "images/impact_16.fnt";
constexpr const char* kNameFont = "images/impact_30.fnt";
// The detail panel's insides, in its own points from its lower-left corner.
constexpr float kPanelMargin = 12;
constexpr float kInset = 16;
constexpr float kNameTop = 228;
constexpr float kWordsTop = 192;
constexpr float kKeysTop = 150;
constexpr float kHeadingTop = 118;
constexpr float kFiguresTop = 98;
constexpr float kNextColumn = 140;
constexpr float kIconGap = 6;
const ink::Color3B kKeysColor{160, 240, 255};
const ink::Color3B kHeadingColor{255, 210, 63};

// The anchor is the label's top left corner, so text of several lines grows downwards from the
// given point. The label is returned for callers that need to tag or measure it.
ink::LabelBMFont* addText(ink::Node* panel, const std::string& text, const char* font, ink::Vec2 topLeft,
                          ink::Color3B colour = ink::colors::white) {
    ink::LabelBMFont* label = ink::LabelBMFont::create(text, font);
    label->setAnchorPoint({0, 1});
    label->setPosition(topLeft);
    label->setColor(colour);
    panel->addChild(label);
    return label;
}

}  // namespace

ink::Scene* UpgradeConfirmScene::scene(const std::vector<std::string>& commands) {
    ink::Scene* scene = ink::Scene::create();
    // A layer that fails to initialise leaves the scene empty, not null.
    if (UpgradeConfirmScene* layer = create(commands)) scene->addChild(layer);
    return scene;
}

UpgradeConfirmScene* UpgradeConfirmScene::create(const std::vector<std::string>& commands) {
    return ink::createAutoreleased<UpgradeConfirmScene>(commands);
}

bool UpgradeConfirmScene::init(const std::vector<std::string>& commands) {
    if (!Layer::init()) return false;
    const ink::Size win = Director::shared().getWinSize();
    // showDescription() adds to both figures node by node, so they must start from zero.
    upgradeCost = 0;
    starRequirement = 0;

    ink::Sprite* background = upgrade::addBackground(this, "images/upgrade/upgradeConfirmBg.png");
    // The hero is used from here on, so nothing below may move above this check.
    if (!preview.init(this, {50, 75}, {50000, 75}, background->getBoundingBox())) return false;
    // Every combo step plays its node's next level.
    getHero()->setPreview(true);
    preview.setCommands(commands);

    ink::MenuItem* upgradeButton = upgrade::imageButton(upgrade::kUpgradeImage, "", kUpgradeTag,
                                                        [this](ink::Ref* sender) { upgrade(sender); });
    upgradeButton->setAnchorPoint({1, 0});
    upgradeButton->setPosition(win.width - 15, 10);
    ink::MenuItem* cancelButton = upgrade::imageButton("images/upgrade/btnCancel.png", "", kCancelTag,
                                                       [this](ink::Ref* sender) { cancel(sender); });
    cancelButton->setAnchorPoint({1, 0});
    // Placed from the upgrade button's left edge, so the gap stays 15 points whatever the width of
    // that image.
    cancelButton->setPosition(upgradeButton->getBoundingBox().getMinX() - 15, 10);
    ink::Menu* menu = ink::Menu::create({upgradeButton, cancelButton});
    menu->setPosition(0, 0);
    addChild(menu);

    ink::Sprite* coin = upgrade::image(upgrade::kCoinImage);
    coin->setAnchorPoint({0, 0});
    coin->setPosition(25, 10);
    coin->setScale(0.7f);
    addChild(coin);
    coinsLabel = upgrade::moneyLabel(getHero()->getCoins(), kFigureFont, 20);
    coinsLabel->setAnchorPoint({0, 0});
    // The bounding box includes the coin's scale of 0.7, so the 5 point gap is measured from the
    // coin as drawn.
    coinsLabel->setPosition(coin->getPosition() + Vec2(coin->getBoundingBox().size.width + 5, 0));
    addChild(coinsLabel);
    ink::Sprite* star = upgrade::image(upgrade::kStarImage);
    star->setScale(0.95f);
    star->setAnchorPoint({0, 0});
    star->setPosition(25, coin->getBoundingBox().getMaxY() + 5);
    addChild(star);
    ink::LabelTTF* starsLabel = upgrade::moneyLabel(DataManager::sharedManager()->getTotalStarScores(), kFigureFont, 20);
    starsLabel->setAnchorPoint({0, 0});
    starsLabel->setPosition(coinsLabel->getPositionX(), star->getPositionY());
    addChild(starsLabel);

    showDescription();
    setKeypadEnabled(true);
    // An interval of 0 runs the step on every frame.
    schedule([this](float dt) { step(dt); }, 0, kStepKey);
    return true;
}

// Follows the letters down the hero's combo tree, marking each node to show its next level.
// The walk matches every command exactly: the tree's own lookup on a preview lets any locked
// child answer, which would price (and raise) a sibling of the chosen skill.
void UpgradeConfirmScene::showDescription() {
    Stickman* hero = getHero();
    ComboManager* combos = hero->getComboManager();
    ComboDefinition* node = combos ? combos->getRoot() : nullptr;
    // Two running sums over the same nodes: damageNow takes each node before it is marked as a
    // preview, damage takes it afterwards. The order of the calls in the loop is what makes them
    // differ.
    int damageNow = 0;
    int damage = 0;
    float x = 50;
    for (const std::string& letter : preview.getCommands()) {
        const short command = upgrade::commandOfLetter(letter);
        // Once a letter finds no child, node stays null for the rest of the walk. The remaining
        // icons are still drawn, but nothing more is added to the sums.
        node = node ? upgrade::childWithCommand(*node, command) : nullptr;
        if (node) {
            damageNow = upgrade::addNodeDamage(damageNow, *hero, *node);
            node->setPreview(true);
            // The price covers the whole chain, not just its last node: nodes costing 100 and 50
            // make 150. The stars add up in the same way.
            upgradeCost += combos->getUpgradeCost(node);
            starRequirement += combos->getUpgradeStars(node);
            damage = upgrade::addNodeDamage(damage, *hero, *node);
        }
        // Ends as the node of the last letter, or null if the letters lead nowhere, which
        // upgrade() takes as nothing to buy.
        skillLeaf = node;
        ink::Sprite* icon = upgrade::iconSprite(command, true, kIconScale);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(x, 255);
        addChild(icon);
        x += icon->getBoundingBox().size.width;
    }

    // The level shown is the one on offer: a node at level 2 with five actions reads "Level :
    // 3/5". Without a leaf, both numbers are 0.
    const int level = skillLeaf ? skillLeaf->getCurrentLevel() + 1 : 0;
    const int levels = skillLeaf ? static_cast<int>(skillLeaf->getActions().size()) : 0;
    char text[128];
    // Must stay four lines with the cost third and the stars fourth, because showPanel() divides
    // the label's height by four to place its icons.
    std::snprintf(text, sizeof text, "Damage : %d\nLevel : %d/%d\nCost : %d\nStar req : %d", damage, level, levels,
                  upgradeCost, starRequirement);
    description = text;
    showPanel(damageNow);
}

// The skill's name, what it does and its keys, then its figures now and at the next level,
// with the price beside the coin and the star.
void UpgradeConfirmScene::showPanel(int damageNow) {
    const ink::Size win = Director::shared().getWinSize();
    ink::Sprite* panel = upgrade::image("images/upgrade/skillDetailPanel.png");
    panel->setAnchorPoint({1, 1});
    panel->setPosition(win.width - kPanelMargin, win.height - kPanelMargin);
    addChild(panel, 0, kPanelTag);

    const std::vector<std::string>& letters = preview.getCommands();
    const SkillWords words = skillWords(letters, skillLeaf ? skillLeaf->getActionName() : "");
    addText(panel, words.name, kNameFont, {kInset, kNameTop}, kSkillNameColor);
    addText(panel, words.description, kSmallFont, {kInset, kWordsTop});
    addText(panel, skillKeys(letters), kSmallFont, {kInset, kKeysTop}, kKeysColor);

    addText(panel, "NOW", kSmallFont, {kInset + 8, kHeadingTop}, kHeadingColor);
    addText(panel, "NEXT LEVEL", kSmallFont, {kNextColumn, kHeadingTop}, kHeadingColor);
    // Level 0 means the skill has not been bought, so there are no current figures to show.
    const bool learned = skillLeaf && skillLeaf->getCurrentLevel() > 0;
    const std::string now = learned ? "Damage : " + std::to_string(damageNow) + "\nLevel : " +
                                          std::to_string(skillLeaf->getCurrentLevel()) + "/" +
                                          std::to_string(skillLeaf->getActions().size())
                                    : "Not learned\nyet";
    addText(panel, now, kSmallFont, {kInset + 8, kFiguresTop});
    ink::LabelBMFont* next = addText(panel, description, kSmallFont, {kNextColumn, kFiguresTop});
    next->setTag(kDescriptionTag);

    // The coin beside the cost, the star beside the stars it needs: the last two of four lines.
    const float line = next->getContentSize().height / 4;
    const float iconX = next->getBoundingBox().getMaxX() + kIconGap;
    // The rows count from 0, so 2 is the cost line and 3 the star line of the description.
    const struct {
        const char* image;
        float scale;
        int row;
    } marks[] = {{upgrade::kCoinImage, 0.4f, 2}, {upgrade::kStarImage, 0.6f, 3}};
    for (const auto& mark : marks) {
        ink::Sprite* icon = upgrade::image(mark.image);
        icon->setScale(mark.scale);
        icon->setAnchorPoint({0, 0.5f});
        icon->setPosition(iconX, kFiguresTop - line * (static_cast<float>(mark.row) + 0.5f));
        panel->addChild(icon);
    }
}

void UpgradeConfirmScene::onEnter() {
    Layer::onEnter();
    // The scheduler is shared by the whole game, so this speed affects more than the preview until
    // onExit() sets it back to 1.
    Director::shared().getScheduler().setTimeScale(upgrade::kPreviewTimeScale);
    // The description's walk moved the tree along the skill.
    if (ComboManager* combos = getHero()->getComboManager()) combos->reset();
}

void UpgradeConfirmScene::onExit() {
    // Without this, the next screen would keep running at the preview's speed.
    Director::shared().getScheduler().setTimeScale(1.0f);
    Layer::onExit();
}

// The skill is performed once, at its next level.
void UpgradeConfirmScene::step(float dt) {
    preview.applyPhysics(dt);
    // A performance starts only when the preview reports that it is ready, after this frame's
    // physics and before the hero's own step.
    if (preview.isReady()) preview.performNext();
    preview.stepHero(dt);
}

void UpgradeConfirmScene::upgrade(ink::Ref*) {
    Stickman* hero = getHero();
    DataManager* data = DataManager::sharedManager();
    if (!skillLeaf) return;  // letters that lead nowhere in the tree: nothing to buy
    // Coins are checked first, so a player short of both sees the money warning. Having exactly
    // the required amount passes either check.
    if (hero->getCoins() < upgradeCost) {
        showWarning(kMoneyWarning);
        return;
    }
    if (data->getTotalStarScores() < starRequirement) {
        showWarning(kStarWarning);
        return;
    }
    // The preview stops before the levels change, so it does not play nodes that are being
    // altered.
    unschedule(kStepKey);
    // Learning the leaf learns the whole chain; nodes shared with other skills rise with it.
    for (ComboDefinition* node = skillLeaf; node; node = node->getParent()) {
        node->setDisabled(false);
        node->setPreview(false);
        node->setCurrentLevel(node->getCurrentLevel() + 1);
    }
    // Only coins are deducted here; the stars are a threshold to reach.
    hero->setCoins(hero->getCoins() - upgradeCost);
    // The save record must hold the raised tree before saveData() runs.
    if (data->activeData) data->activeData->comboManager = hero->getComboManager();
    hero->saveData();
    upgrade::playConfirm();
    // The skill screen is built within this call, so it comes after the save.
    Director::shared().replaceScene(SkillUpgrade::scene());
}

// The sender is not used, which lets the Back key pass null.
void UpgradeConfirmScene::cancel(ink::Ref*) {
    upgrade::playClick();
    Director::shared().replaceScene(SkillUpgrade::scene());
}

void UpgradeConfirmScene::keyBackClicked() { cancel(nullptr); }

void UpgradeConfirmScene::showWarning(int kind) {
    upgrade::playClick();
    // Removes an earlier notice first, so repeated clicks do not stack them.
    removeChildByTag(kWarningTag);
    upgrade::addNotice(this, kWarningTag, kind == kMoneyWarning ? "Not enough money." : "Not enough star scores.",
                       [this] { removeWarning(); });
}

void UpgradeConfirmScene::removeWarning() { removeChildByTag(kWarningTag); }
