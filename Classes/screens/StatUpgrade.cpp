/*
 * Sells stat levels of the active character, one at a time, using a hero that is created for its
 * values and kept out of the scene tree. init() builds the frames, the hero, the menus and the
 * labels in an order the later steps depend on. Choosing a stat works out the price and the
 * resulting value and leaves them in upgradeCost, upgradedValue and selectedStat, which buy() then
 * applies to the hero and to the save record. After a purchase the whole scene is replaced by a
 * new one, so the coins, levels and stat list are read afresh instead of being updated in place.
 */
#include "screens/StatUpgrade.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "combat/Ryan.h"
#include "combat/Slash.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "screens/SkillUpgrade.h"
#include "screens/UpgradeParts.h"

using ink::Director;
using ink::Vec2;

namespace {

constexpr const char* kSmallFont = "images/impact_16.fnt";
constexpr const char* kFont = "images/impact_18.fnt";
const ink::Color3B kIncreaseColor{239, 107, 107};
// Page 2 stands at the lower-left corner, pages 1 and 3 at the lower-right.
const upgrade::GuidePages kGuide{"images/guide/statUpgradeGuide%d.png", 3, [](int page) { return page == 2; },
                                 StatUpgrade::kGuidePageTag, StatUpgrade::kGuideMenuTag};

// The lambda takes unsigned char because std::toupper is undefined for negative char values. "hp"
// becomes "HP" for the increase label.
std::string upperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

// The order is the layout: the first three entries fill the upper row of buttons, the last three
// the lower one. A name is also a lookup key, used for the maximum level, the increase and the
// cost, for the level in the save record and in currentValue(), so renaming one means changing all
// of these. The tags run from 16 to 21, just below kGuidePageTag.
const StatUpgrade::Stat StatUpgrade::kStats[6] = {
    {16, "HP", "hp", "Increases maximum HP."},
    {17, "POWER", "power", "Increases the attack damage."},
    {18, "CRITICAL", "critical", "Increases the chance of critical hit."},
    {19, "DEFENSE", "defense", "Reduces the damage from enemy."},
    {20, "SPECIAL", "special", "Increases the special attack damage."},
    {21, "RAGE", "rage", "Increases the speed of the rage gain."},
};

std::string makeKeyLevel(const std::string& stat) { return stat + "Level"; }

// If the layer cannot be created, the caller still gets a scene, only an empty one.
ink::Scene* StatUpgrade::scene() {
    ink::Scene* scene = ink::Scene::create();
    if (StatUpgrade* layer = create()) scene->addChild(layer);
    return scene;
}

StatUpgrade* StatUpgrade::create() { return ink::createAutoreleased<StatUpgrade>(); }

bool StatUpgrade::init() {
    if (!Layer::init()) return false;
    const ink::Size win = Director::shared().getWinSize();
    selectedItem = nullptr;
    selectedStat.clear();

    upgrade::addBackground(this, "images/upgrade/bg.jpg");
    ink::Sprite* title = upgrade::image("images/upgrade/titleStatUpgrade.png");
    title->setPosition(win.width / 2, win.height - 25);
    addChild(title);

    ink::Sprite* currentFrame = upgrade::image("images/upgrade/currentStatFrame.png");
    currentFrame->setAnchorPoint({1, 1});
    currentFrame->setPosition(win.width - 10, win.height - 54);
    addChild(currentFrame);
    ink::Sprite* upgradeFrame = upgrade::image("images/upgrade/upgradeStatFrame.png");
    upgradeFrame->setAnchorPoint({1, 1});
    // Hangs the second frame 6 points under the first, so it follows if the upper image changes
    // height.
    upgradeFrame->setPosition(win.width - 10, currentFrame->getBoundingBox().getMinY() - 6);
    addChild(upgradeFrame);

    increaseLabel = ink::LabelBMFont::create("", kFont);
    increaseLabel->setAnchorPoint({0.5f, 0.5f});
    const ink::Rect box = upgradeFrame->getBoundingBox();
    increaseLabel->setPosition(box.getMidX(), box.getMidY());
    increaseLabel->setColor(kIncreaseColor);
    addChild(increaseLabel);

    // The hero only lends its values: it never shows here.
    const bool slash = DataManager::sharedManager()->activeCharacter == 1;
    // The sheet goes into the frame cache before the hero is created, so that frames looked up
    // during creation are already there.
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile(slash ? Slash::kSheet : Ryan::kSheet);
    // The cast gives both branches of the conditional one common type. No parent node holds this
    // hero, so the RefPtr member is what keeps it alive for buy() and the labels.
    hero = slash ? static_cast<Stickman*>(Slash::create()) : Ryan::create();
    if (!hero) return false;

    // From here on the hero must exist. setupMenus() has to run before setupLabels(), which places
    // the price by the bounding box of upgradeButton.
    showStatList(currentFrame);
    setupMenus();
    setupStatItems();
    setupLabels();
    showGuide();
    setKeypadEnabled(true);
    // Needed for update(), which restores the look of the chosen button on each frame.
    scheduleUpdate();
    return true;
}

void StatUpgrade::showStatList(ink::Node* frame) {
    // Seven integers of up to 11 characters each, together with the captions, stay well below 256
    // characters.
    char text[256];
    std::snprintf(text, sizeof text, "Lv : %d\nHP : %d\nPOWER : %d\nCRITICAL : %d%%\nDEFENSE : %d%%\nSPECIAL : %d\nRAGE : %d",
                  hero->getLevel(), hero->getMaxHp(), hero->getPower(), hero->getCritical(), hero->getDefense(),
                  hero->getSpecial(), hero->getRage());
    ink::LabelBMFont* list = ink::LabelBMFont::create(text, kSmallFont);
    list->setAnchorPoint({0, 0});
    list->setPosition(17, 15);
    frame->addChild(list);
}

void StatUpgrade::setupMenus() {
    // Exit and skills share one callback and are told apart by tag in menuItemClicked(), while the
    // buy button has its own. The helper hands back the buy button, which is kept so it can be
    // switched on and off.
    upgradeButton = upgrade::addScreenButtons(
        this, kButtonMenuTag, kExitTag, "images/upgrade/btnSkills.png", kSkillsTag, kBuyTag,
        [this](ink::Ref* sender) { menuItemClicked(sender); }, [this](ink::Ref* sender) { buy(sender); });
}

void StatUpgrade::setupStatItems() {
    // May be null when no slot is active; the buttons then show level 0.
    const CharacterData* record = DataManager::sharedManager()->activeData.get();
    std::vector<ink::MenuItem*> buttons;
    for (int i = 0; i < 6; ++i) {
        const Stat& stat = kStats[i];
        ink::MenuItem* button = ink::MenuItemSprite::create(upgrade::image("images/upgrade/btnStatItem.png"),
                                                            upgrade::image("images/upgrade/btnStatItemSelected.png"),
                                                            [this](ink::Ref* sender) { itemSelected(sender); });
        button->setTag(stat.tag);
        button->setAnchorPoint({0, 1});
        const ink::Size size = button->getContentSize();
        const float column = static_cast<float>(i % 3);
        // The grid has three columns and two rows, measured from each button's top left corner.
        // Button 4, for example, gets column 1, so x is 5 + (width + 5) and y is 265 - height - 5,
        // directly below button 1.
        const float y = i < 3 ? 265 : 265 - size.height - 5;
        button->setPosition(5 + column * (size.width + 5), y);

        ink::LabelBMFont* caption = ink::LabelBMFont::create(stat.caption, kFont);
        caption->setPosition(size.width / 2 - 3, size.height / 2 + 10);
        button->addChild(caption);
        char levels[32];
        std::snprintf(levels, sizeof levels, "%d/%d", record ? record->getValueForKey(makeKeyLevel(stat.name)) : 0,
                      DataManager::sharedManager()->getMaxLevelForKey(stat.name));
        ink::LabelBMFont* levelLabel = ink::LabelBMFont::create(levels, kFont);
        levelLabel->setPosition(size.width / 2 - 3, size.height / 2 - 10);
        button->addChild(levelLabel);
        buttons.push_back(button);
    }
    ink::Menu* menu = ink::Menu::create(buttons);
    // With the menu at the origin, the button positions above are also positions on the screen.
    menu->setPosition(0, 0);
    addChild(menu, 0, kStatMenuTag);
}

void StatUpgrade::setupLabels() {
    coinsLabel = upgrade::addWallet(this, hero->getCoins());

    descriptionPanel = ink::Node::create();
    // Stays hidden until itemSelected() has a description and a price to put in it.
    descriptionPanel->setVisible(false);
    addChild(descriptionPanel);
    ink::LabelBMFont* description = ink::LabelBMFont::create("", kFont);
    description->setAnchorPoint({0, 0});
    description->setPosition(10, 55);
    descriptionPanel->addChild(description, 0, kDescriptionTag);
    // Beside the buy button: above it the stat frames leave no room for the price.
    ink::LabelTTF* price = upgrade::labelWithIcon(100, 28, upgrade::kCoinImage, 1, {1, 0.5f});
    const ink::Rect buyBox = upgradeButton->getBoundingBox();
    price->setPosition(buyBox.getMinX() - 10, buyBox.getMidY());
    descriptionPanel->addChild(price, 0, kPriceTag);
}

// Null both when the menu does not exist yet and when no button carries the tag, since a
// dynamic_cast of null gives null.
ink::MenuItem* StatUpgrade::statButton(int tag) const {
    const ink::Node* menu = getChildByTag(kStatMenuTag);
    return menu ? dynamic_cast<ink::MenuItem*>(menu->getChildByTag(tag)) : nullptr;
}

// "rage" has no test of its own: whatever matches no name above it ends up there, so a new stat
// needs its own line before the last return.
int StatUpgrade::currentValue(const std::string& stat) const {
    if (stat == "hp") return hero->getMaxHp();
    if (stat == "power") return hero->getPower();
    if (stat == "critical") return hero->getCritical();
    if (stat == "defense") return hero->getDefense();
    if (stat == "special") return hero->getSpecial();
    return hero->getRage();
}

void StatUpgrade::itemSelected(ink::Ref* sender) {
    auto* button = dynamic_cast<ink::MenuItem*>(sender);
    if (!button) return;
    // Only a different button loses its highlight; clicking the chosen one again leaves it
    // highlighted.
    if (selectedItem && selectedItem != button) selectedItem->unselected();
    selectedItem = button;
    button->selected();

    const auto stat = std::find_if(std::begin(kStats), std::end(kStats),
                                   [button](const Stat& s) { return s.tag == button->getTag(); });
    if (stat == std::end(kStats)) return;
    DataManager* data = DataManager::sharedManager();
    const int max = data->getMaxLevelForKey(stat->name);
    const int level = data->activeData ? data->activeData->getValueForKey(makeKeyLevel(stat->name)) : 0;
    // The offer is for the level after the present one: at level 3, the increase and the cost are
    // those of level 4.
    const int increase = data->getIncreaseAmountByLevel(level + 1, stat->name);
    const int cost = data->getCostPerLevel(level + 1, stat->name);

    char text[64];
    std::snprintf(text, sizeof text, "%s + %d", upperCase(stat->name).c_str(), increase);
    increaseLabel->setString(text);
    descriptionPanel->setVisible(true);
    static_cast<ink::LabelBMFont*>(descriptionPanel->getChildByTag(kDescriptionTag))->setString(stat->description);
    ink::Node* price = descriptionPanel->getChildByTag(kPriceTag);
    static_cast<ink::LabelTTF*>(price)->setString(std::to_string(cost));
    price->setVisible(true);
    // A stat at its maximum cannot be bought: at 10 of 10, 10 < 10 is false and the button goes
    // dead.
    upgradeButton->setEnabled(level < max);

    // These three belong together and are what buy() works from. upgradedValue is the final
    // figure, not the difference: a power of 120 with an increase of 10 is stored as 130.
    upgradeCost = cost;
    upgradedValue = currentValue(stat->name) + increase;
    selectedStat = stat->name;
}

// The menu unselects a button when the finger lifts; the chosen one keeps its look.
void StatUpgrade::update(float) {
    if (selectedItem) selectedItem->selected();
}

void StatUpgrade::buy(ink::Ref*) {
    // Before the first choice there is no price or value to apply.
    if (selectedStat.empty()) return;
    // Having exactly the price is enough: 100 coins buy a level that costs 100.
    if (hero->getCoins() < upgradeCost) {
        upgradeButton->setEnabled(false);
        // While the notice is up, the stat buttons take no touches, so the choice cannot change
        // beneath it. removeWarning() undoes both switches.
        if (auto* stats = dynamic_cast<ink::Layer*>(getChildByTag(kStatMenuTag))) stats->setTouchEnabled(false);
        showWarning();
        return;
    }
    upgrade::playConfirm();
    hero->setCoins(hero->getCoins() - upgradeCost);
    // Sets the value outright, since upgradedValue already includes the old one.
    hero->setValueForKey(upgradedValue, selectedStat);
    DataManager* data = DataManager::sharedManager();
    // The value lives in the hero and the level in the save record, under a key such as
    // "powerLevel". Both must move together, or the next price would not match the stat.
    const std::string key = makeKeyLevel(selectedStat);
    data->activeData->setValueForKey(data->activeData->getValueForKey(key) + 1, key);
    // A higher "hp" is a higher maximum.
    if (hero->getMaxHp() < hero->getHP()) hero->setMaxHp(hero->getHP());
    // Another click while this scene is still up must not buy a second time.
    upgradeButton->setEnabled(false);
    hero->saveData();
    // scene() builds the next screen within this call and reads the levels at once, so every
    // change has to be made before this line.
    Director::shared().replaceScene(scene());
}

void StatUpgrade::showWarning() {
    upgrade::playClick();
    upgrade::addNotice(this, kWarningTag, "Not enough money.", [this] { removeWarning(); });
}

void StatUpgrade::removeWarning() {
    // The warning is only reached through an enabled buy button, so switching it on again restores
    // its earlier state.
    upgradeButton->setEnabled(true);
    if (auto* stats = dynamic_cast<ink::Layer*>(getChildByTag(kStatMenuTag))) stats->setTouchEnabled(true);
    removeChildByTag(kWarningTag);
}

void StatUpgrade::menuItemClicked(ink::Ref* sender) {
    const auto* item = dynamic_cast<ink::Node*>(sender);
    if (!item) return;
    upgrade::playClick();
    // A sender with any other tag gets the click sound and nothing else.
    if (item->getTag() == kExitTag) upgrade::leaveScreens();
    else if (item->getTag() == kSkillsTag) Director::shared().replaceScene(SkillUpgrade::scene());
}

// The Back key leaves as the exit button does, unless the warning or the guide is in the way.
void StatUpgrade::keyBackClicked() {
    if (getChildByTag(kWarningTag) || getChildByTag(kGuideMenuTag)) return;
    // Going through the real exit button keeps the Back key and the button on one path, click
    // sound included.
    menuItemClicked(getChildByTag(kButtonMenuTag)->getChildByTag(kExitTag));
}

// --- the guide, once per new game ---

void StatUpgrade::showGuide() {
    // The flag is set only after the last page, so a guide that was not clicked through to its end
    // appears again.
    if (DataManager::sharedManager()->showedStatUpgradeGuide) return;
    makeNewGuide();
    kGuide.addButton(this, [this] { showNextGuide(); });
}

bool StatUpgrade::makeNewGuide() { return kGuide.makeNewGuide(this, guidePage); }

void StatUpgrade::showNextGuide() {
    // False means that no page is left. Removing the guide's menu then also lets the Back key work
    // again, as keyBackClicked() checks for that tag.
    if (makeNewGuide()) return;
    removeChildByTag(kGuideMenuTag);
    DataManager::sharedManager()->setShowedStatUpgradeGuide(true);
}
