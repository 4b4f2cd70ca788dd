/*
 * Runs a stage with two heroes and checks what the second one changes: controls, defeat, camera,
 * enemies, level-up effects and the upgrade screens. Whether a second player has joined is a flag
 * in the shared DataManager, so it is set before a stage is started and cleared again after each
 * test. Tests then place heroes or send keys through the controls and let time pass in one of two
 * ways: stage->step() advances the stage by a single frame, while settle() runs frames of the
 * whole engine, which timed moves need in order to finish.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/Enemy.h"
#include "combat/Ryan.h"
#include "combat/Slash.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "screens/UpgradeParts.h"
#include "script/LevelManager.h"
#include "stage/DesktopControls.h"
#include "stage/GameSceneFixture.h"
#include "stage/StageStandIns.h"

namespace {

// A weak guy at once, beside the event that keeps the stage going.
const std::string kEnemyNow =
    R"(<event><conditions><condition type="time" value="0"/></conditions>)"
    R"(<actions><action type="createEach" className="WeakGuy"/></actions></event>)" +
    kPendingEvent;

}  // namespace

// A stage played by two: the second player has joined, so the other slot's hero fights too.
class CoopStageTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        DataManager::sharedManager()->setPartnerJoined(true);
    }
    // Held keys are let go before the base class tears down its part, and the shared flag is
    // cleared so that later tests do not start with a second player.
    void TearDown() override {
        controls.releaseAll();
        DataManager::sharedManager()->setPartnerJoined(false);
        GameSceneFixture::TearDown();
    }

    // Keeps the started stage in the member that firstEnemy() and the tests read. The result can
    // be null, which is why most callers assert on it first.
    GameScene* playTogether(const std::string& events = kPendingEvent) {
        stage = play(events);
        return stage;
    }

    // The stage's list can hold objects of other types, hence the cast. Returns null when no Enemy
    // has appeared yet, and needs a stage to have been started.
    Enemy* firstEnemy() const {
        for (const auto& object : stage->getEnemies())
            if (auto* enemy = dynamic_cast<Enemy*>(object.get())) return enemy;
        return nullptr;
    }

    // Frames of the whole engine: the heroes' moves end through their timed actions.
    void settle(int count) { frames(count); }

    DesktopControls controls;
    // Replaced by each new play, so heroes and enemies taken from an earlier stage must not be
    // used after it.
    GameScene* stage = nullptr;
};

TEST_F(CoopStageTest, TheSecondPlayerPlaysTheOtherHeroWithControlsAndGaugesOfTheirOwn) {
    ASSERT_NE(playTogether(), nullptr) << ink::LogBuffer::lines().back();
    Stickman* hero = stage->getHero();
    Stickman* partner = stage->getPartner();
    ASSERT_NE(partner, nullptr);
    EXPECT_NE(dynamic_cast<Ryan*>(hero), nullptr) << "slot 0 is Ryan's";
    EXPECT_NE(dynamic_cast<Slash*>(partner), nullptr) << "the second player takes the other hero";
    EXPECT_NE(partner->getHUDLayer(), hero->getHUDLayer());
    EXPECT_EQ(stage->getHUDLayer()->getPartnerControls(), partner->getHUDLayer());
    ASSERT_NE(partner->getComboManager(), nullptr);
    EXPECT_NE(partner->getComboManager(), hero->getComboManager()) << "each hero has a combo buffer of their own";
    EXPECT_NE(stage->getPartnerIndicator(), nullptr);
    EXPECT_NE(stage->getPartnerCoinsLabel(), nullptr);

    // The second player's punch key punches their hero only; the first player's punches the first.
    const ink::Point heroAt = hero->getObjPosition();
    settle(60);  // both land on the street
    // The key goes down and up before the stage steps, so the punch has to come from the press
    // that was recorded, not from a key still held.
    ASSERT_TRUE(controls.keyChanged(control_key::R, true));
    controls.keyChanged(control_key::R, false);
    stage->step(kFrame);
    EXPECT_EQ(partner->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(hero->getStatus(), STATUS_ATTACKING);
    // Long enough for the second hero's punch to end. Otherwise the last status check below would
    // still find them attacking.
    settle(200);
    ASSERT_TRUE(controls.keyChanged(control_key::Z, true));
    controls.keyChanged(control_key::Z, false);
    stage->step(kFrame);
    EXPECT_EQ(hero->getStatus(), STATUS_ATTACKING);
    EXPECT_NE(partner->getStatus(), STATUS_ATTACKING);
    // Only x is compared: the position was taken before the hero landed, so y may differ.
    EXPECT_EQ(hero->getObjPosition().x, heroAt.x);
}

TEST_F(CoopStageTest, TheStageIsLostOnlyWhenBothHeroesAreDown) {
    // Both orders are played, since an ending tied to one particular hero would pass in one of
    // them.
    for (bool firstFalls : {true, false}) {
        SCOPED_TRACE(firstFalls ? "the first hero falls first" : "the second hero falls first");
        // Each round starts from a fresh director, so the stage that ended in the first does not
        // carry over into the second.
        ink::Director::shared().reset();
        ASSERT_NE(playTogether(), nullptr);
        Stickman* first = firstFalls ? stage->getHero() : stage->getPartner();
        Stickman* second = firstFalls ? stage->getPartner() : stage->getHero();
        first->setStatus(STATUS_DEAD);
        // A few frames in which a stage that wrongly ends on the first fall would show it.
        settle(3);
        EXPECT_FALSE(stage->hasEnded()) << "one hero still fights";
        ASSERT_EQ(stage->fightingHeroes().size(), 1u);
        EXPECT_EQ(stage->fightingHeroes().front(), second);
        second->setStatus(STATUS_DEAD);
        stage->step(kFrame);
        EXPECT_TRUE(stage->hasEnded());
        EXPECT_TRUE(stage->allHeroesDown());
    }
}

TEST_F(CoopStageTest, TheCameraFollowsTheMiddleAndKeepsBothHeroesOnTheScreen) {
    ASSERT_NE(playTogether(), nullptr);
    const float w = ink::Director::shared().getWinSize().width;
    Stickman* hero = stage->getHero();
    Stickman* partner = stage->getPartner();
    hero->setObjPosition({400, 0});
    // Two screens apart, more than the camera can show: on a screen 480 wide this is x 1360
    // against 400. The stage has to bring the heroes closer as well as scroll.
    partner->setObjPosition({400 + 2 * w, 0});
    settle(300);
    const float heroX = hero->getObjPosition().x, partnerX = partner->getObjPosition().x;
    // A hero's x is taken as their left edge here, so the frame's width is added to get the right
    // one.
    const float width = partner->getDefaultSpriteFrame()->getRect().size.width;
    EXPECT_LE(partnerX + width - heroX, w + 0.5f) << "the second hero was held within a screen of the first";
    // The stage node moves left as the camera moves right: a stage at x -300 has its left screen
    // edge at 300 in stage coordinates.
    const float cameraLeft = -stage->getPositionX();
    EXPECT_GE(heroX, cameraLeft - 1);
    EXPECT_LE(partnerX + width, cameraLeft + w + 1);
    EXPECT_NEAR(cameraLeft + w / 2, (heroX + partnerX) / 2, 2) << "the camera looks at their middle";
}

TEST_F(CoopStageTest, EnemiesAreTougherAndFightTheHeroThatHitThemLast) {
    // Undoes the fixture's setting to get a stage for one, whose enemy gives the hit points to
    // compare with.
    DataManager::sharedManager()->setPartnerJoined(false);
    ASSERT_NE(stage = play(kEnemyNow), nullptr);
    settle(2);
    ASSERT_NE(firstEnemy(), nullptr);
    // Kept as a plain number, because the enemy belongs to a stage that is about to be replaced.
    const int aloneHp = firstEnemy()->getMaxHp();

    ink::Director::shared().reset();
    DataManager::sharedManager()->setPartnerJoined(true);
    ASSERT_NE(playTogether(kEnemyNow), nullptr);
    settle(2);
    Enemy* enemy = firstEnemy();
    ASSERT_NE(enemy, nullptr);
    // The raised figure is cut, not rounded: if 25 hit points grew by half, 37.5 would become 37.
    EXPECT_EQ(enemy->getMaxHp(), static_cast<int>(std::trunc(aloneHp * (1 + LevelManager::kHitPointsPerExtraHero))));

    Stickman* partner = stage->getPartner();
    // The enemy right in front of the second hero, who punches it.
    settle(60);
    partner->setObjPosition({600, partner->getObjPosition().y});
    partner->setFlipX(false);
    enemy->setObjPosition({600 + 40, partner->getObjPosition().y});
    // One punch may miss, so up to 40 are thrown, five frames apart, stopping once the enemy has
    // turned on the second hero.
    for (int i = 0; i < 40 && enemy->getTarget() != partner; ++i) {
        controls.keyChanged(control_key::R, true);
        controls.keyChanged(control_key::R, false);
        settle(5);
    }
    EXPECT_EQ(enemy->getTarget(), partner);
    ASSERT_NE(enemy->getBehavior(), nullptr);
    EXPECT_EQ(enemy->getBehavior()->getTarget(), partner) << "its tree thinks of the second hero too";

    partner->setStatus(STATUS_DEAD);
    settle(1);
    EXPECT_EQ(enemy->getTarget(), stage->getHero()) << "with their hero down, it turns on the other";
}

TEST_F(CoopStageTest, TheSecondHerosLevelUpShowsTheBannerWithTheLightAroundThem) {
    ASSERT_NE(playTogether(), nullptr);
    Stickman* partner = stage->getPartner();
    // The heroes stand 200 apart so that the light's position tells which of them it surrounds.
    partner->setObjPosition({stage->getHero()->getObjPosition().x + 200, partner->getObjPosition().y});
    // A level gained in the middle of a frame, as a kill pays it.
    Probe* trainer = Probe::create();
    stage->addChild(trainer);
    // Being among the stage's objects is what gets the probe stepped inside stage->step(), so the
    // level rises partway through the frame.
    stage->getObjects().emplace_back(trainer);
    trainer->onStep = [&] {
        if (trainer->steps == 1) partner->setLevel(partner->getLevel() + 1);
    };
    stage->step(kFrame);
    EXPECT_TRUE(stage->getLevelUpSprite()->isVisible());
    EXPECT_NEAR(stage->getMagicalLight()->getPositionX(), partner->getBoundingBox().getMidX(), 1);
}

TEST_F(CoopStageTest, UpgradeFromThePauseMenuServesEachPlayerInTurnThenTheStageComesBack) {
    playTogether();
    frames(1);
    DataManager* data = DataManager::sharedManager();
    // Noted now because the second player's turn switches the active slot, and leaving the screens
    // must put this one back.
    const int firstSlot = data->activeCharacter;
    stage->showPauseMenu();
    stage->pauseMenuItemClicked(stage->getPauseMenu()->getChildByTag(GameScene::kUpgradeTag));
    frames(1, 0);
    ink::Director& director = ink::Director::shared();
    // The stage stays beneath the upgrade screens, so the count goes 2, 2 and then 1 as the two
    // turns pass.
    ASSERT_EQ(director.getSceneCount(), 2u);
    EXPECT_EQ(upgrade::playerServed(), 1);

    upgrade::leaveScreens();  // the first player's EXIT
    frames(1, 0);
    EXPECT_EQ(director.getSceneCount(), 2u) << "the second player's turn replaces the first's";
    EXPECT_EQ(upgrade::playerServed(), 2);
    EXPECT_NE(data->activeCharacter, firstSlot) << "their slot is the one the screens serve";

    upgrade::leaveScreens();  // the second player's EXIT
    frames(1, 0);
    EXPECT_EQ(director.getSceneCount(), 1u);
    EXPECT_EQ(data->activeCharacter, firstSlot);
    EXPECT_EQ(upgrade::playerServed(), 0);
    EXPECT_TRUE(director.isPaused()) << "back on the pause menu";
}
