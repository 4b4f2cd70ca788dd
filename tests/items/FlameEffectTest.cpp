// Burning: damage every frame while the flames last, one flame shown however many burn, the
// victim tinted black and given back its colour, and the flames following the victim.
#include <gtest/gtest.h>

#include "combat/Collision.h"
#include "engine/particles/ParticleSystem.h"
#include "items/FlameEffect.h"
#include "items/ItemsFixture.h"

namespace {

// Sets a plain Character among the stage's enemies and burns it through the same collision call a
// hit uses. The victim's HP, mark and colour then tell what the flames do to it, frame by frame.
class FlameEffectTest : public ItemsFixture {
protected:
    // Far more than any test burns away: even 640 frames at 3 HP each take only 1920.
    static constexpr int kFullHp = 100000;

    void SetUp() override {
        ItemsFixture::SetUp();
        // Held by a RefPtr so that the victim can still be examined after it has left the stage.
        victim_ = ink::createAutoreleased<Character>();
        victim_->setDisplayFrame(ink::SpriteFrameCache::shared().spriteFrameByName("flash02.png"));
        // With the anchor at the bottom left, the body's centre is the position plus half the
        // content size.
        victim_->setAnchorPoint({0, 0});
        victim_->setMaxHp(kFullHp);
        victim_->setHP(kFullHp);
        victim_->setObjPosition({300, 40});
        runner_->getBatchNodeWithKey("enemy")->addChild(victim_);
    }

    // A flame put on the victim as a landed hit puts it.
    FlameEffect* burn(int unitDamage) {
        FlameEffect* flame = FlameEffect::create();
        flame->setUnitDamage(unitDamage);
        Collision::applyAdditionalEffects(*victim_, {flame});
        return flame;
    }

    // Call it only once the flame has its particles: front() needs a child, and the cast throws if
    // the first one is not a particle system.
    static float particleDuration(const FlameEffect& flame) {
        return dynamic_cast<const ink::ParticleSystem&>(*flame.getChildren().front()).config().duration;
    }

    // The black tint is the visible sign of burning, so the victim must not be black to begin
    // with.
    bool burning() const { return victim_->getColor() == ink::colors::black; }

    ink::RefPtr<Character> victim_;
};

TEST_F(FlameEffectTest, BurnsEveryFrameWhileTheFlamesLastAndThenPutsItselfOut) {
    // The reference keeps the flame readable after it has taken itself off the stage.
    ink::RefPtr<FlameEffect> flame = burn(3);
    ASSERT_TRUE(onStage(flame));
    const float duration = particleDuration(*flame);
    ASSERT_GT(duration, 0);

    int burntFrames = 0;
    // Capped at 640 frames, ten seconds, so a flame that never goes out fails the test instead of
    // hanging it.
    for (int i = 0; i < 10 * 64 && onStage(flame); ++i) {
        const int before = victim_->getHP();
        frames(1);
        // The frame in which the flame leaves is neither counted nor checked for damage.
        if (!onStage(flame)) break;
        ++burntFrames;
        EXPECT_EQ(victim_->getHP(), before - 3);
        EXPECT_TRUE(flame->isVisible());
        EXPECT_TRUE(victim_->isApplied(FlameEffect::kMark));
        EXPECT_TRUE(burning());
    }
    EXPECT_FALSE(onStage(flame));
    // Frames are 1/64 s, so a duration of 2 s would give 128 burning frames, give or take two.
    EXPECT_NEAR(burntFrames, duration * 64, 2);
    EXPECT_FALSE(victim_->isApplied(FlameEffect::kMark));
    EXPECT_FALSE(burning());

    const int after = victim_->getHP();
    frames(10);
    EXPECT_EQ(victim_->getHP(), after);
}

TEST_F(FlameEffectTest, ManyBurnsAllHurtButOnlyOneFlameShows) {
    ink::RefPtr<FlameEffect> flames[] = {burn(2), burn(2), burn(2)};
    frames(1);
    // Hidden flames hurt as well: three burns of 2 take 6 HP in a frame.
    EXPECT_EQ(victim_->getHP(), kFullHp - 6);
    int shown = 0;
    for (const auto& flame : flames) shown += flame->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    frames(1);
    EXPECT_EQ(victim_->getHP(), kFullHp - 12);
}

TEST_F(FlameEffectTest, ALaterBurnTakesOverTheFlameWhenTheFirstGoesOut) {
    ink::RefPtr<FlameEffect> first = burn(1);
    // A quarter of a second's head start, so the first flame goes out while the second still
    // burns.
    frames(16);
    ink::RefPtr<FlameEffect> second = burn(1);
    frames(1);
    ASSERT_TRUE(first->isVisible());
    ASSERT_FALSE(second->isVisible());

    for (int i = 0; i < 10 * 64 && onStage(first); ++i) frames(1);
    EXPECT_TRUE(onStage(second));
    EXPECT_TRUE(second->isVisible());
    // The first flame must not clear the mark and the tint on its way out while another still
    // needs them.
    EXPECT_TRUE(victim_->isApplied(FlameEffect::kMark));
    EXPECT_TRUE(burning());

    for (int i = 0; i < 10 * 64 && onStage(second); ++i) frames(1);
    ASSERT_FALSE(onStage(second));
    EXPECT_FALSE(victim_->isApplied(FlameEffect::kMark));
    EXPECT_FALSE(burning());
}

TEST_F(FlameEffectTest, AVictimLeavingTheStageTakesItsFlamesAlong) {
    ink::RefPtr<FlameEffect> flame = burn(5);
    frames(2);
    victim_->removeFromParent();
    // Read after the removal, so the comparison below shows that the flame's last frame does no
    // damage.
    const int hp = victim_->getHP();
    frames(1);
    EXPECT_FALSE(onStage(flame));
    EXPECT_EQ(victim_->getHP(), hp);
    EXPECT_FALSE(burning());
    EXPECT_FALSE(victim_->isApplied(FlameEffect::kMark));
}

TEST_F(FlameEffectTest, TheFlamesFollowTheVictimsCentre) {
    ink::RefPtr<FlameEffect> flame = burn(1);
    frames(1);
    victim_->setObjPosition({360, 70});
    frames(1);
    const ink::Size body = victim_->getContentSize();
    // The flame is placed anew after the move, at the body's centre rather than its corner.
    EXPECT_EQ(flame->getPosition(), ink::Point(360 + body.width / 2, 70 + body.height / 2));
    const auto& particles = dynamic_cast<const ink::ParticleSystem&>(*flame->getChildren().front());
    // Half the width to either side of the centre spreads the flames over the whole body.
    EXPECT_FLOAT_EQ(particles.config().positionVariance.x, body.width / 2);
    EXPECT_EQ(particles.getPositionType(), ink::ParticleSystem::PositionType::Relative);
}

TEST_F(FlameEffectTest, WithoutAVictimNothingBurns) {
    FlameEffect* flame = FlameEffect::create();
    // Added straight to the layer, bypassing the collision, so the flame never learns of a victim.
    // It stays there unseen instead of removing itself.
    stage_.layer->addChild(flame);
    frames(5);
    EXPECT_TRUE(onStage(flame));
    EXPECT_FALSE(flame->isVisible());
}

}  // namespace
