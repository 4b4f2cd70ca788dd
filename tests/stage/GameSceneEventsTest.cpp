// The stage's staged moments: the special attacks with the shake and crack, the boss's
// entrance, the go sign, the guides and the loading panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ai/MrK.h"
#include "combat/Ryan.h"
#include "engine/render/TextureCache.h"
#include "stage/GameSceneFixture.h"
#include "stage/StageStandIns.h"

namespace {

// The cache returns the same texture for the same path, so a pointer comparison will do. The
// middle check keeps a sprite without a texture from matching should the lookup itself come back
// null.
bool shows(const ink::Node* node, const std::string& image) {
    const auto* sprite = dynamic_cast<const ink::Sprite*>(node);
    return sprite && sprite->getTexture() && sprite->getTexture() == ink::TextureCache::shared().addImage(image);
}

// The children of `parent` showing `image`.
std::vector<ink::Node*> childrenShowing(const ink::Node* parent, const std::string& image) {
    std::vector<ink::Node*> found;
    for (ink::Node* child : parent->getChildren())
        if (shows(child, image)) found.push_back(child);
    return found;
}

// Compares display frames instead of textures, because frames cut from one sheet share a texture.
// That is how the first picture of an animation is told from its last. An unknown frame name
// matches nothing.
std::vector<ink::Node*> childrenShowingFrame(const ink::Node* parent, const std::string& frameName) {
    const ink::SpriteFrame* frame = ink::SpriteFrameCache::shared().spriteFrameByName(frameName);
    std::vector<ink::Node*> found;
    for (ink::Node* child : parent->getChildren()) {
        const auto* sprite = dynamic_cast<const ink::Sprite*>(child);
        if (frame && sprite && sprite->getDisplayFrame() == frame) found.push_back(child);
    }
    return found;
}

}  // namespace

// Calls the stage's set pieces directly and then watches them unfold frame by frame. Some effects
// show at once, such as queued sounds and new sprites, while timed ones need frames to run. At
// time scale 0.8 a frame is 1/80 s of stage time, so 80 frames make a second.
class GameSceneEventsTest : public GameSceneTest {
protected:
    // Distances are measured from the middle of the hero's box, which is also where the explosion
    // is centred.
    float heroX() const { return stage->getHero()->getBoundingBox().getMidX(); }

    Dummy* enemyAt(float dx, int hp = 100) {
        Dummy* enemy = addObject(Dummy::create(hp), true);
        enemy->setPosition(heroX() + dx, 70);
        return enemy;
    }

    ink::Node* foreground() const { return stage->getLevelManager()->getBatchNodeWithKey("fgObject"); }

    // Sees a sound that is still waiting in the manager, so it can be checked right after the
    // call. The sounds in playedSounds() have already reached the audio backend.
    bool queued(const std::string& sound) const { return SoundManager::sharedInstance().getQueue().contains(sound); }

    long beeps() const {
        const auto played = playedSounds();
        return std::count(played.begin(), played.end(), "sound/beep.mp3");
    }

    // Frames until `done` holds; how many it took, or -1 after `limit`.
    int framesUntil(const std::function<bool()>& done, int limit = 2000) {
        // A frame runs before each check, so the answer is at least 1 even if the condition
        // already held. Callers can therefore treat anything above 0 as success.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (done()) return i;
        }
        return -1;
    }

    ink::Node* hudChild(int tag) const { return stage->getHUDLayer()->getChildByTag(tag); }
    ink::Vec2 centre() const { return {240, 160}; }
};

// --- the special attack ---

TEST_F(GameSceneEventsTest, LightningStrikesEveryEnemyInReachThroughItsGuard) {
    ASSERT_NE(dynamic_cast<Ryan*>(stage->getHero()), nullptr) << "slot 0 plays Ryan";
    // An unusual value, so that the damage below can be traced back to the hero's special.
    stage->getHero()->setSpecial(37);
    Dummy* guarded = enemyAt(250);
    guarded->setHasBlockingAbility(true);
    Dummy* down = enemyAt(-120, 0);
    // Just too far away. The strike reaches 250 but neither 310 here nor 301 in the next test.
    Dummy* far = enemyAt(-310);

    stage->deadlyAttack(*stage->getHero());

    ASSERT_EQ(guarded->hits.size(), 1u);
    EXPECT_EQ(guarded->hits[0].damage, 37);
    EXPECT_EQ(guarded->hits[0].knockBack, ink::Point(0, 2));
    EXPECT_FALSE(guarded->hits[0].attackerFacesRight);
    // The strike lifts the guard for the blow only: the hit arrives unblockable, yet the ability
    // is back on afterwards.
    EXPECT_FALSE(guarded->hits[0].couldBlock) << "nothing guards against it";
    EXPECT_TRUE(guarded->hasBlockingAbility()) << "and the guard comes back";
    EXPECT_EQ(guarded->defaultStates, 1);
    ASSERT_EQ(down->hits.size(), 1u);
    EXPECT_EQ(down->defaultStates, 0) << "a beaten enemy is not stood up again";
    EXPECT_TRUE(far->hits.empty());

    const auto pillars = childrenShowingFrame(foreground(), "lightningPillar0.png");
    // One pillar for each enemy struck, the beaten one included, and none for the one out of
    // reach.
    ASSERT_EQ(pillars.size(), 2u);
    // Enemies are struck in the order they were added, so the first pillar stands on the guarded
    // one.
    EXPECT_EQ(pillars[0]->getPosition(), ink::Point(guarded->getPositionX(), guarded->getPositionY()));
    EXPECT_EQ(pillars[0]->getScaleY(), 2);
    EXPECT_TRUE(queued("sound/explosion2.mp3"));
    // The shake runs as an action on the stage node itself, so a count above zero means that it
    // has begun.
    EXPECT_GT(stage->getNumberOfRunningActions(), 0u) << "the screen shakes";

    frames(40);  // 11 frames of 0.04 s at time scale 0.8
    // 11 frames of 0.04 s are 0.44 s, about 36 frames of the loop, so 40 leave a small margin.
    EXPECT_TRUE(childrenShowingFrame(foreground(), "lightningPillar10.png").empty()) << "pillars leave when done";
}

TEST_F(GameSceneEventsTest, LightningWithNoEnemyInReachNeitherShowsNorShakes) {
    Dummy* far = enemyAt(301);
    // Calls the lightning itself, without the choice by hero that deadlyAttack makes.
    stage->deadlyAttack0(*stage->getHero());
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(childrenShowingFrame(foreground(), "lightningPillar0.png").empty());
    EXPECT_EQ(stage->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(childrenShowing(stage->getHUDLayer(), GameScene::kCrackImage).empty());
    // The sound does not depend on a target, unlike the pillars, the shake and the crack.
    EXPECT_TRUE(queued("sound/explosion2.mp3"));
}

TEST_F(GameSceneEventsTest, TheExplosionThrowsEnemiesAwayAndAlwaysShakes) {
    stage->getHero()->setSpecial(50);
    Dummy* right = enemyAt(200);
    Dummy* left = enemyAt(-200);
    stage->deadlyAttack1(*stage->getHero());
    ASSERT_EQ(right->hits.size(), 1u);
    ASSERT_EQ(left->hits.size(), 1u);
    EXPECT_EQ(right->hits[0].knockBack, ink::Point(60, 2));
    // Both enemies are hit by the same call yet get opposite flags, so the flag tells which side
    // of the hero the enemy is on, not which way the hero looks.
    EXPECT_TRUE(right->hits[0].attackerFacesRight);
    EXPECT_FALSE(left->hits[0].attackerFacesRight);
    EXPECT_EQ(right->hits[0].damage, 50);

    const auto explosions = childrenShowingFrame(foreground(), "explosion00000.png");
    ASSERT_EQ(explosions.size(), 1u);
    EXPECT_EQ(explosions[0]->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(explosions[0]->getPositionX(), heroX());
    frames(70);  // 11 frames of 0.07 s at time scale 0.8
    // 11 frames of 0.07 s are 0.77 s, about 62 frames of the loop, and 70 have run.
    EXPECT_TRUE(childrenShowingFrame(foreground(), "explosion00010.png").empty()) << "it leaves when done";

    // A fresh stage without the two enemies. Unlike the lightning, the explosion shows and shakes
    // with nobody to hit.
    replay(kPendingEvent);
    stage->deadlyAttack1(*stage->getHero());
    EXPECT_EQ(childrenShowingFrame(foreground(), "explosion00000.png").size(), 1u) << "with nobody near too";
    EXPECT_GT(stage->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(queued("sound/explosion2.mp3"));
}

TEST_F(GameSceneEventsTest, TheShakeJoltsTheStageAndCracksTheGlass) {
    const float cameraX = stage->getPositionX();
    stage->showShakeEffect();
    float furthest = 0;
    // 13 frames are about 0.16 s of stage time, enough for the whole shake: no action may be left
    // afterwards.
    for (int frame = 0; frame < 13; ++frame) {
        frames(1);
        furthest = std::max(furthest, std::fabs(stage->getPositionY()));
        // The street's picture spans the stage from 0 to the window's height.
        const float streetX = ink::Director::shared().getWinSize().width / 2 - stage->getPositionX();
        // A stage moved up by 16 at its normal size would bare a strip 16 high under the road. It
        // therefore has to grow while it jolts, and these two checks hold its edges at or beyond
        // the window's in every frame.
        EXPECT_LE(stage->convertToWorldSpace({streetX, 0}).y, 0.01f) << "frame " << frame << ": no black below the road";
        EXPECT_GE(stage->convertToWorldSpace({streetX, ink::Director::shared().getWinSize().height}).y, ink::Director::shared().getWinSize().height - 0.01f)
            << "frame " << frame << ": none above the sky";
    }
    EXPECT_GT(furthest, 15) << "the stage jolts";
    EXPECT_EQ(stage->getNumberOfRunningActions(), 0u);
    // The jolt must cancel out. A leftover offset would add up from one shake to the next.
    EXPECT_NEAR(stage->getPositionY(), 0, 1e-3);
    EXPECT_EQ(stage->getPositionX(), cameraX);
    EXPECT_EQ(stage->getScale(), 1.0f) << "back to its size";

    const auto cracks = childrenShowing(stage->getHUDLayer(), GameScene::kCrackImage);
    ASSERT_EQ(cracks.size(), 1u);
    EXPECT_EQ(cracks[0]->getZOrder(), 10);
    EXPECT_EQ(cracks[0]->getScale(), 1.6f);
    EXPECT_GE(cracks[0]->getPositionY(), 280);
    EXPECT_LT(cracks[0]->getPositionY(), 300);
    EXPECT_LT(cracks[0]->getPositionX(), 480);
    frames(70);  // a fade of 1 s at time scale 0.8
    // The fade lasts 80 frames; the 13 of the shake and these 70 make 83.
    EXPECT_TRUE(childrenShowing(stage->getHUDLayer(), GameScene::kCrackImage).empty());
}

TEST_F(GameSceneEventsTest, TheHeroFiresItsSpecialAttackThroughTheFrameStep) {
    Stickman* hero = stage->getHero();
    // The hero has to be standing with no vertical speed before the attack is asked for.
    ASSERT_GT(framesUntil([&] { return hero->getStatus() == STATUS_STANDING && hero->getCurrentSpeed().y == 0; }), 0);
    Dummy* enemy = enemyAt(100);
    hero->setRageGauge(Stickman::kFullRage);
    hero->deadlyAttack();
    ASSERT_GT(framesUntil([&] { return !enemy->hits.empty(); }, 300), 0);
    // deadlyAttack only leaves a request, which the stage's step picks up. The flag must be
    // cleared then, or the following steps would strike again.
    EXPECT_FALSE(hero->isDeadlyAttackPending()) << "the strike is staged once";
    EXPECT_EQ(enemy->hits.size(), 1u);
    const auto played = playedSounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sound/explosion2.mp3"), 1);
    // 2.5 s more, in which a request left standing would show up as a second hit.
    frames(200);
    EXPECT_EQ(enemy->hits.size(), 1u);
}

// --- the boss's entrance ---

class GameSceneBossTest : public GameSceneEventsTest {
protected:
    // Goes straight to the fixture's SetUp and skips the one in between, which would start a stage
    // with the default enemies. The boss stage is built with the type C enemies instead.
    void SetUp() override {
        GameSceneFixture::SetUp();
        stage = play(kPendingEvent, StageScene::MODE_CLASSIC, 1, "images/enemiesTypeC");
        ASSERT_NE(stage, nullptr) << ink::LogBuffer::lines().back();
        MrK* boss = MrK::create();
        ASSERT_NE(boss, nullptr);
        // Well beyond the 480 wide window, so the camera has to travel to reach it.
        boss->setObjPosition({900, 70});
        LevelManager* runner = stage->getLevelManager();
        // Spawned through the level manager, after which the stage knows it as its boss. bossIntro
        // depends on that.
        ASSERT_TRUE(runner->spawnObject(boss, runner->getBatchNodeWithKey("fgObject")));
        ASSERT_EQ(stage->getBoss(), boss);
    }

    bool speechShows(const char* image) const { return !childrenShowing(stage, image).empty(); }
};

TEST_F(GameSceneBossTest, TheCameraVisitsTheBossForItsSpeechAndComesBack) {
    MrK* boss = stage->getBoss();
    stage->bossIntro();
    EXPECT_FALSE(stage->getHUDLayer()->isVisible());
    EXPECT_FALSE(stage->isStepping());

    ASSERT_GT(framesUntil([&] { return speechShows("images/bossSpeech1.png"); }), 0);
    const float atBoss = stage->getPositionX();
    // The camera moves right by shifting the stage left, which is why the position turns negative.
    EXPECT_LT(atBoss, -300) << "the camera went right, to the boss";
    ASSERT_NE(boss->getActionDefinition("bossPosture"), nullptr);
    EXPECT_EQ(boss->getCurrentAction(), boss->getActionDefinition("bossPosture")) << "the boss poses";
    EXPECT_EQ(stage->getHero()->getStatus(), STATUS_STANDING);
    ink::Node* bubble = childrenShowing(stage, "images/bossSpeech1.png").front();
    // The bubble's right edge touches the boss's left edge, and its bottom sits 10 above the
    // boss's head.
    EXPECT_FLOAT_EQ(bubble->getBoundingBox().getMaxX(), boss->getBoundingBox().getMinX());
    EXPECT_FLOAT_EQ(bubble->getBoundingBox().getMinY(), boss->getBoundingBox().getMaxY() + 10);

    const int firstSpeech = framesUntil([&] { return speechShows("images/bossSpeech2.png"); });
    EXPECT_NEAR(firstSpeech, 80, 2) << "a second at time scale 0.8";
    EXPECT_FALSE(speechShows("images/bossSpeech1.png"));
    EXPECT_EQ(stage->getPositionX(), atBoss) << "the camera waits for the speech";

    // The second speech alone takes about 80 frames, and the way back comes on top.
    ASSERT_GT(framesUntil([&] { return stage->isStepping(); }), 80);
    EXPECT_FALSE(speechShows("images/bossSpeech2.png"));
    EXPECT_TRUE(stage->getHUDLayer()->isVisible());
    EXPECT_GT(stage->getPositionX(), -1) << "back on the hero at the start of the street";
}

TEST_F(GameSceneEventsTest, ABossIntroductionWithoutABossGivesTheStageBack) {
    stage->bossIntro();
    // With nobody to visit, the introduction must still undo what it began, or the stage would
    // stay frozen with its HUD hidden.
    ASSERT_GT(framesUntil([&] { return stage->isStepping(); }, 200), 0);
    EXPECT_TRUE(stage->getHUDLayer()->isVisible());
    EXPECT_TRUE(ink::LogBuffer::contains("the boss introduction found no boss"));
}

// --- the go sign ---

TEST_F(GameSceneEventsTest, TheGoSignBlinksAndBeepsUntilHidden) {
    ink::Node* sign = hudChild(GameScene::kGoSignTag);
    stage->gogogo();
    EXPECT_TRUE(sign->isVisible());
    EXPECT_GT(sign->getNumberOfRunningActions(), 0u);
    frames(100);  // 1.25 s at time scale 0.8: one beep
    EXPECT_EQ(beeps(), 1);
    // 150 frames in all, or 1.875 s: the second beep has come and a third has not.
    frames(50);
    EXPECT_EQ(beeps(), 2);

    stage->hideGoSign();
    EXPECT_FALSE(sign->isVisible());
    EXPECT_EQ(sign->getNumberOfRunningActions(), 0u);
    // Time for more beeps if hiding had only made the sign invisible. Its actions have to stop
    // too.
    frames(200);
    EXPECT_EQ(beeps(), 2);
    EXPECT_FALSE(sign->isVisible());
}

// --- the guides ---

TEST_F(GameSceneEventsTest, TheGuidesStopTheStageUntilTheThirdIsTappedAway) {
    stage->showGuide1();
    EXPECT_FALSE(stage->isStepping());
    ASSERT_NE(hudChild(GameScene::kGuideMenuTag), nullptr);
    const struct {
        const char* image;
        ink::Vec2 anchor, position;
    } guides[] = {
        {"images/guide/guide1.png", {0, 0}, {0, 0}},
        {"images/guide/guide2.png", {1, 0}, {480, 0}},
        {"images/guide/guide3.png", {0.5f, 0.5f}, {240, 160}},
    };
    for (const auto& guide : guides) {
        // Looked up anew on each round, since a tap puts the next guide under the same tag.
        ink::Node* shown = hudChild(GameScene::kGuideTag);
        ASSERT_TRUE(shows(shown, guide.image)) << guide.image;
        EXPECT_EQ(shown->getAnchorPoint(), guide.anchor) << guide.image;
        EXPECT_EQ(shown->getPosition(), guide.position) << guide.image;
        // Time alone must not move the guides on, only a tap.
        frames(5);
        EXPECT_FALSE(stage->isStepping());
        tap({100, 200});  // anywhere on the screen
    }
    EXPECT_EQ(hudChild(GameScene::kGuideTag), nullptr);
    EXPECT_EQ(hudChild(GameScene::kGuideMenuTag), nullptr);
    EXPECT_TRUE(stage->isStepping());
}

TEST_F(GameSceneEventsTest, TheLiftingGuideCannotBeClosedInItsFirstHalfSecond) {
    stage->showGuide1();
    // Goes through the three opening guides without taps. The sender is not needed, so null will
    // do.
    for (int i = 0; i < 3; ++i) stage->showNextGuide(nullptr);
    ASSERT_TRUE(stage->isStepping());

    stage->showGuide2();
    EXPECT_FALSE(stage->isStepping());
    EXPECT_TRUE(shows(hudChild(GameScene::kGuideTag), "images/guide/holdObjectGuide.png"));
    frames(30);  // 0.375 s at time scale 0.8
    // 0.375 s in, the menu that takes the tap does not exist yet, so the guide stays.
    tap(centre());
    EXPECT_EQ(hudChild(GameScene::kGuideMenuTag), nullptr);
    EXPECT_NE(hudChild(GameScene::kGuideTag), nullptr);
    // 50 frames in all, or 0.625 s, which is past the half second.
    frames(20);
    ASSERT_NE(hudChild(GameScene::kGuideMenuTag), nullptr);
    tap(centre());
    EXPECT_EQ(hudChild(GameScene::kGuideTag), nullptr);
    EXPECT_EQ(hudChild(GameScene::kGuideMenuTag), nullptr);
    EXPECT_TRUE(stage->isStepping());
}

// --- the loading panel ---

TEST_F(GameSceneEventsTest, TheLoadingPanelShowsOnceAndHidesSafely) {
    stage->hideLoadingPanel();  // nothing to hide
    stage->showLoadingPanel();
    // The second call finds a panel already up and must not add another.
    stage->showLoadingPanel();
    const auto panels = childrenShowing(stage->getHUDLayer(), "images/stageSelect/loadingPanel.png");
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels[0]->getZOrder(), 1);
    EXPECT_EQ(panels[0]->getPosition(), centre());
    stage->hideLoadingPanel();
    EXPECT_EQ(stage->getLoadingPanel(), nullptr);
    EXPECT_TRUE(childrenShowing(stage->getHUDLayer(), "images/stageSelect/loadingPanel.png").empty());
    // Hiding clears the pointer to the panel, so a repeated call finds nothing to remove.
    stage->hideLoadingPanel();
}
