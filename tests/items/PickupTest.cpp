// Coins and food: their looks, falling and resting, expiring, and what the hero gets.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "combat/Collision.h"
#include "engine/ui/LabelBMFont.h"
#include "items/Coin.h"
#include "items/FirePowerUp.h"
#include "items/Food.h"
#include "items/ItemsFixture.h"

namespace {

using PickupTest = ItemsFixture;

// One kind of pickup with its two looks.
struct Look {
    const char* what;
    // A factory rather than an object, because the table is built before any test has loaded the
    // sprite frames.
    std::function<Pickup*()> make;
    // Shown while the pickup has vertical speed; `landedFrame` replaces it at rest.
    const char* frame;
    const char* landedFrame;
};

// Plain food shares the cola's frames, so those names appear twice.
const Look kLooks[] = {
    {"coin", [] { return Coin::coin(); }, "coin.png", "coin_shadow.png"},
    {"money sack", [] { return Coin::moneySack(); }, "moneyPocket.png", "moneyPocket_shadow.png"},
    {"bill", [] { return Coin::bill(); }, "money.png", "money_shadow.png"},
    {"chicken", [] { return Food::chicken(); }, "chicken.png", "chicken_shadow.png"},
    {"pizza", [] { return Food::pizza(); }, "pizza.png", "pizza_shadow.png"},
    {"cola", [] { return Food::cola(); }, "cola.png", "cola_shadow.png"},
    {"plain food", [] { return Food::create(); }, "cola.png", "cola_shadow.png"},
    {"fire power-up", [] { return FirePowerUp::create(); }, "firePowerUp.png", "firePowerUp_shadow.png"},
};

TEST_F(PickupTest, FallsWithItsOwnFrameAndShowsTheLandedFrameOnceResting) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.what);
        Pickup* pickup = put(look.make());
        ASSERT_NE(pickup, nullptr);
        EXPECT_TRUE(pickup->isPhysicsEnabled());
        // Anchored at the middle of its bottom edge, a pickup's position is the point it rests on.
        EXPECT_EQ(pickup->getAnchorPoint(), ink::Point(0.5f, 0));

        // put() has already marked it grounded, so here the speed alone makes it count as flying.
        pickup->setCurrentSpeed({0, -120});
        pickup->step(kFrame);
        EXPECT_TRUE(shows(*pickup, look.frame));

        pickup->setCurrentSpeed({0, 0});
        pickup->step(kFrame);
        EXPECT_TRUE(shows(*pickup, look.landedFrame));
    }
}

TEST_F(PickupTest, NothingIsTakenWhileStillInTheAir) {
    Coin* coin = put(Coin::coin());
    Food* food = put(Food::chicken());
    FirePowerUp* fire = put(FirePowerUp::create());
    // Falling and rising both count as being in the air, even though put() has set the grounded
    // flag.
    for (float vy : {-300.0f, 250.0f}) {
        // The element type is spelled out because the three pointers have different types, from
        // which no common one can be deduced.
        for (GameObject* item : std::initializer_list<GameObject*>{coin, food, fire}) {
            item->setCurrentSpeed({0, vy});
            dynamic_cast<Gettable*>(item)->processItemWithCharacter(hero());
            EXPECT_TRUE(onStage(item));
        }
    }
    // The hero still has what SetUp gave him: no coins gained, 50 HP, no power-up.
    EXPECT_EQ(hero()->getCoins(), 0);
    EXPECT_EQ(hero()->getHP(), 50);
    EXPECT_TRUE(hero()->getPowerUps().empty());
    EXPECT_TRUE(SoundManager::sharedInstance().getQueue().empty());
}

TEST_F(PickupTest, APickupAtTheTopOfItsTossIsTakenOnlyOnceItHasLanded) {
    // At 1/64 s frames a toss of 3000/64 points a second stops rising for exactly one frame.
    constexpr float dt = 1.0f / 64;
    // A floor 40 points high standing at y = 0, so its top is at kGround.y, where the hero stands.
    GameObject* floor = GameObject::create();
    floor->setAnchorPoint({0.5f, 0});
    floor->setContentSize({2000, kGround.y});
    floor->setPosition(kGround.x, 0);
    floor->setLandable(true);
    stage_.objects.emplace_back(floor);
    hero()->setObjPosition(kGround);
    const std::function<Pickup*()> makers[] = {[] { return Coin::coin(); }, [] { return Food::cola(); },
                                               [] { return FirePowerUp::create(); }};
    Collision collision;
    for (const auto& make : makers) {
        Pickup* pickup = put(make(), {kGround.x, kGround.y + 16});
        // Undoes the flag put() sets; left on, the pickup would pass for landed during the toss.
        pickup->setGrounded(false);
        // One frame of rising gravity takes away exactly this speed. The pickup then has zero
        // speed in mid-air, which a check of speed alone would mistake for rest.
        pickup->setCurrentSpeed({0, GameObject::kRisingGravity * dt});
        // Negative means not taken yet, and it stays so if the pickup is never taken.
        float takenAt = -1;
        // One second at most, ample for a toss from 16 points up.
        for (int frame = 0; frame < 64 && takenAt < 0; ++frame) {
            collision.applyPhysics(dt, pickup, stage_.objects);
            // Read between the physics and the taking, so it is the height at which the hero got
            // the item.
            const float height = pickup->getObjPosition().y;
            collision.processItem(hero(), pickup);
            if (!onStage(pickup)) takenAt = height;
            else pickup->step(dt);
        }
        // A catch at the top of the toss would give a height above 40, and no catch at all gives
        // -1.
        EXPECT_FLOAT_EQ(takenAt, kGround.y) << "taken in mid-air, or never";
    }
}

TEST_F(PickupTest, ACoinTakenWithAFullPurseKeepsItFull) {
    // Only 10 short of the largest int: adding 50 would overflow, so the sum has to stop at
    // INT_MAX.
    hero()->setCoinsWithNoSave(INT_MAX - 10);
    Coin* coin = put(Coin::moneySack(), {240, 40});
    coin->setValue(50);
    coin->processItemWithCharacter(hero());
    EXPECT_EQ(hero()->getCoins(), INT_MAX);
}

TEST_F(PickupTest, ATakenCoinAddsItsValueAndShowsItRisingOverTheStage) {
    hero()->setCoinsWithNoSave(35);
    Coin* coin = put(Coin::moneySack(), {240, 40});
    coin->setValue(50);
    // Counted beforehand, so the value label can be recognised as the one child added.
    const std::size_t stageChildren = stage_.layer->getChildrenCount();

    coin->processItemWithCharacter(hero());

    EXPECT_EQ(hero()->getCoins(), 85);
    EXPECT_FALSE(onStage(coin));
    EXPECT_TRUE(soundQueued("sound/coin.wav"));
    ASSERT_EQ(stage_.layer->getChildrenCount(), stageChildren + 1);
    ink::LabelBMFont* label = nullptr;
    for (ink::Node* child : stage_.layer->getChildren())
        if (auto* text = dynamic_cast<ink::LabelBMFont*>(child)) label = text;
    // The lines below use the label, so the test stops here if none was found.
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->hasFont());
    EXPECT_EQ(label->getString(), "50");
    EXPECT_EQ(label->getZOrder(), 7);
    // The label starts where the coin lay, not where the hero stands.
    EXPECT_EQ(label->getPosition(), ink::Point(240, 40));

    frames(32);  // half a second
    // It has risen 100 points from y = 40 in 32 frames.
    EXPECT_NEAR(label->getPositionY(), 140, 0.01);
    // Forty frames after the taking, the label has removed itself and the layer has its old number
    // of children again.
    frames(8);
    EXPECT_EQ(stage_.layer->getChildrenCount(), stageChildren);
}

TEST_F(PickupTest, CoinsGoToAnyCharacterThatTakesThem) {
    // A bare Character, not the hero: the coin relies on nothing more specific than that.
    auto* stranger = ink::createAutoreleased<Character>();
    stranger->setCoins(5);
    Coin* coin = put(Coin::coin());
    coin->processItemWithCharacter(stranger);
    EXPECT_EQ(stranger->getCoins(), 5 + Coin::kDefaultValue);
}

TEST_F(PickupTest, FoodHealsItsShareOfTheMaximumUpToTheMaximum) {
    // The rows work out to shares of 60 percent for chicken, 30 for pizza and 10 for cola. Chicken
    // at 50 of 100 would reach 110 and is held at 100, while pizza adds 900 to 100 when the
    // maximum is 3000. Cola with a maximum of 105 is worth 10.5, and 10 HP becomes 20 because the
    // fraction is dropped.
    const struct { const char* what; std::function<Food*()> make; int hp, maxHp, healed; } cases[] = {
        {"chicken at half", [] { return Food::chicken(); }, 50, 100, 100},
        {"chicken low", [] { return Food::chicken(); }, 10, 100, 70},
        {"pizza", [] { return Food::pizza(); }, 20, 100, 50},
        {"cola near full", [] { return Food::cola(); }, 95, 100, 100},
        {"cola truncates", [] { return Food::cola(); }, 10, 105, 20},
        {"large maximum", [] { return Food::pizza(); }, 100, 3000, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hero()->setMaxHp(c.maxHp);
        hero()->setHP(c.hp);
        Food* food = put(c.make());
        food->processItemWithCharacter(hero());
        EXPECT_EQ(hero()->getHP(), c.healed);
        EXPECT_FALSE(onStage(food));
        // Being taken also stops the actions the food was running, besides removing it from the
        // stage.
        EXPECT_EQ(food->getNumberOfRunningActions(), 0u);
    }
    // Checked once after the loop, so it shows that some food queued the sound, not that each did.
    EXPECT_TRUE(soundQueued("sound/hpUp.wav"));
}

TEST_F(PickupTest, FoodSpinsInTheAirAndStandsUprightOnTheGround) {
    Food* food = put(Food::pizza());
    food->setCurrentSpeed({100, 300});
    for (int i = 0; i < 3; ++i) food->step(kFrame);
    // Ten degrees a step on average, over three steps.
    EXPECT_FLOAT_EQ(food->getRotation(), 30);
    // In the air the anchor moves to the middle so that the food turns about its centre; landing
    // puts it back at the bottom edge.
    EXPECT_EQ(food->getAnchorPoint(), ink::Point(0.5f, 0.5f));

    food->setCurrentSpeed({0, 0});
    food->step(kFrame);
    EXPECT_FLOAT_EQ(food->getRotation(), 0);
    EXPECT_EQ(food->getAnchorPoint(), ink::Point(0.5f, 0));
}

TEST_F(PickupTest, UntouchedFoodBlinksFromSecondFiveAndIsGoneAtSix) {
    Food* food = put(Food::cola());
    // 319 frames, one short of five seconds, so the blinking must not have begun.
    frames(5 * 64 - 1);
    EXPECT_TRUE(food->isVisible());
    bool blinked = false;
    // Visibility is gathered over 60 frames because a blinking item may be showing in any single
    // one.
    for (int i = 0; i < 60; ++i) {
        frames(1);
        blinked = blinked || !food->isVisible();
    }
    EXPECT_TRUE(blinked);
    EXPECT_TRUE(onStage(food));
    // This makes 386 frames in all, two past the six-second mark at 384; the check above was at
    // 379.
    frames(7);
    EXPECT_FALSE(onStage(food));
}

TEST_F(PickupTest, UntouchedCoinsAndPowerUpsPulseForEightSeconds) {
    Coin* coin = put(Coin::bill());
    FirePowerUp* fire = put(FirePowerUp::create());
    float largest = 0;
    // 510 frames, two short of eight seconds; the three more below pass the end at 512.
    for (int i = 0; i < 8 * 64 - 2; ++i) {
        frames(1);
        largest = std::max(largest, coin->getScale());
        EXPECT_GE(coin->getScale(), 1);
    }
    // The pulse runs between full size and 5 percent above it. The tolerance allows for a peak
    // that falls between two frames.
    EXPECT_NEAR(largest, 1.05, 0.002);
    EXPECT_TRUE(onStage(coin));
    EXPECT_TRUE(onStage(fire));
    frames(3);
    EXPECT_FALSE(onStage(coin));
    EXPECT_FALSE(onStage(fire));
}

TEST_F(PickupTest, WithoutItsFrameAPickupIsNotMadeAndTheLogSaysWhichFrame) {
    // The cache is shared, but SetUp loads the sheets again, so the next test has these frames
    // back.
    ink::SpriteFrameCache::shared().removeSpriteFrameByName("moneyPocket.png");
    ink::SpriteFrameCache::shared().removeSpriteFrameByName("pizza_shadow.png");
    // The flying frame is required: without it the factory returns null.
    EXPECT_EQ(Coin::moneySack(), nullptr);
    EXPECT_TRUE(ink::LogBuffer::contains("moneyPocket.png"));

    // A missing landed frame only keeps the flying look.
    Food* pizza = put(Food::pizza());
    ASSERT_NE(pizza, nullptr);
    // At rest this step would switch to the landed frame; with that one gone, the pizza keeps its
    // first look.
    pizza->step(kFrame);
    EXPECT_TRUE(shows(*pizza, "pizza.png"));
}

}  // namespace
