/*
 * Checks a running stage frame by frame: its object loop, its ending, the slow motion, the camera
 * and the HUD, and lastly stages that fail to build. A test puts the stage in a known state, often
 * by adding a Probe or Dummy whose onStep hook runs inside the object loop, then advances it and
 * reads the stage's getters. stage->step() advances the stage alone by a given time, while
 * frames() is used where running actions must progress too. The sounds played and the time scale
 * are read outside the stage.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "items/Coin.h"
#include "items/FirePowerUp.h"
#include "stage/GameSceneFixture.h"
#include "stage/StageStandIns.h"

namespace {

// Compares addresses, so it finds this very object and not one that merely looks like it.
bool holds(const GameObjectList& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(), [object](const auto& o) { return o == object; });
}

}  // namespace

TEST_F(GameSceneTest, BuildsTheStageUnderItsTouchLayer) {
    ink::Scene* scene = ink::Director::shared().getRunningScene();
    EXPECT_EQ(stage->getZOrder(), 0);
    EXPECT_EQ(stage->getHUDLayer()->getParent(), scene);
    EXPECT_EQ(stage->getHUDLayer()->getZOrder(), GameScene::kHUDZOrder);
    EXPECT_EQ(stage->getHero()->getObjPosition(), GameScene::kHeroStart);
    EXPECT_EQ(stage->getHero()->getHUDLayer(), stage->getHUDLayer()) << "the hero reads its controls";
    EXPECT_TRUE(holds(stage->getObjects(), stage->getHero()));
    // The floor is taken to be the first landable object in the list, so the stage used here must
    // not list another one before it.
    const auto floor = std::find_if(stage->getObjects().begin(), stage->getObjects().end(),
                                    [](const auto& o) { return o->isLandable(); });
    ASSERT_NE(floor, stage->getObjects().end());
    EXPECT_EQ((*floor)->getBoundingBox().getMinY(), 0);
    EXPECT_EQ(timeScale(), GameScene::kNormalTimeScale);
    // Kills come first, then the number of enemies the stage announces, which is zero for this
    // one.
    EXPECT_EQ(stage->getEnemiesLabel()->getString(), "0/0");
    EXPECT_EQ(stage->getCoinsLabel()->getString(), std::to_string(stage->getHero()->getCoins()));
    EXPECT_FALSE(stage->getMagicalLight()->isVisible());
    EXPECT_FALSE(stage->hasEnded());
}

TEST_F(GameSceneTest, CapsLongFramesOnly) {
    Probe* probe = addObject(Probe::create());
    // The cap is not a clamp: 0.1 s passes unchanged, yet 0.25 s is cut to 1/30 s, which is
    // shorter. A hitch thus counts as one ordinary frame instead of throwing the objects far
    // ahead.
    for (const auto& [given, stepped] : {std::pair{0.25f, 1.0f / 30}, {0.1f, 0.1f}, {0.05f, 0.05f}}) {
        stage->step(given);
        EXPECT_FLOAT_EQ(probe->lastDt, stepped) << "frame of " << given << " s";
    }
}

TEST_F(GameSceneTest, StepsAnObjectAppendedDuringTheLoopInTheSameFrame) {
    Probe* spawner = addObject(Probe::create());
    Probe* spawned = Probe::create();
    spawner->onStep = [&] {
        // The step count is already 1 when the hook first runs. Without this test the same object
        // would be added again in the second frame.
        if (spawner->steps == 1) addObject(spawned);
    };
    stage->step(kFrame);
    // The loop has to reach an entry appended while it runs, so it must cope with the list growing
    // under it.
    EXPECT_EQ(spawned->steps, 1);
    stage->step(kFrame);
    EXPECT_EQ(spawner->steps, 2);
    EXPECT_EQ(spawned->steps, 2);
}

// The money rating goes by what was picked up: a purse at its ceiling stops growing, and
// the stage must not rate its player down for it.
TEST_F(GameSceneTest, CountsTheCoinsPickedUpWhateverThePurseHolds) {
    for (const int purse : {0, INT_MAX - 10, INT_MAX}) {
        SCOPED_TRACE(purse);
        // A new stage for each purse, so the collected count starts from zero. The hero belongs to
        // the stage and is fetched again afterwards.
        replay(kPendingEvent);
        Stickman* hero = stage->getHero();
        hero->setCoinsWithNoSave(purse);
        for (const int value : {250, 40}) {
            Coin* coin = Coin::moneySack();
            coin->setValue(value);
            // Without physics the coin stays where it is laid, on the hero, and is picked up in
            // the next step.
            coin->setPhysicsEnabled(false);
            coin->setObjPosition(hero->getObjPosition());
            addObject(coin);
        }
        stage->step(kFrame);
        EXPECT_EQ(stage->getCoinsCollected(), 290);
        // Written as a subtraction so that the sum is formed only when it fits. INT_MAX - 10 is
        // above INT_MAX - 290 and expects the ceiling; 0 expects 290.
        EXPECT_EQ(hero->getCoins(), purse > INT_MAX - 290 ? INT_MAX : purse + 290);
    }
}

TEST_F(GameSceneTest, RemovesWhatLeftTheStageAtTheEndOfTheFrame) {
    Dummy* enemy = addObject(Dummy::create(120), true);
    // Added after the enemy, so its step comes later in the same frame and can look at the lists
    // once the enemy has left its parent.
    Probe* after = addObject(Probe::create());
    enemy->onStep = [&] { enemy->removeFromParent(); };
    bool listsKeptWhileWalked = false;
    after->onStep = [&] {
        listsKeptWhileWalked = holds(stage->getObjects(), enemy) && holds(stage->getEnemies(), enemy);
    };
    // Holds the enemy beyond its removal from the lists, so its address stays valid for the checks
    // after the step.
    const ink::RefPtr<Dummy> keep = enemy;
    stage->step(kFrame);
    EXPECT_TRUE(listsKeptWhileWalked);
    EXPECT_FALSE(holds(stage->getObjects(), enemy));
    EXPECT_FALSE(holds(stage->getEnemies(), enemy));
    EXPECT_EQ(stage->getKillCount(), 1);
    EXPECT_EQ(stage->getKillPoints(), 120);
    // An enemy added by the test raises the kills but not the announced total.
    EXPECT_EQ(stage->getEnemiesLabel()->getString(), "1/0");
    // An object leaving during the walk must not make the loop skip the one behind it.
    EXPECT_EQ(after->steps, 1);
}

TEST_F(GameSceneTest, EndsWhenTheScriptHasRunOutAndNoEnemyIsLeft) {
    stage->step(kFrame);
    EXPECT_FALSE(stage->hasEnded()) << "an event is still pending";

    // Starts a stage whose script has no events left, which leaves the enemy as the one thing that
    // keeps it going.
    replayPlayedOut();
    Dummy* enemy = addObject(Dummy::create(50), true);
    stage->step(kFrame);
    EXPECT_FALSE(stage->hasEnded()) << "an enemy is still standing";
    // Taken out between two frames; a single step has to notice it and end the stage.
    enemy->removeFromParent();
    stage->step(kFrame);
    EXPECT_TRUE(stage->hasEnded());
}

TEST_F(GameSceneTest, EndsWhenTheHeroIsDead) {
    // An event is still pending in this stage, so the hero's death ends it without waiting for the
    // script.
    stage->getHero()->setStatus(STATUS_DEAD);
    stage->step(kFrame);
    EXPECT_TRUE(stage->hasEnded());
}

TEST_F(GameSceneTest, SlowsDownOnceForTheFinalBlowAndRecoversWhenTheLastEnemyLeaves) {
    replayPlayedOut();
    Dummy* last = addObject(Dummy::create(100), true);
    // Out of hit points but still on the stage: this is the stretch that the slow motion covers.
    last->setHP(0);
    audio->clear();
    for (int i = 0; i < 5; ++i) {
        stage->step(kFrame);
        EXPECT_EQ(timeScale(), GameScene::kSlowMotionTimeScale);
    }
    const auto played = playedSounds();
    // The slow motion held for five frames but the groan started once, so the stage has to
    // remember that the final blow was dealt.
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/yellgroan.wav"), 1);

    last->removeFromParent();
    stage->step(kFrame);
    EXPECT_EQ(timeScale(), GameScene::kNormalTimeScale);
}

TEST_F(GameSceneTest, NeverSlowsDownWhileEventsArePending) {
    Dummy* last = addObject(Dummy::create(100), true);
    // The same dying enemy as in the test before, but with events pending it need not be the last
    // one.
    last->setHP(0);
    stage->step(kFrame);
    EXPECT_EQ(timeScale(), GameScene::kNormalTimeScale);
}

TEST_F(GameSceneTest, PlaysEachQueuedSoundOncePerFrame) {
    Probe* first = addObject(Probe::create());
    Probe* second = addObject(Probe::create());
    first->onStep = second->onStep = [] { SoundManager::sharedInstance().add("sound/punch0.wav"); };
    stage->step(kFrame);
    // Two objects queued the same sound in one frame and it is heard once. The queue must be empty
    // afterwards, or the sound would repeat in the next frame.
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sound/punch0.wav"});
    EXPECT_TRUE(SoundManager::sharedInstance().getQueue().empty());
}

// --- the camera ---

class GameSceneCameraTest : public GameSceneTest {
protected:
    // Taken from the default frame and not from the current bounding box, so the width does not
    // change with the pose.
    float heroWidth() const { return stage->getHero()->getDefaultSpriteFrame()->getRect().size.width; }
    float maxX() const { return stage->getBackground()->getMaxSizeX(); }
    float halfW() const { return ink::Director::shared().getWinSize().width / 2; }

    // The camera closes a share of its gap per frame and so nears its target ever more slowly; the
    // default count leaves it within the tolerance of 1 used below.
    void settle(int count = 300) {
        for (int i = 0; i < count; ++i) stage->step(kFrame);
    }
};

TEST_F(GameSceneCameraTest, PushesTheHeroBackFromTheRightLimitAndRestsAtTheEnd) {
    // The street must be wider than the window, or the camera would have nowhere to travel.
    ASSERT_GT(maxX(), 2 * halfW());
    stage->getHero()->setObjPosition({maxX() + 40, 0});
    settle();
    // An unflipped hero's position is his left edge, so his width is added to get the edge that
    // meets the limit.
    EXPECT_FLOAT_EQ(stage->getHero()->getObjPosition().x + heroWidth(), maxX());
    // Equals the window width minus the street's: with a window of 480 and a street of 1000, 240 -
    // 760 = -520, which puts the street's end at the window's right edge.
    EXPECT_NEAR(stage->getPositionX(), halfW() - (maxX() - halfW()), 1);
}

TEST_F(GameSceneCameraTest, KeepsAFlippedHeroInsideTheLeftLimit) {
    stage->getHero()->setFlipX(true);
    stage->getHero()->setObjPosition({10, 0});
    settle(1);
    // A flipped hero's position is his right edge, so he reaches to the left of it. At x = 10 he
    // would stick out of the street and is pushed to x = his width.
    EXPECT_FLOAT_EQ(stage->getHero()->getObjPosition().x - heroWidth(), 0);
    EXPECT_EQ(stage->getPositionX(), 0) << "the camera stays at the left limit";
}

TEST_F(GameSceneCameraTest, FollowsTheHeroInTheMiddleOfTheStreet) {
    // Puts the hero 300 past the window's middle, so the stage has to end up at -300.
    const float heroX = halfW() + 300;
    stage->getHero()->setObjPosition({heroX, 0});
    stage->step(kFrame);
    const float firstStep = -stage->getPositionX();
    EXPECT_GT(firstStep, 10) << "it closes a share of the gap each frame";
    EXPECT_LT(firstStep, 300);
    settle();
    EXPECT_NEAR(stage->getPositionX(), halfW() - heroX, 1);
}

TEST_F(GameSceneCameraTest, AShakeFreezesTheCamera) {
    // Leaves the camera a gap of 300 to close, so any following during the shake would show.
    stage->getHero()->setObjPosition({halfW() + 300, 0});
    stage->showHitEffect(stage->getHero(), stage->getHero());
    const float before = stage->getPositionX();
    frames(4);  // 4/64 s at time scale 0.8: the 0.08 s jolt still runs
    EXPECT_GT(stage->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(stage->getPositionX(), before);
    // Fourteen frames by now, 14/64 s * 0.8 = 0.175 s, well past the jolt. The camera follows
    // again, and the shake must have put the height back to 0.
    frames(10);
    EXPECT_EQ(stage->getNumberOfRunningActions(), 0u);
    EXPECT_LT(stage->getPositionX(), before);
    EXPECT_EQ(stage->getPositionY(), 0);
}

TEST_F(GameSceneCameraTest, TravelsToACharacterAndSaysWhenItArrived) {
    Stickman* hero = stage->getHero();
    hero->setObjPosition({halfW() + 200, 0});
    // Starts at 1 to count the call that reports the arrival. The bound in the loop keeps a camera
    // that never arrives from hanging the test.
    int moves = 1;
    while (!stage->moveCameraToCharacter(hero) && moves < 1000) ++moves;
    EXPECT_GT(moves, 1);
    // This travel centres the left edge of the hero's box, not the middle of his body.
    EXPECT_NEAR(stage->getPositionX(), halfW() - hero->getBoundingBox().getMinX(), 1);
}

// --- the HUD ---

TEST_F(GameSceneTest, ShowsTheComboCounterFromTheSecondHit) {
    // Scoring a hit only changes the counts; showFightInformation() then brings the labels in line
    // with them, so the calls come in this order.
    stage->calculateScorePoint(false);
    stage->showFightInformation();
    EXPECT_FALSE(stage->getHUDLayer()->getChildByTag(GameScene::kComboNumberTag)->isVisible());

    stage->calculateScorePoint(false);
    stage->showFightInformation();
    auto* number = static_cast<ink::LabelBMFont*>(stage->getHUDLayer()->getChildByTag(GameScene::kComboNumberTag));
    EXPECT_TRUE(number->isVisible());
    EXPECT_EQ(number->getString(), "2");
    EXPECT_TRUE(stage->getComboLabel()->isVisible());
    EXPECT_FALSE(stage->getAirComboLabel()->isVisible());
    EXPECT_EQ(stage->getMaxCombo(), 2);
}

TEST_F(GameSceneTest, ShowsTheAirComboInsteadOfThePlainOne) {
    stage->calculateScorePoint(false);
    // An air hit counts for both combos: the plain one stands at 2 and the air one at 1. Both
    // numbers are shown, and just the plain caption gives way.
    stage->calculateScorePoint(true);
    stage->showFightInformation();
    auto* airNumber =
        static_cast<ink::LabelBMFont*>(stage->getHUDLayer()->getChildByTag(GameScene::kAirComboNumberTag));
    EXPECT_TRUE(stage->getAirComboLabel()->isVisible());
    EXPECT_TRUE(airNumber->isVisible());
    EXPECT_EQ(airNumber->getString(), "1");
    EXPECT_TRUE(stage->getHUDLayer()->getChildByTag(GameScene::kComboNumberTag)->isVisible());
    EXPECT_FALSE(stage->getComboLabel()->isVisible());
    EXPECT_EQ(stage->getAirHitCount(), 1);

    frames(200);  // the air combo runs out and the read-outs hide themselves
    EXPECT_FALSE(stage->getAirComboLabel()->isVisible());
    // One hit is enough to bring the plain caption back, since the plain combo has outlived the
    // air combo; counted from zero, a first hit shows no combo.
    stage->calculateScorePoint(false);
    stage->showFightInformation();
    EXPECT_TRUE(stage->getComboLabel()->isVisible());
    EXPECT_FALSE(stage->getAirComboLabel()->isVisible());
}

TEST_F(GameSceneTest, AHurtHeroEndsTheCombo) {
    stage->calculateScorePoint(false);
    stage->calculateScorePoint(false);
    stage->getHero()->setStatus(STATUS_HURT);
    stage->step(kFrame);
    EXPECT_EQ(stage->getComboCount(), 0);
    // The record outlives the combo that set it.
    EXPECT_EQ(stage->getMaxCombo(), 2);
}

TEST_F(GameSceneTest, ALevelUpShowsTheBannerAndTheLightAndRestartsThem) {
    Probe* trainer = addObject(Probe::create());
    trainer->onStep = [&] {
        // Raised from inside the object loop, and the banner must be up when that same step ends.
        // The test on the step count keeps later frames from raising it again.
        if (trainer->steps == 1) stage->getHero()->setLevel(stage->getHero()->getLevel() + 1);
    };
    stage->step(kFrame);
    EXPECT_TRUE(stage->getLevelUpSprite()->isVisible());
    EXPECT_TRUE(stage->getMagicalLight()->isVisible());
    EXPECT_TRUE(stage->getMagicalLight()->isActive());
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sound/impact.wav"});

    frames(20);
    // Makes sure the banner has grown first, as a scale of 0 after the restart would otherwise
    // prove nothing.
    EXPECT_GT(stage->getLevelUpSprite()->getScale(), 0);
    stage->showLevelUpEffect();
    EXPECT_EQ(stage->getLevelUpSprite()->getScale(), 0) << "a second level-up starts the banner over";

    frames(300);
    EXPECT_FALSE(stage->getLevelUpSprite()->isVisible());
    EXPECT_FALSE(stage->getMagicalLight()->isVisible()) << "hidden once it has stopped emitting";
}

TEST_F(GameSceneTest, ShowsTheComboPathOldestFirst) {
    ComboManager* combos = stage->getHero()->getComboManager();
    ASSERT_NE(combos, nullptr);
    // findCombo() does more than look up: it moves the hero on along his combo tree. Punch must
    // come before kick, and these two calls are what builds the path shown below.
    ASSERT_NE(combos->findCombo(COMMAND_PUNCH), nullptr);
    ASSERT_NE(combos->findCombo(COMMAND_KICK), nullptr) << "the hero's tree continues punch with kick";
    stage->showCurrentComboCommand();
    ink::Node* path = stage->getComboPathNode();
    ASSERT_EQ(path->getChildrenCount(), 2u);
    // The newest (kick) was added first, at 0; the path moved right so it reads punch, kick.
    EXPECT_EQ(path->getPositionX(), 65 + 35);
    // With the path at 100, the kick stands at 100 and the punch at 65, so the older command is on
    // the left.
    EXPECT_EQ(path->getChildren()[0]->getPositionX(), 0);
    EXPECT_EQ(path->getChildren()[1]->getPositionX(), -35);

    combos->reset();
    stage->showCurrentComboCommand();
    EXPECT_EQ(path->getChildrenCount(), 0u);
    // The shift is undone together with the icons; left in place, it would push the next path 35
    // too far right.
    EXPECT_EQ(path->getPositionX(), 65);
}

TEST_F(GameSceneTest, ShowsThePowerUpsTheHeroHolds) {
    FirePowerUp* fire = FirePowerUp::create();
    ASSERT_NE(fire, nullptr);
    stage->getHero()->addPowerUp(fire);
    stage->step(kFrame);  // the hero activates it in its step
    stage->step(kFrame);
    ASSERT_EQ(stage->getPowerUpNode()->getChildrenCount(), 1u);
    // The power-up itself is hung in the HUD, not a copy, so its scale and position are set on the
    // hero's own object.
    EXPECT_EQ(fire->getParent(), stage->getPowerUpNode());
    EXPECT_EQ(fire->getScale(), 0.5f);
    EXPECT_EQ(fire->getPosition(), ink::Point(0, 0));
}

TEST_F(GameSceneTest, GaugesFollowTheHero) {
    Stickman* hero = stage->getHero();
    hero->setHP(hero->getMaxHp() / 2);
    // Both sides halve as integers, so an odd maximum rounds down the same way in each.
    EXPECT_FLOAT_EQ(stage->calculateHeroLifePercent(), static_cast<float>(hero->getMaxHp() / 2) / hero->getMaxHp());
    hero->setHP(-5);
    // Negative hit points count as an empty gauge, so the bar never gets a negative width.
    EXPECT_EQ(stage->calculateHeroLifePercent(), 0);
    hero->setMinExp(100);
    hero->setMaxExp(300);
    hero->setExperience(150);
    // Measured from the level's lower bound: (150 - 100) / (300 - 100) = 0.25, not 150 / 300.
    EXPECT_FLOAT_EQ(stage->calculateHeroExpPercent(), 0.25f);
    stage->step(kFrame);
    // The hit points are still -5, so the step has to clip the life bar away entirely.
    EXPECT_EQ(stage->getStatusIndicator()->getLifeClip()->getClippingRegion().size.width, 0);
}

// --- a stage that cannot be built ---

class GameSceneFileTest : public GameSceneFixture {};

TEST_F(GameSceneFileTest, AMissingOrBrokenStageFileNamesTheFileAndBuildsNothing) {
    EXPECT_EQ(GameScene::sceneWithLevel(41, StageScene::MODE_CLASSIC), nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("level41.xml: stage file not found"));

    // Neither tag is closed, so the file exists but does not parse. It must fail like the missing
    // one: a null scene and the file's name in the log.
    stages.write("survival2.xml", "<level><background batchFile=\"images/background1\">");
    EXPECT_EQ(GameScene::sceneWithLevel(2, StageScene::MODE_SURVIVAL), nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("survival2.xml"));
}

// A plain TEST: the name is worked out from level and mode alone, with no stage or director
// needed.
TEST(GameSceneFileName, PicksTheFileByMode) {
    EXPECT_EQ(GameScene::stageFileName(3, StageScene::MODE_CLASSIC), "level3.xml");
    EXPECT_EQ(GameScene::stageFileName(2, StageScene::MODE_SURVIVAL), "survival2.xml");
}
