/*
 * Plays a hero inside a level loaded from its description and checks how the fight rearranges the
 * nodes on the stage's foreground and background layers. open() comes first in every test: it
 * creates the level, whose hero the test drives and whose layers layer() looks up. Effects are
 * checked by counting children against a number taken beforehand, then running frames until they
 * are gone. The crate is checked by its parent, depth and anchor instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "combat/ActionsRepository.h"
#include "combat/LiftableObject.h"
#include "combat/Ryan.h"
#include "data/DataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "base/MemoryHost.h"
#include "script/LevelManager.h"
#include "script/ScriptFixture.h"
#include "support/EngineFixture.h"
#include "support/GeneratedWorld.h"

namespace {

const std::filesystem::path kStages =
    std::filesystem::path(STICKBRAWL_TEST_DATA_DIR) / "../../tools/assetgen/descriptions/stages";

// The first stage with the real pictures, on the running scene: the effects of the fight land
// on its layers.
class HeroOnStageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        openGeneratedWorld(host);
        scene = runScene();
    }
    void TearDown() override {
        // Lets go of the level while world and engine are still up; the member's own destructor
        // would run only after both had closed.
        runner = nullptr;
        closeGeneratedWorld();
        EngineFixture::TearDown();
    }

    // Returns null when the level cannot be created, so callers assert the hero before using
    // layer(), which dereferences runner unchecked.
    Stickman* open(int slot) {
        DataManager::sharedManager()->prepareCharacterData(slot);
        scene->addChild(stage.layer.get());
        runner = LevelManager::create((kStages / "level1.xml").lexically_normal().string(), &stage);
        return runner ? runner->getHero() : nullptr;
    }
    ink::Node& layer(const char* key) const { return *runner->getBatchNodeWithKey(key); }
    // Adding a half rounds to the nearest frame instead of cutting off: 1.5 s gives 90.5, so 90
    // frames.
    void seconds(float time) { frames(static_cast<int>(time * 60 + 0.5f), 1.0f / 60); }

    MemoryHost host;
    ink::Scene* scene = nullptr;  // the running one
    StandInStage stage;
    ink::RefPtr<LevelManager> runner;
};

TEST_F(HeroOnStageTest, HitFlashesAndTheCriticalSignShowOverTheForegroundAndLeave) {
    Stickman* hero = open(0);
    ASSERT_NE(hero, nullptr);
    ink::Node& foreground = layer("fgObject");
    const std::size_t before = foreground.getChildrenCount();
    hero->showHitEffect(true);  // the shock wave and the blood
    EXPECT_EQ(foreground.getChildrenCount(), before + 2);
    hero->showHitEffect(false);
    // Together the two calls add two more nodes, 2 + 2 = 4; no frame runs in between, so the first
    // pair is still there.
    hero->showCriticalHitEffect();
    EXPECT_EQ(foreground.getChildrenCount(), before + 4);
    seconds(1.0f);
    EXPECT_EQ(foreground.getChildrenCount(), before);
}

TEST_F(HeroOnStageTest, EachHerosSpecialAttackShowsItsOwnLookBehindTheStage) {
    for (int slot : {0, 1}) {
        Stickman* hero = open(slot);
        ASSERT_NE(hero, nullptr);
        ink::Node& background = layer("bgObject");
        const std::size_t before = background.getChildrenCount();
        hero->setRageGauge(100);
        hero->deadlyAttack();
        EXPECT_EQ(hero->getStatus(), STATUS_ATTACKING) << slot;
        EXPECT_EQ(background.getChildrenCount(), before + 1) << slot;  // the glow, or the dust
        if (slot == 0) {
            EXPECT_TRUE(hero->isFrameDisplayed(ink::SpriteFrameCache::shared().spriteFrameByName(Ryan::kSpecialPose)));
        }
        seconds(1.5f);
        EXPECT_EQ(background.getChildrenCount(), before) << slot;
        // The next round opens a level of its own, so the old layer leaves the scene before a new
        // stage takes its place.
        stage.layer->removeFromParent();
        stage = StandInStage();
    }
}

TEST_F(HeroOnStageTest, RyansGlowGathersOnHisBodyNotOnTheSpecialPose) {
    Stickman* hero = open(0);
    ASSERT_NE(hero, nullptr);
    ink::Node& background = layer("bgObject");
    // Measured before the attack, because the special pose changes the displayed frame and could
    // move the middle of the box.
    const ink::Rect body = hero->getBoundingBox();
    // Hero and glow hang under different parents, so the point goes through world space to become
    // comparable with the glow's position.
    const ink::Point centre =
        background.convertToNodeSpace(hero->getParent()->convertToWorldSpace({body.getMidX(), body.getMidY()}));
    hero->setRageGauge(100);
    hero->deadlyAttack();
    ASSERT_FALSE(background.getChildren().empty());
    const ink::Node* glow = background.getChildren().back();
    EXPECT_NEAR(glow->getPositionX(), centre.x, 0.01);
    EXPECT_NEAR(glow->getPositionY(), centre.y, 0.01);
}

TEST_F(HeroOnStageTest, ACarriedCrateGoesBehindTheForegroundAndBackToItsLayerWhenItLands) {
    Stickman* hero = open(0);
    ASSERT_NE(hero, nullptr);
    ink::SpriteFrameCache::shared().addSpriteFramesWithFile("images/objects.plist");
    LiftableObject* crate = LiftableObject::create("crate.png", "crate_lifted.png", true);
    ASSERT_NE(crate, nullptr);
    ink::Node* home = &layer("bgObject");
    home->addChild(crate);
    // A y other than 0 makes both changes visible: lifting turns 0.2 into 0, and dropping must
    // bring 0.2 back.
    const ink::Point anchor{0.5f, 0.2f};
    crate->setAnchorPoint(anchor);
    hero->lift(crate);
    ink::Node& foreground = layer("fgObject");
    EXPECT_EQ(crate->getParent(), &foreground);
    for (const ink::Node* child : foreground.getChildren())
        if (child != crate) {
            EXPECT_GT(child->getZOrder(), crate->getZOrder());
        }
    EXPECT_EQ(crate->getAnchorPoint(), ink::Point(anchor.x, 0));
    hero->dropLiftingObject();
    EXPECT_EQ(crate->getParent(), home);
    EXPECT_EQ(crate->getAnchorPoint(), anchor);
}

}  // namespace
