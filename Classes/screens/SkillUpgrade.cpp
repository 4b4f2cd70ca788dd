/*
 * Lists the hero's skills and lets the player watch one performed and go on to buy its upgrade.
 * The combo tree is flattened into chains from first command to leaf, and each chain that passes
 * the filter becomes a row. Choosing a row hands its letters to the preview and its leaf to the
 * description, and the per-frame step then plays the letters through the hero. Guide and popups
 * work by switching the menu, the table and the layer's touch off together and on again when they
 * close.
 */
#include "screens/SkillUpgrade.h"

#include <algorithm>
#include <cstdio>

#include "data/DataManager.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Menu.h"
#include "base/HostBridge.h"
#include "screens/SkillNames.h"
#include "screens/StatUpgrade.h"
#include "screens/UpgradeConfirmScene.h"

using ink::Director;
using ink::Vec2;

namespace {

constexpr const char* kSmallFont = "images/impact_16.fnt";
constexpr const char* kFont = "images/impact_18.fnt";
constexpr const char* kButtonFont = "images/impact_20.fnt";
constexpr const char* kMenuMusic = "sound/main.mp3";
constexpr float kMusicShare = 0.6f;
constexpr float kIconScale = 0.3f;
constexpr float kMarkBlinkTime = 0.1f;
constexpr float kNameInset = 10;
constexpr float kNameY = 34;
constexpr const char* kStepKey = "skillPreview";
// Pages 1 and 2 stand at the lower-left corner, pages 3 to 5 at the lower-right.
const upgrade::GuidePages kGuide{"images/guide/skillUpgradeGuide%d.png", 5, [](int page) { return page <= 2; },
                                 SkillUpgrade::kGuidePageTag, SkillUpgrade::kGuideMenuTag};

}  // namespace

ink::Scene* SkillUpgrade::scene() {
    ink::Scene* scene = ink::Scene::create();
    if (SkillUpgrade* layer = create()) scene->addChild(layer);
    return scene;
}

SkillUpgrade* SkillUpgrade::create() { return ink::createAutoreleased<SkillUpgrade>(); }

bool SkillUpgrade::init() {
    if (!Layer::init()) return false;
    const ink::Size win = Director::shared().getWinSize();
    describedSkill = nullptr;
    selectedCell = nullptr;
    reviewPending = false;

    upgrade::addBackground(this, "images/upgrade/bg.jpg");
    ink::Sprite* title = upgrade::image("images/upgrade/titleSkillUpgrade.png");
    title->setPosition(win.width / 2, win.height - 25);
    addChild(title);

    previewBackground = upgrade::image("images/upgrade/previewBg.jpg");
    previewBackground->setAnchorPoint({0, 0});
    previewBackground->setPosition(8, 115);
    addChild(previewBackground);
    const ink::Rect previewArea = previewBackground->getBoundingBox();
    // The hero comes from the preview, so this has to succeed before anything below asks for him.
    if (!preview.init(this, {30, previewArea.getMinY() + 20}, {9600, 500}, previewArea)) return false;
    startPoint = getHero()->getObjPosition();

    ink::Sprite* frame = upgrade::image("images/upgrade/skillTableFrame.png");
    const ink::Size frameSize = frame->getContentSize();
    frame->setAnchorPoint({0, 0});
    frame->setPosition(win.width - frameSize.width - 8, 85);
    addChild(frame);
    tableView = VmTableView::create({frameSize.width - 20, frameSize.height - 25}, kCellSize);
    tableView->setPosition(frame->getPositionX() + 16, frame->getPositionY() + 15);
    addChild(tableView);

    // The path is a scratch chain that traverse fills and empties. Filtering comes before the rows
    // are made, so dropped skills get no cell.
    Skill path;
    if (ComboManager* combos = getHero()->getComboManager()) traverse(combos->getRoot(), path);
    removeUnnecessarySkills();
    for (const Skill& skill : skills) addSkillTableItem(skill);

    // Order matters from here on. The labels measure the upgrade button made by setupMenus, and
    // hiding the description needs both the panel and that button. Touch is switched on before the
    // guide and the rating request, because doing it later would undo their disabling of the
    // screen.
    setupMenus();
    setupLabels();
    hideComboDescription();
    setTouchEnabled(true);
    setKeypadEnabled(true);
    showGuide();
    recommendToWriteReview();
    schedule([this](float dt) { step(dt); }, 0, kStepKey);
    return true;
}

void SkillUpgrade::onEnter() {
    Layer::onEnter();
    Director& director = Director::shared();
    // The scheduler is shared by the whole game, so the preview's speed set here has to be taken
    // back in onExit.
    director.getScheduler().setTimeScale(upgrade::kPreviewTimeScale);
    director.resume();
    ink::AudioEngine& audio = ink::AudioEngine::shared();
    // Music already playing is left alone. Otherwise it starts at a share of the player's setting:
    // a musicVolume of 0.5 gives 0.3.
    if (!audio.isBackgroundMusicPlaying()) {
        audio.setBackgroundMusicVolume(DataManager::sharedManager()->musicVolume * kMusicShare);
        audio.playBackgroundMusic(kMenuMusic, true);
    }
    if (ComboManager* combos = getHero()->getComboManager()) combos->reset();
}

void SkillUpgrade::onExit() {
    // Without this, the next scene would run at the preview's speed.
    Director::shared().getScheduler().setTimeScale(1.0f);
    Layer::onExit();
}

// --- the list ---

bool SkillUpgrade::canAfford(const ComboDetail& detail) const {
    return getHero()->getCoins() >= detail.cost &&
           DataManager::sharedManager()->getTotalStarScores() >= detail.stars;
}

// Skills that can rise and be paid for go first, the one found last on top.
void SkillUpgrade::traverse(ComboDefinition* node, Skill& path) {
    // Depth first: a child is pushed before its call, and that call pops it at the end, so path
    // holds the chain down to the current node. The outermost call finds path empty and pops
    // nothing. If A and C can be raised and paid for and B cannot, finding them in the order A, B,
    // C gives C, A, B.
    if (!node->getChildren().empty()) {
        for (const auto& child : node->getChildren()) {
            path.emplace_back(child);
            traverse(child.get(), path);
        }
    } else if (!path.empty()) {  // a childless root is an empty tree, not a skill of no nodes
        const ComboDetail detail = getComboDetail(node);
        if (upgrade::canRise(*node) && canAfford(detail)) skills.insert(skills.begin(), path);
        else skills.push_back(path);
    }
    if (!path.empty()) path.pop_back();
}

// Air attacks and nodes of unknown letters have no place on this screen.
void SkillUpgrade::removeUnnecessarySkills() {
    // One unlisted command anywhere in the chain drops the entire skill, not just that node.
    std::erase_if(skills, [](const Skill& skill) {
        return std::any_of(skill.begin(), skill.end(),
                           [](const auto& node) { return !isListedCommand(node->getCommand()); });
    });
}

bool SkillUpgrade::isListedCommand(short command) {
    return command == COMMAND_PUNCH || command == COMMAND_KICK || command == COMMAND_JUMP || command == COMMAND_ARROW;
}

SkillUpgrade::ComboDetail SkillUpgrade::getComboDetail(const ComboDefinition* leaf) const {
    ComboDetail detail;
    const Stickman* hero = getHero();
    const ComboManager* combos = hero->getComboManager();
    // Climbs from the leaf and stops at the root, which has no parent and is no command. The
    // totals therefore cover the whole chain: node costs of 100, 0 and 200 give a price of 300.
    // Without a combo manager the damage is still added up, while cost and stars stay as they
    // started.
    for (const ComboDefinition* node = leaf; node && node->getParent(); node = node->getParent()) {
        detail.damage = upgrade::addNodeDamage(detail.damage, *hero, *node);
        if (!combos) continue;
        detail.cost += combos->getUpgradeCost(node);
        detail.stars += combos->getUpgradeStars(node);
    }
    return detail;
}

void SkillUpgrade::addSkillTableItem(const Skill& skill) { tableView->addCell(makeSkillTableBtn(skill)); }

SkillTableBtn* SkillUpgrade::makeSkillTableBtn(const Skill& skill) {
    SkillTableBtn* cell =
        SkillTableBtn::create("images/upgrade/skillTableCell.png", "images/upgrade/skillTableCellSelected.png");
    cell->setSkill(skill);
    // The leaf is used below without a null check; this holds because traverse stores no empty
    // chain.
    const ComboDefinition* leaf = cell->getLeaf();

    float x = 0;
    std::vector<std::string> letters;
    for (const auto& node : skill) {
        ink::Sprite* icon = upgrade::iconSprite(node->getCommand(), !node->isDisabled(), kIconScale);
        icon->setAnchorPoint({0, 1});
        icon->setPosition(x, 45);
        // Z-order -1 marks a command icon: itemSelected picks the icons out by it and reads the
        // command from the tag. Another sprite added to the row must use a different value, as the
        // background (-10) and the upgrade mark (0) do.
        cell->addChild(icon, -1);
        // The bounding box includes the scale, so an icon 100 wide at 0.3 moves the next one 30 to
        // the right.
        x += icon->getBoundingBox().size.width;
        letters.emplace_back(upgrade::letterOf(node->getCommand()));
    }

    char text[64];
    if (upgrade::canRise(*leaf))
        std::snprintf(text, sizeof text, "Level : %d/%d", leaf->getCurrentLevel(), static_cast<int>(leaf->getActions().size()));
    else
        std::snprintf(text, sizeof text, "Level : MAX");
    ink::LabelBMFont* level = ink::LabelBMFont::create(text, kSmallFont);
    level->setAnchorPoint({0, 0});
    level->setPosition(0, 5);
    cell->addChild(level);
    // The name beside the icons, up to the cell's right edge.
    ink::LabelBMFont* name = ink::LabelBMFont::create(skillWords(letters, leaf->getActionName()).name, kSmallFont);
    name->setAnchorPoint({1, 0.5f});
    name->setPosition(kCellSize.width - kNameInset, kNameY);
    name->setColor(kSkillNameColor);
    cell->addChild(name, 0, kSkillNameTag);

    // The same test that put the skill at the front of the list, so the marked rows stand on top.
    if (upgrade::canRise(*leaf) && canAfford(getComboDetail(leaf))) {
        ink::Sprite* mark = upgrade::image("images/upgrade/iconUpgrade.png");
        mark->setAnchorPoint({0, 0});
        mark->setPosition(level->getBoundingBox().getMaxX() + 5, 10);
        // A full blink takes 0.2 seconds and repeats for as long as the mark exists.
        mark->runAction(ink::RepeatForever::create(
            ink::Sequence::create(ink::FadeOut::create(kMarkBlinkTime), ink::FadeIn::create(kMarkBlinkTime))));
        cell->addChild(mark, 0, kUpgradeMarkTag);
    }
    cell->setTarget(this, &SkillUpgrade::itemSelected);
    return cell;
}

void SkillUpgrade::itemSelected(ink::Ref* sender) {
    auto* cell = dynamic_cast<SkillTableBtn*>(sender);
    if (!cell || !cell->getLeaf()) return;
    // The earlier row gets its normal picture back, which keeps one row chosen at a time. Pressing
    // the chosen row again skips this, since it would lose its selected picture.
    if (selectedCell && selectedCell != cell) selectedCell->reset();
    selectedCell = cell;

    // The icons of the previous choice are children of the preview background and go before the
    // new ones are added.
    previewBackground->removeAllChildren();
    std::vector<std::string> letters;
    for (ink::Node* child : cell->getChildren()) {
        auto* icon = dynamic_cast<ink::Sprite*>(child);
        if (!icon || child->getZOrder() != -1) continue;
        letters.emplace_back(upgrade::letterOf(static_cast<short>(icon->getTag())));
        ink::Sprite* copy = upgrade::iconSprite(static_cast<short>(icon->getTag()), true, icon->getScale());
        // The copy is asked for as an enabled icon and then given the row's own texture, so a
        // locked command looks the same in both places.
        copy->setTexture(icon->getTexture());
        copy->setAnchorPoint({0, 0});
        // The row's icons hang from y 45 by their top edge; these stand on their bottom edge. An
        // icon at (30, 45) is copied to (40, 0), at the foot of the preview.
        copy->setPosition(icon->getPosition() + Vec2(10, -45));
        previewBackground->addChild(copy);
    }
    preview.setCommands(std::move(letters));
    // A skill at its top level is still described and previewed, but with no price and with the
    // upgrade button off.
    showComboDescription(cell->getLeaf(), upgrade::canRise(*cell->getLeaf()));
}

void SkillUpgrade::showComboDescription(ComboDefinition* leaf, bool canRise) {
    describedSkill = leaf;
    const ComboDetail detail = getComboDetail(leaf);
    descriptionPanel->setVisible(true);
    char text[64];
    // Level 0 means not learned yet, and the text says so in place of a damage figure; step uses
    // the same test to hold back the performance.
    if (leaf->getCurrentLevel() != 0) std::snprintf(text, sizeof text, "Damage : %d", detail.damage);
    else std::snprintf(text, sizeof text, "You haven't learned\nthis skill.");
    static_cast<ink::LabelBMFont*>(descriptionPanel->getChildByTag(kDamageTag))->setString(text);

    auto* price = static_cast<ink::LabelTTF*>(descriptionPanel->getChildByTag(kPriceTag));
    price->setString(std::to_string(detail.cost));
    price->setVisible(canRise);
    auto* stars = static_cast<ink::LabelTTF*>(descriptionPanel->getChildByTag(kStarTag));
    // Placed after the price text is set, because a longer price moves the label's left edge. With
    // that edge at 400, the stars go to x 350.
    stars->setPosition(price->getBoundingBox().getMinX() - 50, price->getPositionY());
    stars->setString(std::to_string(detail.stars));
    stars->setVisible(canRise);
    // Depends on the level alone; whether the player has the coins and stars is not checked here.
    upgradeButton->setEnabled(canRise);
}

void SkillUpgrade::hideComboDescription() {
    descriptionPanel->setVisible(false);
    upgradeButton->setEnabled(false);
}

// --- the preview: one replay per choice, performed whenever the hero is ready ---

void SkillUpgrade::step(float dt) {
    Stickman* hero = getHero();
    preview.applyPhysics(dt);
    // One command is performed each time the preview is ready, and index 0 starts a round with a
    // fresh combo state and the hero at his start. For P, P, K the indexes 0, 1 and 2 are
    // performed; at 3 the condition below fails, and the hero stays idle until another choice.
    if (!preview.getCommands().empty() && preview.isReady()) {
        if (preview.getReplayIndex() == 0) {
            if (ComboManager* combos = hero->getComboManager()) combos->reset();
            hero->setObjPosition(startPoint);
        }
        if (preview.getReplayIndex() < static_cast<int>(preview.getCommands().size())) {
            // An unlearned skill is not performed.
            if (describedSkill && describedSkill->getCurrentLevel() == 0) return;
            preview.performNext();
        }
    }
    preview.stepHero(dt);
    // His moves may carry him sideways, so x is put back after the step while y is kept and jumps
    // stay visible.
    hero->setObjPosition({startPoint.x, hero->getObjPosition().y});
    coinsLabel->setString(std::to_string(hero->getCoins()));
}

// --- labels and buttons ---

void SkillUpgrade::setupLabels() {
    const ink::Size win = Director::shared().getWinSize();
    coinsLabel = upgrade::addWallet(this, getHero()->getCoins());

    descriptionPanel = ink::Node::create();
    addChild(descriptionPanel);
    // showComboDescription fetches these labels by tag and casts them without a check: kDamageTag
    // must stay a LabelBMFont, and kPriceTag and kStarTag a LabelTTF.
    ink::LabelBMFont* damage = ink::LabelBMFont::create("Damage : 0", kFont);
    damage->setAnchorPoint({0, 1});
    damage->setPosition(10, previewBackground->getPositionY() - 18);
    damage->setColor(ink::colors::white);
    descriptionPanel->addChild(damage, 0, kDamageTag);

    // The price row stands just clear of the upgrade button below it.
    const float rowY = std::max(50.0f, upgradeButton->getBoundingBox().getMaxY() + 4);
    ink::LabelTTF* price = upgrade::labelWithIcon(100, 18, upgrade::kCoinImage, 0.5f, {1, 0});
    price->setPosition(win.width - 10, rowY);
    descriptionPanel->addChild(price, 0, kPriceTag);
    ink::LabelTTF* stars = upgrade::labelWithIcon(30, 18, upgrade::kStarImage, 0.8f, {1, 0});
    stars->setPosition(price->getBoundingBox().getMinX(), rowY);
    descriptionPanel->addChild(stars, 0, kStarTag);
}

void SkillUpgrade::setupMenus() {
    upgradeButton = upgrade::addScreenButtons(
        this, kMenuTag, kExitTag, "images/upgrade/btnStats.png", kStatsTag, kUpgradeTag,
        [this](ink::Ref* sender) { menuItemClicked(sender); }, [this](ink::Ref* sender) { buy(sender); });
    // Cleared whenever the screen is built; there may be no active record.
    if (CharacterData* record = DataManager::sharedManager()->activeData.get()) record->hasSharedOnFB = false;
}

void SkillUpgrade::menuItemClicked(ink::Ref* sender) {
    const auto* item = dynamic_cast<ink::Node*>(sender);
    if (!item) return;
    upgrade::playClick();
    if (item->getTag() == kExitTag) upgrade::leaveScreens();
    else if (item->getTag() == kStatsTag) Director::shared().replaceScene(StatUpgrade::scene());
}

// The Back key leaves as the exit button does, unless a popup or the guide is in the way.
void SkillUpgrade::keyBackClicked() {
    // The menu's touch flag doubles as the sign that nothing is in front, since guide and popups
    // clear it through setMenusEnabled.
    const auto* menu = dynamic_cast<ink::Layer*>(getChildByTag(kMenuTag));
    if (menu && menu->isTouchEnabled()) menuItemClicked(menu->getChildByTag(kExitTag));
}

void SkillUpgrade::buy(ink::Ref*) {
    upgrade::playClick();
    // The confirm scene is given the command letters, not the leaf. With no skill chosen yet, a
    // press does nothing more than click.
    if (describedSkill) Director::shared().replaceScene(UpgradeConfirmScene::scene(preview.getCommands()));
}

void SkillUpgrade::disableMenus() { setMenusEnabled(false); }

void SkillUpgrade::enableMenus() { setMenusEnabled(true); }

// Menu, layer and table are switched together, so none of them takes touches under a popup. The
// menu's flag is also what the Back key consults.
void SkillUpgrade::setMenusEnabled(bool enabled) {
    if (auto* menu = dynamic_cast<ink::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(enabled);
    setTouchEnabled(enabled);
    tableView->setTouchEnabled(enabled);
}

// --- the guide, once per new game ---

void SkillUpgrade::showGuide() {
    // The stored flag lets the guide through until its last page has been passed.
    if (DataManager::sharedManager()->showedSkillUpgradeGuide) return;
    disableMenus();
    makeNewGuide();
    kGuide.addButton(this, [this] { showNextGuide(); });
}

bool SkillUpgrade::makeNewGuide() { return kGuide.makeNewGuide(this, guidePage); }

void SkillUpgrade::showNextGuide() {
    // True means another page was put up. After the last one the screen is released and the flag
    // stored; leaving halfway stores nothing, so the guide starts again on the next visit.
    if (makeNewGuide()) return;
    enableMenus();
    removeChildByTag(kGuideMenuTag);
    DataManager::sharedManager()->setShowedSkillUpgradeGuide(true);
}

// --- the rating request and its reward ---

void SkillUpgrade::recommendToWriteReview() {
    const DataManager* data = DataManager::sharedManager();
    // Requiring the finished guide keeps this request from opening on top of it. Beyond that, it
    // waits until the launch count reaches the stored threshold and stops for good once
    // hasReviewed is set.
    if (!data->showedSkillUpgradeGuide || data->hasReviewed || data->launchCount < data->nextReviewRequestCount)
        return;
    disableMenus();
    ink::Sprite* panel =
        upgrade::addPopup(this, kPopupTag, "Like this game?\nRate it and get 50,000 coins!\nWould you like to?", kSmallFont);
    const float panelWidth = panel->getContentSize().width;
    upgrade::addPopupMenu(panel, {upgrade::popupButton("YES", kButtonFont, {0, 0}, {20, 20}, [this] { reviewBtnClicked(); }),
                       upgrade::popupButton("LATER", kButtonFont, {1, 0}, {panelWidth - 20, 20},
                                            [this] { laterClicked(); })});
}

void SkillUpgrade::laterClicked() {
    DataManager* data = DataManager::sharedManager();
    // Counts from the larger number, so the next request lies ahead of the current launch even if
    // the old threshold is long past: with 7 launches and a threshold of 5, it is 7 plus
    // kLaterLaunches.
    data->setNextReviewRequestCount(std::max(data->launchCount, data->nextReviewRequestCount) + kLaterLaunches);
    hidePopup();
}

void SkillUpgrade::reviewBtnClicked() {
    upgrade::playClick();
    // Marks that the player went to the app page. The popup stays up and no coins are given here;
    // both are settled in checkReviewCompleted.
    reviewPending = true;
    HostBridge::instance()->showAppPage();
}

void SkillUpgrade::checkReviewCompleted() {
    if (!reviewPending) return;
    // Cleared before the reward is paid, so a second call finds nothing pending and pays nothing.
    reviewPending = false;
    // The request has to go before showReward, which uses the same tag for its own panel and
    // disables the menus that this call enables.
    hidePopup();
    Stickman* hero = getHero();
    hero->setCoins(hero->getCoins() + kReward);
    DataManager* data = DataManager::sharedManager();
    // The hero and the stored data hold the coins separately, so the new sum is written to both.
    data->saveCoins(hero->getCoins());
    data->setNextReviewRequestCount(std::max(data->launchCount, data->nextReviewRequestCount) + kReviewedLaunches);
    data->setHasReviewed(true);
    showReward();
}

void SkillUpgrade::showReward() {
    disableMenus();
    ink::Sprite* panel = upgrade::addPopup(this, kPopupTag, "Received 50,000 coins!", kSmallFont);
    const float panelWidth = panel->getContentSize().width;
    upgrade::addPopupMenu(panel, {upgrade::popupButton("CLOSE", kButtonFont, {0.5f, 0.5f}, {panelWidth / 2, 20},
                                            [this] { hidePopup(); })});
}

// Serves both the rating request and the reward, which share one tag, and gives the screen back to
// the player.
void SkillUpgrade::hidePopup() {
    removeChildByTag(kPopupTag);
    enableMenus();
}
