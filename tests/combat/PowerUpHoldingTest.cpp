/*
 * Follows a power-up from its holder to the victim of a hit, and checks who may take a pickup. A
 * charm starts inactive, the holder's next frame activates it, and from then on the holder's list
 * of effects contains its mark, which Collision places on the victim. Tokens take the other path:
 * collision.processItem decides whether the character gets the item, and the token's counter shows
 * the decision.
 */
#include <gtest/gtest.h>

#include "combat/BrawlerFixture.h"
#include "combat/Gettable.h"
#include "combat/AdditionalEffect.h"
#include "combat/PowerUp.h"

namespace {

// An effect that remembers whom it works on.
class Mark : public AdditionalEffect {
public:
    bool init() override { return Node::init(); }
    void setOwner(Character* newOwner) override { owner = newOwner; }
    // Null until the effect is applied to someone; a plain pointer that does not keep the
    // character alive.
    Character* owner = nullptr;
};

// A power-up lasting `duration` seconds, giving a mark when it has an effect; a second one
// merges as every power-up does, by adding its duration. It is handed to its holder, never
// taken from the street.
class Charm : public PowerUp {
public:
    // The charm is autoreleased, so it outlives the pool only if a holder keeps a reference.
    static Charm* create(float seconds, bool withEffect) {
        Charm* charm = ink::createAutoreleased<Charm>();
        charm->setDuration(seconds);
        charm->hasAdditionalEffect_ = withEffect;
        return charm;
    }
    // Makes a new mark on every call, so a test must look at the list it applied and not ask the
    // holder again.
    AdditionalEffect* getAdditionalEffect() override { return ink::createAutoreleased<Mark>(); }
    void resetFrame() override {}
    void processItemWithCharacter(Character*) override {}
};

// A pickup that counts who took it.
class Token : public GameObject, public Gettable {
public:
    static Token* create() {
        Token* token = ink::createAutoreleased<Token>();
        // Anchored at the middle of its bottom edge: placed at x 120 it stands on the floor and
        // covers 110 to 130.
        token->setContentSize({20, 20});
        token->setAnchorPoint({0.5f, 0});
        return token;
    }
    void processItemWithCharacter(Character*) override { ++taken; }
    int taken = 0;
};

using PowerUpHoldingTest = BrawlerFixture;

TEST_F(PowerUpHoldingTest, ASecondPowerUpMergesIntoTheFirstWhichRunsOnTheHoldersClock) {
    Character* holder = makeBrawler();
    holder->addPowerUp(Charm::create(20, true));
    holder->addPowerUp(Charm::create(20, true));
    ASSERT_EQ(holder->getPowerUps().size(), 1u);
    EXPECT_EQ(holder->getPowerUps().front()->getDuration(), 40);
    EXPECT_FALSE(holder->getPowerUps().front()->isActive());
    frames(0.5f);
    ASSERT_EQ(holder->getPowerUps().size(), 1u);
    EXPECT_TRUE(holder->getPowerUps().front()->isActive());
    // With the half second before, 40.5 s have passed, just over the merged 20 + 20.
    frames(40.0f);
    EXPECT_TRUE(holder->getPowerUps().empty());
}

TEST_F(PowerUpHoldingTest, ALandedHitCarriesTheEffectsOfActivePowerUpsToTheVictim) {
    Character* holder = makeBrawler();
    EXPECT_TRUE(holder->getAdditionalEffects().empty());
    holder->addPowerUp(Charm::create(20, true));
    EXPECT_TRUE(holder->getAdditionalEffects().empty());  // not active yet
    frame();
    const AdditionalEffectList effects = holder->getAdditionalEffects();
    ASSERT_EQ(effects.size(), 1u);

    ink::Node* batch = ink::Node::create();
    // The unusual depth 7 shows that the mark takes its depth from the victim's batch and not from
    // a default.
    layer->addChild(batch, 7);
    Character* victim = makeBrawler(300);
    batch->addChild(victim);
    Collision::applyAdditionalEffects(*victim, effects);
    auto* mark = static_cast<Mark*>(effects.front().get());
    EXPECT_EQ(mark->owner, victim);
    EXPECT_EQ(mark->getParent(), layer.get());  // on the stage, at the batch's depth
    EXPECT_EQ(mark->getZOrder(), 7);
    EXPECT_EQ(mark->getPosition(), ink::Point(victim->getBoundingBox().getMidX(), victim->getBoundingBox().getMidY()));

    // This charm becomes active as well, but without the effect flag it contributes nothing.
    Character* plain = makeBrawler();
    plain->addPowerUp(Charm::create(20, false));
    frame();
    EXPECT_TRUE(plain->getAdditionalEffects().empty());
}

TEST_F(PowerUpHoldingTest, OnlyAHeroAliveTakesAPickupAndOnlyOnceItIsNoLongerRising) {
    TestHero* player = makeHero(100);
    Token* token = place(Token::create(), {120, kFloorTop});
    token->setCurrentSpeed({0, 50});
    collision.processItem(player, token);
    EXPECT_EQ(token->taken, 0);  // still rising
    token->setCurrentSpeed({0, -50});
    collision.processItem(player, token);
    EXPECT_EQ(token->taken, 1);

    // From here the count must stay at 1. Each refusal has one cause: a character who is no hero,
    // a hero without HP, then a dead token, for which the hero's HP is restored first.
    Character* other = makeBrawler(100);
    collision.processItem(other, token);
    EXPECT_EQ(token->taken, 1);
    player->setHP(0);
    collision.processItem(player, token);
    EXPECT_EQ(token->taken, 1);
    player->setHP(10);
    token->setStatus(STATUS_DEAD);
    collision.processItem(player, token);
    EXPECT_EQ(token->taken, 1);
}

}  // namespace
