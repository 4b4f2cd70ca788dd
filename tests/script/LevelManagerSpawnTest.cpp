// Building, placing, scaling and spawning what stage scripts create, and the hero.
#include <gtest/gtest.h>

#include "combat/LiftableObject.h"
#include "combat/Ryan.h"
#include "combat/Slash.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"

namespace {

class LevelManagerSpawnTest : public ScriptFixture {
protected:
    // A stage whose one event runs `action` once on the first step.
    LevelManager* loadAction(const std::string& action) { return loadEvents("<event><actions>" + action + "</actions></event>"); }

    // New objects are appended, so after a spawn this is the newest one. The list must not be
    // empty; once a stage is loaded it holds at least the hero.
    GameObject* lastObject() const { return stage_.objects.back().get(); }
};

TEST_F(LevelManagerSpawnTest, PlacementFollowsThePositionKind) {
    // Without a position kind the coordinate is ignored: the last row gives 100,100 and the object
    // still stands at 0,0.
    const struct { const char* what; const char* action; ink::Point at; } cases[] = {
        {"absolute", R"(<action type="createEach" className="Prop" position="absolute" coord="320,45"/>)", {320, 45}},
        {"relative", R"(<action type="createEach" className="Prop" position="relative" coord="100,-5"/>)", {250, 5}},
        {"relative create", R"(<action type="create" className="Prop" position="relative" coord="100,-5"/>)", {250, 5}},
        {"none", R"(<action type="createEach" className="Prop" coord="100,100"/>)", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(loadAction(c.action), nullptr);
        // The hero is moved after loading and before the step, so a relative coordinate of 100,-5
        // gives 150 + 100 = 250 and 10 - 5 = 5. The "create" object already exists by then, which
        // shows that its place is worked out when the action fires, not when the object is built.
        runner_->getHero()->setObjPosition({150, 10});
        runner_->step(kFrame);
        ASSERT_EQ(stage_.objects.size(), 2u);
        EXPECT_EQ(lastObject()->getPosition(), c.at);
        EXPECT_EQ(lastObject()->getObjPosition(), c.at);
        runner_ = nullptr;
        stage_ = StandInStage();
    }
}

TEST_F(LevelManagerSpawnTest, RandomPlacementStaysInTheWindowFromTheCoordinate) {
    ASSERT_NE(loadAction(R"(<action type="createEach" className="Prop" position="random" coord="1000,20" repeat="50"/>)"),
              nullptr);
    runner_->step(kFrame);

    ASSERT_EQ(stage_.objects.size(), 51u);
    // Index 0 is the hero, so the 50 props start at 1. Each lies from the coordinate up to, but
    // not including, 480 further in x and 320 further in y: 1000 to 1480 and 20 to 340.
    for (std::size_t i = 1; i < stage_.objects.size(); ++i) {
        const ink::Point at = stage_.objects[i]->getObjPosition();
        EXPECT_GE(at.x, 1000);
        EXPECT_LT(at.x, 1480);
        EXPECT_GE(at.y, 20);
        EXPECT_LT(at.y, 340);
    }
}

TEST_F(LevelManagerSpawnTest, PlainObjectsTakeTheScriptsLookAndGoBehindOrInFront) {
    stage_.level = 20;
    // The flags are also spelled in different ways on purpose: "YES", "true" and "1" all switch
    // one on, and "0" switches it off.
    ASSERT_NE(loadAction(R"(<action type="createEach" className="GameObject" normalImage="crate.png" scale="2" landable="YES"/>)"
                         R"(<action type="createEach" className="LiftableObject" normalImage="crate.png" foreground="true" physics="1"/>)"
                         R"(<action type="createEach" className="Prop" tag="4" landable="0"/>)"),
              nullptr);
    runner_->step(kFrame);
    ASSERT_EQ(stage_.objects.size(), 4u);

    // The objects follow the hero in script order, so indexes 1 to 3 match the three actions. This
    // one names neither physics nor a tag, and gets physics off and tag -1.
    GameObject* plain = stage_.objects[1];
    EXPECT_EQ(plain->getParent(), runner_->getBatchNodeWithKey("bgObject"));
    EXPECT_EQ(plain->getAnchorPoint(), ink::Point(0.5f, 0));
    EXPECT_FLOAT_EQ(plain->getScale(), 2);
    EXPECT_TRUE(plain->isLandable());
    EXPECT_FALSE(plain->isPhysicsEnabled());
    EXPECT_EQ(plain->getTag(), -1);
    EXPECT_EQ(plain->getStageServices(), runner_.get());

    // The crate picture is 40 points high, so standing 10 points into the street means an anchor
    // of 10 / 40 = 0.25 in y.
    GameObject* crate = stage_.objects[2];
    EXPECT_EQ(crate->getParent(), runner_->getBatchNodeWithKey("fgObject"));
    // In front, it stands 10 points into the street.
    EXPECT_FLOAT_EQ(crate->getAnchorPoint().y, 10 / kCrateHeight);
    EXPECT_TRUE(crate->isLiftable());
    EXPECT_TRUE(crate->isPhysicsEnabled());
    EXPECT_EQ(static_cast<LiftableObject*>(crate)->getDamage(), 50) << "10, five times stronger on stage 20";

    // The script's values replace what a prop set for itself.
    GameObject* prop = stage_.objects[3];
    // Prop switches both flags on for itself. The script turns landable off with "0", and physics
    // goes off because the action leaves it out: a missing flag counts as no.
    EXPECT_FALSE(prop->isLandable());
    EXPECT_FALSE(prop->isPhysicsEnabled());
    EXPECT_EQ(prop->getTag(), 4);
    EXPECT_TRUE(stage_.enemies.empty());
}

TEST_F(LevelManagerSpawnTest, EnemiesGoIntoTheEnemyBatchAndListWithTheHeroAsTarget) {
    ASSERT_NE(loadAction(R"(<action type="create" className="StandInGuy" repeat="2"/>)"), nullptr);
    runner_->step(kFrame);

    ASSERT_EQ(stage_.enemies.size(), 2u);
    for (const GameObject* object : stage_.enemies) {
        const auto* enemy = dynamic_cast<const StandInEnemy*>(object);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getParent(), runner_->getBatchNodeWithKey("enemy"));
        EXPECT_EQ(enemy->getZOrder(), 1) << "anchored at its feet";
        EXPECT_EQ(enemy->target, runner_->getHero());
        // The enemy gets the address of the scene's own list, not a copy, so it also sees allies
        // that arrive later.
        EXPECT_EQ(enemy->allies, &stage_.enemies);
        EXPECT_TRUE(enemy->aiReady);
    }
    // Enemies are in both lists: the hero and two enemies make three objects.
    EXPECT_EQ(stage_.objects.size(), 3u);
}

TEST_F(LevelManagerSpawnTest, SpentCreateObjectsAreNotSpawnedAgain) {
    // A duration of -1 keeps the event firing for the whole run. The one object built at loading
    // is used up by the first firing, so later firings have nothing left to spawn.
    ASSERT_NE(loadEvents(R"(<event duration="-1"><actions><action type="create" className="StandInGuy"/></actions></event>)"),
              nullptr);
    run(0.5f);
    EXPECT_EQ(stage_.enemies.size(), 1u);
    EXPECT_EQ(runner_->getEnemiesCreated(), 1);
}

// Enemies as built have 100 hit points, power 10, 20 coins and 30 experience.
TEST_F(LevelManagerSpawnTest, EnemiesAreScaledByStageDifficultyAndSurvivalWave) {
    // On stage 20 the stage factor 5 times easy 0.5 gives 2.5, so 100 hit points become 250 and
    // power 10 becomes 25, while coins take the 5 alone: 20 to 100. On stage 21 the factor 10
    // times hard 2 gives 20, so hit points reach 2000 and experience 30 becomes 600, but coins
    // stop at 200.
    const struct {
        const char* what;
        int mode, stage;
        float difficulty;
        // Zero means a single enemy from "createEach"; a higher number is how many times the
        // random creation fires.
        int waves;
        int hp, power, coins;
        float experience;
    } cases[] = {
        {"classic 1, medium: built stats, half the coins", 0, 1, 1.0f, 0, 100, 10, 10, 30},
        {"classic 20, easy: experience never scaled, coins by stage only", 0, 20, 0.5f, 0, 250, 25, 100, 30},
        {"classic 21, hard", 0, 21, 2.0f, 0, 2000, 200, 200, 600},
        {"survival 1 after 3 waves, medium: coins as built", 1, 1, 1.0f, 3, 200, 20, 20, 60},
        {"survival 2, easy", 1, 2, 0.5f, 0, 500, 50, 20, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage_.mode = c.mode;
        stage_.level = c.stage;
        // This must come before loading, because building the hero reads the slot's saved data
        // again.
        setDifficulty(c.difficulty);
        // Each wave is one firing of an endless random creation: the last one is measured.
        const std::string random = R"(<action type="createRandom"/>)";
        ASSERT_NE(c.waves ? loadEvents(R"(<event duration="-1"><conditions><condition type="lastCreation" value="1"/>)"
                                       R"(</conditions><actions>)" + random + "</actions></event>")
                          : loadAction(R"(<action type="createEach" className="StandInGuy"/>)"),
                  nullptr);
        // The waves come a second apart, so the extra half second ends the run after the wanted
        // wave and before the next.
        run(c.waves ? c.waves + 0.5f : kFrame);
        ASSERT_FALSE(stage_.enemies.empty());
        // Casting to a reference throws on a wrong type, which fails the test, so no null check is
        // needed.
        const auto& enemy = dynamic_cast<const StandInEnemy&>(*stage_.enemies.back());
        EXPECT_EQ(enemy.getMaxHp(), c.hp);
        EXPECT_EQ(enemy.getHP(), c.hp);
        EXPECT_EQ(enemy.getPower(), c.power);
        EXPECT_EQ(enemy.getCoins(), c.coins);
        EXPECT_FLOAT_EQ(enemy.getExperience(), c.experience);
        EXPECT_EQ(runner_->getTotalEnemyCoins(), 20 * static_cast<int>(stage_.enemies.size())) << "unscaled coins";
        runner_ = nullptr;
        stage_ = StandInStage();
    }
}

TEST_F(LevelManagerSpawnTest, StatMultipliersByModeAndStage) {
    ASSERT_NE(loadEvents(""), nullptr);
    // Classic stage 2 gives 1 + 4/19 = 1.2105263, which fits 19 equal steps from 1 on stage 1 to 5
    // on stage 20. Stage 21 then jumps to 10. Survival makes its jump to 10 already on stage 2.
    const struct { int mode, stage; float multiplier; } cases[] = {
        {0, 1, 1.0f}, {0, 2, 1.2105263f}, {0, 20, 5.0f}, {0, 21, 10.0f}, {0, 40, 15.0f}, {1, 1, 1.0f}, {1, 2, 10.0f}};
    for (const auto& [mode, stage, multiplier] : cases) {
        // Only the mode is read from the scene here; the stage is passed as an argument, so the
        // scene's level can stay as it is.
        stage_.mode = mode;
        EXPECT_NEAR(runner_->getStatMultiplier(stage), multiplier, 1e-5) << "mode " << mode << " stage " << stage;
    }
}

TEST_F(LevelManagerSpawnTest, RandomEnemiesDropInFromAboveBeyondTheWindow) {
    ASSERT_NE(loadEvents(R"(<event duration="-1"><conditions><condition type="lastCreation" value="1"/></conditions>)"
                         R"(<actions><action type="createRandom" repeat="4"/></actions></event>)"),
              nullptr);
    runner_->getHero()->setObjPosition({200, 0});
    // The count is read back from the parsed action instead of relying on the 4 in the script, as
    // random creations are held to between 3 and 6.
    const int perWave = runner_->getRootEvent()->children[0]->actions[0]->repeat;
    ASSERT_GE(perWave, 3);
    ASSERT_LE(perWave, 6);

    run(3.5f);
    ASSERT_EQ(stage_.enemies.size(), 3u * perWave) << "the same number each time it fires";
    for (const GameObject* enemy : stage_.enemies) {
        // Enemies may come from either side, so the sign is dropped. With the hero at 200, the
        // distance from x = 0 runs from 200 + 480 = 680 up to, but not including, 920.
        const float x = std::abs(enemy->getObjPosition().x);
        EXPECT_GE(x, 200 + 480);
        EXPECT_LT(x, 200 + 480 + 240);
        EXPECT_FLOAT_EQ(enemy->getObjPosition().y, 320);
    }
    // Nothing stays behind in the action, so each firing builds its enemies afresh.
    EXPECT_EQ(runner_->getRootEvent()->children[0]->actions[0]->objects.size(), 0u);
}

TEST_F(LevelManagerSpawnTest, TheSheetWithoutRandomEnemiesCreatesNone) {
    // The stage is written out in full because stageText is fixed to enemy sheet A, and this case
    // needs sheet C.
    ASSERT_NE(load(writeStage(R"(<stage><background batchFile="images/street3"/><enemiesType value="images/enemiesTypeC"/>)"
                              R"(<events><event><actions><action type="createRandom" repeat="3"/></actions></event></events></stage>)")),
              nullptr);
    runner_->step(kFrame);
    EXPECT_TRUE(stage_.enemies.empty());
    EXPECT_EQ(runner_->getEnemiesCreated(), 0);
}

TEST_F(LevelManagerSpawnTest, ObjectsHandedInDuringPlayArriveAtTheEndOfTheNextStep) {
    ASSERT_NE(loadEvents(""), nullptr);
    ink::RefPtr<GameObject> drop = GameObject::create();
    ink::RefPtr<GameObject> placed = GameObject::create();
    runner_->getBatchNodeWithKey("bgObject")->addChild(placed);

    // Handing an object in gives it its stage services at once, but it joins the scene's list only
    // with the next step, in the order handed in: drop first, then placed.
    runner_->addObjectToLevel(drop);
    runner_->addObjectToLevel(placed);
    EXPECT_EQ(drop->getStageServices(), runner_.get());
    EXPECT_EQ(stage_.objects.size(), 1u);

    runner_->step(kFrame);
    ASSERT_EQ(stage_.objects.size(), 3u);
    EXPECT_EQ(stage_.objects[1].get(), drop.get());
    EXPECT_EQ(drop->getParent(), runner_->getBatchNodeWithKey("fgObject"));
    EXPECT_EQ(placed->getParent(), runner_->getBatchNodeWithKey("bgObject")) << "already in a batch: left there";
}

TEST_F(LevelManagerSpawnTest, TheHeroComesFromTheActiveSaveSlot) {
    const struct { int slot; const char* frame; bool simpleHitTest; } heroes[] = {
        {0, Ryan::kReferenceFrame, false}, {1, Slash::kReferenceFrame, true}};
    for (const auto& [slot, frame, simpleHitTest] : heroes) {
        SCOPED_TRACE(slot);
        // The slot must be chosen before loading, since the hero is built while the stage loads.
        // The fixture has already prepared slot 0, so the second row shows that the change takes
        // effect.
        DataManager::sharedManager()->prepareCharacterData(slot);
        ASSERT_NE(loadEvents(""), nullptr);
        Stickman* hero = runner_->getHero();
        EXPECT_EQ(dynamic_cast<Slash*>(hero) != nullptr, slot == 1);
        EXPECT_EQ(hero->getDefaultSpriteFrame(), ink::SpriteFrameCache::shared().spriteFrameByName(frame));
        EXPECT_EQ(hero->isSimpleHitTest(), simpleHitTest);
        EXPECT_EQ(hero->getStatus(), STATUS_STANDING);
        EXPECT_FLOAT_EQ(hero->getDefaultWalkSpeed(), 200);
        EXPECT_GT(hero->getMaxHp(), 0);
        EXPECT_EQ(hero->getHP(), hero->getMaxHp());
        EXPECT_NE(hero->getComboManager(), nullptr);
        EXPECT_EQ(runner_->getBatchNodeWithKey("hero")->getZOrder(), 7);
        runner_ = nullptr;
        stage_ = StandInStage();
    }
}

TEST_F(LevelManagerSpawnTest, APreviewRunnerBuildsOnlyTheHeroOnItsLayer) {
    ink::RefPtr<ink::Layer> layer = ink::Layer::create();
    runner_ = LevelManager::createForHero(layer);
    ASSERT_NE(runner_.get(), nullptr);

    ink::Node* batch = runner_->getBatchNodeWithKey("hero");
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getParent(), layer.get());
    EXPECT_EQ(runner_->getHero()->getParent(), batch);
    EXPECT_FALSE(runner_->hasMoreEvents());
    // No check follows: the step only has to return, with no events to run.
    runner_->step(kFrame);
}

}  // namespace
