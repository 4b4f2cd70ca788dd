// A fighter built against a small fake of its stage and of its controls: everything it shows
// and hands in goes through StageServices, everything it reads through HeroControls.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/BrawlerFixture.h"
#include "combat/HeroControls.h"
#include "combat/StageServices.h"

namespace {

// The stage as a fighter sees it, and no more: two batches, and a record of what it was given.
class FakeStage : public StageServices {
public:
    FakeStage() {
        for (const char* key : {"fgObject", "bgObject"}) batches[key] = ink::Node::create();
    }
    // Looks up with find, since operator[] would add an empty entry for an unknown key; such a key
    // gives null.
    ink::Node* getBatchNodeWithKey(const std::string& key) const override {
        const auto found = batches.find(key);
        return found == batches.end() ? nullptr : found->second.get();
    }
    void addObjectToLevel(GameObject* object) override { handedIn.emplace_back(object); }
    void showBlood(const ink::Point& centre) override { blood.push_back(centre); }

    // Dereferences without a check, which holds because the constructor has filled this key.
    ink::Node& foreground() { return *batches["fgObject"]; }

    // The references keep the autoreleased batches alive for as long as the fake exists.
    std::map<std::string, ink::RefPtr<ink::Node>> batches;
    GameObjectList handedIn;
    std::vector<ink::Point> blood;
};

// Controls with no screen behind them: the test presses, holds and reads the gauge.
class FakeControls : public HeroControls {
public:
    // Hands out the vector itself, so a press the hero consumes disappears from what the test
    // sees.
    std::vector<ink::RefPtr<HUDBufferItem>>& getBuffer() override { return buffer; }
    float getClock() const override { return clock; }
    bool isHeld(short command) const override { return held.contains(command); }
    bool takesInput() const override { return shown; }
    void showRage(float percent) override { rage = percent; }

    // Stamps the press with the fake's clock, which stands still unless a test moves it.
    void press(short command) { buffer.emplace_back(HUDBufferItem::createWithCommand(command, clock)); }

    std::vector<ink::RefPtr<HUDBufferItem>> buffer;
    float clock = 0;
    std::set<short> held;
    bool shown = true;
    // Starts below any real gauge value, so a reported 0 can be told from no report at all.
    float rage = -1;
};

class StageServicesTest : public BrawlerFixture {
protected:
    void SetUp() override {
        BrawlerFixture::SetUp();
        // The effects look their pictures up by name. A 10 by 10 cut of the fighter's texture is
        // registered under each name, so they can be built without their real artwork; the base
        // set-up has to run first, because the fighter's frame must already be in the cache.
        ink::SpriteFrame* picture = ink::SpriteFrameCache::shared().spriteFrameByName("fighter0.png");
        for (const char* name : {"flash02.png", "shockwave01.png", "critical.png"})
            ink::SpriteFrameCache::shared().addSpriteFrame(
                ink::SpriteFrame::create(picture->getTexture(), ink::Rect(0, 0, 10, 10)), name);
    }

    FakeStage fakeStage;
    FakeControls controls;
};

TEST_F(StageServicesTest, AHitFlashesOnTheStageAndOnlyAHardOneSplashesBloodAtTheVictim) {
    struct Case {
        const char* name;
        ink::Point knockBack;
        std::size_t blood;
    };
    // The cases differ only in the upward part of the knock-back: 0 shows the flash alone, 300
    // adds blood.
    for (const Case& c : {Case{"a push along the ground", {80, 0}, 0}, Case{"a launching blow", {80, 300}, 1}}) {
        // A new stage for each case makes the expected counts absolute: one flash, and no blood
        // left over from the blow before.
        FakeStage stage;
        Character* victim = makeBrawler(200);
        victim->setStageServices(&stage);
        ASSERT_TRUE(victim->hit(10, c.knockBack, false)) << c.name;
        EXPECT_EQ(stage.foreground().getChildrenCount(), 1u) << c.name << ": the flash";
        ASSERT_EQ(stage.blood.size(), c.blood) << c.name;
        if (c.blood) {
            const ink::Rect box = victim->getBoundingBox();
            EXPECT_NEAR(stage.blood[0].x, box.getMidX(), 0.01) << c.name;
            EXPECT_NEAR(stage.blood[0].y, box.getMidY(), 0.01) << c.name;
        }
    }
}

// Uses the same launching knock-back that splashes blood on a stage, so both effects are asked for
// while the services pointer is null.
TEST_F(StageServicesTest, AFighterOffAnyStageIsHitWithoutEffects) {
    Character* victim = makeBrawler(200);
    EXPECT_EQ(victim->getStageServices(), nullptr);
    EXPECT_TRUE(victim->hit(10, {80, 300}, false)) << "the hit lands; there is nowhere to show it";
}

TEST_F(StageServicesTest, TheCriticalSignRisesOverTheHeroOnTheStagesForeground) {
    TestHero* hero = makeBrawler<TestHero>(100);
    hero->setStageServices(&fakeStage);
    hero->showCriticalHitEffect();
    ASSERT_EQ(fakeStage.foreground().getChildrenCount(), 1u);
    EXPECT_EQ(fakeStage.foreground().getChildren()[0]->getZOrder(), StageServices::kEffectZOrder);
}

TEST_F(StageServicesTest, TheHeroReadsItsPressesAndHeldArrowsFromItsControlsAndShowsItsRage) {
    TestHero* player = makeBrawler<TestHero>(100);
    player->setHUDLayer(&controls);

    controls.shown = false;
    // This press stays in the buffer while the controls are hidden, and the same press starts the
    // jab once they are shown.
    controls.press(COMMAND_PUNCH);
    player->addRage(42);
    frame();
    EXPECT_EQ(controls.buffer.size(), 1u) << "controls that are not shown are not read";
    EXPECT_EQ(controls.rage, 42) << "the gauge shows all the same";

    controls.shown = true;
    frame();
    EXPECT_TRUE(controls.buffer.empty());
    EXPECT_EQ(player->getCurrentAction()->name, "jab");
    // Gives the jab time to end; the arrow is meant to make a free hero walk, not one who is still
    // striking.
    frames(0.6f);

    controls.held.insert(COMMAND_LEFT);
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_WALKING);
    EXPECT_TRUE(player->isFacingLeft());
    controls.held.clear();
    // One frame without the arrow is enough to stop, since walking depends on the held state and
    // not on a queued press.
    frame();
    EXPECT_EQ(player->getStatus(), STATUS_STANDING);
}

}  // namespace
