// The second player on the street: their hero beside the first, their hidden controls, the
// read-outs mirrored at the top right, the attacks and pickups of both heroes, and each hero's
// save. With one player every pass here comes down to the first hero alone.

#include <string>
#include <tuple>

#include "combat/Hittable.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "stage/GameScene.h"
#include "stage/ImageSprite.h"
#include "stage/StageWatcher.h"

namespace {

constexpr float kMirrorRightMargin = 55;
// Over the gauges, as the first player's rage button is.
constexpr int kPartnerControlsZOrder = 1;
constexpr float kMirrorTopMargin = 10;
// The coins under each player's gauges, beside the rage button's ring.
constexpr float kCoinsInFrame = 12;
constexpr float kCoinsInset = 50;
constexpr float kCoinScale = 0.6f;
constexpr float kCoinsLineHeight = 18;

}  // namespace

GameScene::Fighters GameScene::fightingHeroes() const {
    Fighters fighting;
    for (Stickman* fighter : {hero.get(), partner.get()})
        if (fighter && fighter->getStatus() != STATUS_DEAD) fighting.heroes[fighting.count++] = fighter;
    return fighting;
}

bool GameScene::allHeroesDown() const { return fightingHeroes().empty(); }

bool GameScene::dropInPartner() {
    if (partner || hasEnded()) return false;
    DataManager* data = DataManager::sharedManager();
    data->setPartnerJoined(true);
    if (StageWatcher* watcher = StageWatcher::current()) watcher->partnerJoining(*this);
    partner = levelManager->addPartner();
    if (!partner) {
        data->setPartnerJoined(false);
        return false;
    }
    // From above, behind the hero still fighting.
    const Fighters fighting = fightingHeroes();
    const Stickman* lead = fighting.empty() ? hero.get() : fighting.front();
    setupPartner({lead->getObjPosition().x - kPartnerStartBehind, kHeroStart.y});
    return true;
}

void GameScene::partnerLeaves() {
    if (!partner) return;
    DataManager* data = DataManager::sharedManager();
    data->asPartner([this] { partner->saveData(); });
    for (const auto& object : enemies)
        if (auto* brain = dynamic_cast<StageEnemy*>(object.get()); brain && brain->getTarget() == partner)
            brain->turnOn(hero);
    partnerMirror->removeFromParent();
    partnerMirror = nullptr;
    partnerIndicator = nullptr;
    partnerCoinsLabel = nullptr;
    hudLayer->setPartnerControls(nullptr);
    partnerControls->removeFromParent();
    partnerControls = nullptr;
    levelManager->removePartner();
    partner = nullptr;
    data->setPartnerJoined(false);
}

void GameScene::shareKill(const Character& enemy) {
    const auto* brain = dynamic_cast<const StageEnemy*>(&enemy);
    const Character* earner = brain ? brain->getTarget() : nullptr;
    for (Stickman* fighter : fightingHeroes())
        if (fighter != earner) fighter->setExperience(fighter->getExperience() + enemy.getExperience());
}

void GameScene::setupPartner(const ink::Point& at) {
    partner->setObjPosition(at);

    // The second player's buttons are pressed by their keys and pad only: the layer is deaf to
    // touches and shows nothing but its special-attack button, the rage gauge of the mirror.
    partnerControls = HUDLayer::create();
    partnerControls->setTouchEnabled(false);
    for (HUDButton* button : partnerControls->getButtons()) button->setVisible(false);
    hudLayer->addChild(partnerControls, kPartnerControlsZOrder);
    hudLayer->setPartnerControls(partnerControls);
    partner->setHUDLayer(partnerControls);

    // The second player's gauges mirror the first's, short of the pause button in the corner,
    // and each player's coins go under their own gauges.
    const float w = winSize.width, h = winSize.height;
    partnerMirror = ink::Node::create();
    hudLayer->addChild(partnerMirror);
    partnerIndicator = StatusIndicator::create();
    const ink::Size size = partnerIndicator->getSize();
    const float right = w - kMirrorRightMargin;
    const float bottom = h - kMirrorTopMargin - size.height;
    partnerIndicator->setScaleX(-1);
    partnerIndicator->setPosition(right, bottom);
    partnerMirror->addChild(partnerIndicator);
    if (HUDButton* rage = partnerControls->btn(COMMAND_DEADLY_ATTACK)) {
        const HUDButton* firstRage = hudLayer->btn(COMMAND_DEADLY_ATTACK);
        const ink::Rect firstBox = firstRage->getBoundingBox();
        rage->setVisible(true);
        rage->setPosition({right - (firstBox.getMaxX() - statusIndicator->getPositionX()), firstBox.getMaxY()});
    }

    const float coinsTop = bottom + kCoinsInFrame;
    coinIcon->setScale(kCoinScale);
    coinIcon->setPosition(statusIndicator->getPositionX() + kCoinsInset, coinsTop);
    coinsLabel->setPosition(coinIcon->getBoundingBox().getMaxX() + 3, coinsTop);
    ink::Sprite* partnerCoinIcon = imageSprite("images/coin.png");
    partnerCoinIcon->setScale(kCoinScale);
    partnerCoinIcon->setAnchorPoint({1, 1});
    partnerCoinIcon->setPosition(right - kCoinsInset, coinsTop);
    partnerMirror->addChild(partnerCoinIcon);
    partnerCoinsLabel = ink::LabelBMFont::create(std::to_string(partner->getCoins()), "images/impact_20.fnt");
    partnerCoinsLabel->setAnchorPoint({1, 1});
    partnerCoinsLabel->setPosition(partnerCoinIcon->getBoundingBox().getMinX() - 3, coinsTop);
    partnerMirror->addChild(partnerCoinsLabel);
    updatePartnerReadouts();
}

void GameScene::updatePartnerReadouts() {
    partnerIndicator->update(lifeFraction(*partner), experienceFraction(*partner));
}

void GameScene::showHeroesCoins(ink::Sprite* panel, const ink::Node& left, const ink::Node& right) {
    const float x = (left.getBoundingBox().getMaxX() + right.getBoundingBox().getMinX()) / 2;
    float y = left.getBoundingBox().getMidY() + kCoinsLineHeight / 2;
    for (const int tag : {kHeroCoinsTag, kPartnerCoinsTag}) {
        ink::LabelBMFont* line = ink::LabelBMFont::create("", "images/impact_16.fnt");
        line->setAnchorPoint({0.5f, 0.5f});
        line->setPosition(x, y);
        panel->addChild(line, 0, tag);
        y -= kCoinsLineHeight;
    }
    showPurses();
}

void GameScene::showPurses() {
    setText(coinsLabel, std::to_string(hero->getCoins()));
    if (!partner) return;
    setText(partnerCoinsLabel, std::to_string(partner->getCoins()));
    // Coins picked up under the end panel count on it too.
    if (ink::Sprite* panel = getEndPanel())
        for (const auto& [tag, name, fighter] : {std::tuple{kHeroCoinsTag, "P1  ", hero.get()},
                                                 std::tuple{kPartnerCoinsTag, "P2  ", partner.get()}})
            if (auto* line = dynamic_cast<ink::LabelBMFont*>(panel->getChildByTag(tag)))
                setText(line, name + std::to_string(fighter->getCoins()));
}

void GameScene::saveHeroes() {
    hero->saveData();
    if (partner) DataManager::sharedManager()->asPartner([this] { partner->saveData(); });
}
