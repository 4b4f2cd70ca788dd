// The second player on the street: their hero beside the first, their hidden controls, the
// read-outs mirrored at the top right, the attacks and pickups of both heroes, and each hero's
// save. With one player every pass here comes down to the first hero alone.

#include <string>

#include "combat/Hittable.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "stage/GameScene.h"
#include "stage/ImageSprite.h"

namespace {

// The second hero drops in a little behind the first.
constexpr float kPartnerStartBehind = 70;
// The mirrored read-outs are smaller, so both players' fit side by side at 480 points.
constexpr float kMirrorScale = 0.75f;
// The mirror ends short of the pause button in the corner.
constexpr float kMirrorRightMargin = 55;
constexpr float kMirrorTopMargin = 10;

}  // namespace

GameScene::Fighters GameScene::fightingHeroes() const {
    Fighters fighting;
    for (Stickman* fighter : {hero.get(), partner.get()})
        if (fighter && fighter->getStatus() != STATUS_DEAD) fighting.heroes[fighting.count++] = fighter;
    return fighting;
}

bool GameScene::allHeroesDown() const { return fightingHeroes().empty(); }

void GameScene::resolveWithHeroes(GameObject* object, FrameNotes& frame) {
    const Fighters fighting = fightingHeroes();
    if (!isHero(object) && dynamic_cast<Hittable*>(object) && !fighting.empty()) {
        // An enemy whose hero fell fights the one still standing.
        auto* brain = partner ? dynamic_cast<StageEnemy*>(object) : nullptr;
        if (brain && brain->getTarget() && brain->getTarget()->getStatus() == STATUS_DEAD)
            brain->turnOn(levelManager->nearestHero(*object));
        for (Stickman* fighter : fighting) resolveWithHero(*fighter, object, frame);
        return;
    }
    // Alone, the hero is offered every pickup, fallen or not, as ever.
    Fighters takers = fighting;
    if (!partner) takers = {{hero.get(), nullptr}, 1};
    for (Stickman* fighter : takers) {
        const int coinsBefore = fighter->getCoins();
        collision->processItem(fighter, object);
        coinsCollected += fighter->getCoins() - coinsBefore;
    }
}

void GameScene::setupPartner() {
    partner->setObjPosition(kHeroStart - ink::Vec2(kPartnerStartBehind, 0));

    // The second player's buttons are pressed by their keys and pad only: the layer is deaf to
    // touches and shows nothing but its special-attack button, the rage gauge of the mirror.
    partnerControls = HUDLayer::create();
    partnerControls->setTouchEnabled(false);
    for (HUDButton* button : partnerControls->getButtons()) button->setVisible(false);
    hudLayer->addChild(partnerControls);
    hudLayer->setPartnerControls(partnerControls);
    partner->setHUDLayer(partnerControls);

    const float w = winSize.width, h = winSize.height;
    partnerIndicator = StatusIndicator::create();
    const ink::Size size{partnerIndicator->getSize().width * kMirrorScale, partnerIndicator->getSize().height * kMirrorScale};
    const float right = w - kMirrorRightMargin;
    partnerIndicator->setScaleX(-kMirrorScale);
    partnerIndicator->setScaleY(kMirrorScale);
    partnerIndicator->setPosition(right, h - kMirrorTopMargin - size.height);
    hudLayer->addChild(partnerIndicator);
    if (HUDButton* rage = partnerControls->btn(COMMAND_DEADLY_ATTACK)) {
        rage->setVisible(true);
        rage->setScale(kMirrorScale);
        rage->setAnchorPoint({1, 1});
        rage->setPosition({right - 4 * kMirrorScale, h - kMirrorTopMargin - 5 * kMirrorScale});
    }

    ink::Sprite* coinIcon = imageSprite("images/coin.png");
    coinIcon->setScale(0.6f);
    coinIcon->setAnchorPoint({0, 1});
    coinIcon->setPosition(right - size.width + 10, h - kMirrorTopMargin - size.height);
    hudLayer->addChild(coinIcon);
    partnerCoinsLabel = ink::LabelBMFont::create(std::to_string(partner->getCoins()), "images/impact_16.fnt");
    partnerCoinsLabel->setAnchorPoint({0, 1});
    partnerCoinsLabel->setPosition(coinIcon->getBoundingBox().getMaxX() + 3, coinIcon->getPositionY());
    hudLayer->addChild(partnerCoinsLabel);
    updatePartnerReadouts();
}

void GameScene::updatePartnerReadouts() {
    partnerIndicator->update(lifeFraction(*partner), experienceFraction(*partner));
    setText(partnerCoinsLabel, std::to_string(partner->getCoins()));
}

void GameScene::saveHeroes() {
    DataManager* data = DataManager::sharedManager();
    data->saveData(hero);
    if (partner) data->asPartner([&] { data->saveData(partner); });
}
