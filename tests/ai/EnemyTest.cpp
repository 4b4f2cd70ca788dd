// The enemy base: its first second, the reaction to each decision, experience and juggle
// coins, the death drop and the life gauge.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/ActionBehavior.h"
#include "ai/PipeGuy.h"
#include "ai/RangeCondition.h"
#include "ai/SelectorBehavior.h"
#include "ai/WeakGuy.h"
#include "items/Coin.h"
#include "items/FirePowerUp.h"
#include "items/Food.h"

#include "ai/EnemyFixture.h"

namespace {

// A pipe guy whose whole tree is one long decision, so each reaction shows on its own.
class OneDecisionGuy : public PipeGuy {
public:
    // The selector gets a single child, so its outcome is that leaf's decision or nothing. Both
    // fields are read while the tree is built, so a test has to set them before the guy's AI
    // starts.
    void initAI() override {
        behavior_ = SelectorBehavior::create();
        behavior_->setReferences(this, target_, allies_);
        ActionBehavior* leaf = ActionBehavior::create(decision);
        leaf->setDuration(10);
        // The hero stands well away from the guy, so a range from 0 to 0 does not hold and the
        // selector finds no leaf to run.
        if (refuses) leaf->addCondition(RangeCondition::create({0, 0}, this, target_));
        behavior_->addChild(leaf);
    }

    BehaviorState decision = BEHAVIOR_IDLE;
    bool refuses = false;
};

class EnemyTest : public EnemyFixture {
protected:
    // The clock reaches 1 s within the 64th frame: after 63 frames a guy still stands, one more
    // and it acts.
    static constexpr int kFirstSecond = 64;  // frames

    // Facing away from the hero, who stands to its right.
    OneDecisionGuy* deciding(BehaviorState decision, bool refuses = false) {
        auto* guy = ink::createAutoreleased<OneDecisionGuy>();
        guy->decision = decision;
        guy->refuses = refuses;
        spawn(guy, 300);
        placeFacing(guy, 300, true);
        return guy;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }

    // Items dropped from now on.
    std::vector<const Arrival*> droppedSince(std::size_t before) {
        // New arrivals are noted first, while before keeps the count the caller passed, so
        // droppedSince(arrivals_.size()) gives just what came since the last look. The pointers
        // reach into arrivals_; use them before the next call can add to it.
        noteArrivals();
        std::vector<const Arrival*> dropped;
        for (std::size_t i = before; i < arrivals_.size(); ++i) dropped.push_back(&arrivals_[i]);
        return dropped;
    }
};

TEST_F(EnemyTest, StandsStillForItsFirstSecond) {
    openStage();
    OneDecisionGuy* guy = deciding(BEHAVIOR_APPROACH);
    const ink::Point start = guy->getObjPosition();

    frames(kFirstSecond - 1);
    EXPECT_EQ(guy->getStatus(), STATUS_STANDING);
    EXPECT_EQ(guy->getObjPosition(), start);

    frame();
    EXPECT_EQ(guy->getStatus(), STATUS_WALKING) << "acts in the step its clock reaches 1 s";
}

TEST_F(EnemyTest, TurnsEachDecisionIntoItsMove) {
    openStage();
    // The guy starts with its back to the hero, so facesLeft false means it turned round. Approach
    // and chase turn it and walk, facing the target turns it on the spot, and retreat walks on the
    // way it already looks. The bare 3 and 5 have to leave it standing.
    const struct {
        BehaviorState decision;
        bool refused;
        int status;
        bool facesLeft;
    } cases[] = {
        {BEHAVIOR_IDLE, false, STATUS_STANDING, true},
        {BEHAVIOR_APPROACH, false, STATUS_WALKING, false},
        {BEHAVIOR_ATTACK, false, STATUS_ATTACKING, true},
        {BEHAVIOR_CHASE, false, STATUS_WALKING, false},
        {BEHAVIOR_RETREAT, false, STATUS_WALKING, true},
        {BEHAVIOR_FACE_TARGET, false, STATUS_STANDING, false},
        {BEHAVIOR_THROW, false, STATUS_STANDING, true},  // only the boss throws
        {BehaviorState(3), false, STATUS_STANDING, true},
        {BehaviorState(5), false, STATUS_STANDING, true},
        {BEHAVIOR_APPROACH, true, STATUS_STANDING, true},  // no leaf at all
    };
    for (const auto& [decision, refused, status, facesLeft] : cases) {
        SCOPED_TRACE(testing::Message() << "decision " << decision << (refused ? " refused" : ""));
        OneDecisionGuy* guy = deciding(decision, refused);
        frames(kFirstSecond + 1);
        EXPECT_EQ(guy->getStatus(), status);
        EXPECT_EQ(guy->isFacingLeft(), facesLeft);
        EXPECT_EQ(guy->getWalkSpeed(), guy->getDefaultWalkSpeed()) << "walks, does not run";
        retire(guy);
    }
}

// The tell comes with the attack's first frame, well before its first blow can land.
TEST_F(EnemyTest, AnAttackShowsItsTellAsItStarts) {
    openStage();
    OneDecisionGuy* guy = deciding(BEHAVIOR_ATTACK);
    ink::Node* front = runner_->getBatchNodeWithKey("fgObject");
    ASSERT_NE(front, nullptr);
    const auto glints = [front] {
        return std::count_if(front->getChildren().begin(), front->getChildren().end(), [](const ink::Node* child) {
            // Children of the batch node need not be sprites. The check for a frame comes before
            // the comparison, because two null pointers would compare equal and count a sprite
            // that shows nothing.
            const auto* sprite = dynamic_cast<const ink::Sprite*>(child);
            return sprite && sprite->getDisplayFrame() &&
                   sprite->getDisplayFrame() == ink::SpriteFrameCache::shared().spriteFrameByName(Enemy::kTellFrame);
        });
    };
    frames(kFirstSecond - 1);
    SoundManager::sharedInstance().play();
    EXPECT_EQ(glints(), 0);
    frame();
    ASSERT_EQ(guy->getStatus(), STATUS_ATTACKING);
    EXPECT_FALSE(guy->hasAttacked()) << "the blow is still to come";
    EXPECT_TRUE(queued(Enemy::kTellSound));
    EXPECT_EQ(glints(), 1);
    play(1);
    EXPECT_EQ(glints(), 0) << "the glint is gone once it has flared";
}

TEST_F(EnemyTest, StandsWhileTheHeroIsDownOrDead) {
    openStage();
    OneDecisionGuy* guy = deciding(BEHAVIOR_APPROACH);
    hero()->setIsLying(true);
    // Four frames past the first second, so what holds the guy back is the hero's state and no
    // longer its own clock.
    frames(kFirstSecond + 4);
    EXPECT_EQ(guy->getStatus(), STATUS_STANDING);

    // Lying is cleared before death is set, so the two reasons to stand are tested one at a time.
    hero()->setIsLying(false);
    hero()->setStatus(STATUS_DEAD);
    frames(4);
    EXPECT_EQ(guy->getStatus(), STATUS_STANDING);

    hero()->setStatus(STATUS_STANDING);
    frame();
    EXPECT_EQ(guy->getStatus(), STATUS_WALKING);
}

TEST_F(EnemyTest, TheKillingBlowPaysTheHeroTheEnemysExperience) {
    openStage();
    // The guy starts with 150 health. The blow that finds 50 left and deals 100 is the one that
    // pays.
    WeakGuy* guy = spawn(WeakGuy::create());
    const float before = hero()->getExperience();

    guy->hit(100, {3, 0}, false);
    EXPECT_FLOAT_EQ(hero()->getExperience(), before) << "150 -> 50: still standing";
    guy->hit(100, {3, 0}, false);
    EXPECT_FLOAT_EQ(hero()->getExperience(), before + 50);
    guy->hit(100, {3, 0}, false);
    EXPECT_FLOAT_EQ(hero()->getExperience(), before + 50) << "a dead body pays nothing more";
}

TEST_F(EnemyTest, JugglingPaysHalfCoinsAndBonusesAtTheFifthAndTenthHitInTheAir) {
    openStage();
    WeakGuy* guy = spawn(WeakGuy::create());
    guy->setMaxHp(100000);
    guy->setHP(100000);

    guy->hit(1, {2, 0.5f}, true);
    EXPECT_TRUE(droppedSince(0).empty()) << "on the ground: no juggle coin";

    // An upward speed set by hand lifts the guy without a launching hit. The count reads 1 after
    // the next hit, so the one on the ground was not counted.
    guy->setCurrentSpeed({0, 300});
    guy->hit(1, {2, 0}, true);
    EXPECT_TRUE(droppedSince(0).empty()) << "in the air without a launch: no coin";
    EXPECT_EQ(guy->getContinousHitCount(), 1);

    std::vector<std::pair<int, std::string>> coins;  // value and look, in order
    // Nine launches in the air give nine half coins and two bonuses, eleven in all. With a coin
    // value of 10, half is 5, the 5th hit adds 5 x 10 = 50 and the 10th adds 10 x 10 = 100. The
    // bonus drops before that hit's half coin, so hits 4 and 5 give 5, 50, 5.
    for (int hit = 2; hit <= 10; ++hit) {
        guy->hit(1, {2, 0.5f}, true);
        // A guy back on the ground would earn no coin, and the list below would come up short for
        // the wrong reason.
        ASSERT_NE(guy->getCurrentSpeed().y, 0) << "still in the air";
        for (const Arrival* drop : droppedSince(arrivals_.size())) {
            auto* coin = dynamic_cast<Coin*>(drop->object.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(drop->speed, ink::Point(0, 600));
            coins.emplace_back(coin->getValue(), shows(*coin, "money.png")         ? "bill"
                                                 : shows(*coin, "moneyPocket.png") ? "sack"
                                                                                   : "coin");
        }
    }
    // Half the coin value for each launch in the air; the 5th and 10th hit pay 5 and 10 times.
    const std::vector<std::pair<int, std::string>> expected = {
        {5, "coin"}, {5, "coin"}, {5, "coin"}, {50, "sack"}, {5, "coin"}, {5, "coin"},
        {5, "coin"}, {5, "coin"}, {5, "coin"}, {100, "bill"}, {5, "coin"}};
    EXPECT_EQ(coins, expected);
}

TEST_F(EnemyTest, TheDeathDropFollowsTheHerosHealthAndTheRoll) {
    openStage();
    // The rows sit on the edges of the bands. At 499 food comes for rolls 30 to 59, at 500 not
    // even for 45. At 100 the band is wider: 15 and 74 still give food, 75 does not, while 101
    // with 20 is back in the narrower band. A power-up comes for 51 to 55, at 600 and at 50 alike,
    // so 50 with 53 gives both.
    const struct {
        int heroHealth;  // per mille
        unsigned roll;
        bool food;
        bool powerUp;
    } cases[] = {
        {50, 20, true, false},   {600, 40, false, false}, {499, 30, true, false}, {499, 29, false, false},
        {499, 59, true, false},  {499, 60, false, false}, {500, 45, false, false}, {100, 15, true, false},
        {100, 74, true, false},  {100, 75, false, false}, {101, 20, false, false}, {600, 53, false, true},
        {600, 50, false, false}, {600, 56, false, false}, {600, 51, false, true},  {600, 55, false, true},
        {50, 53, true, true},
    };
    hero()->setMaxHp(1000);
    for (const auto& [health, roll, food, powerUp] : cases) {
        SCOPED_TRACE(testing::Message() << "hero at " << health << "/1000, roll " << roll);
        WeakGuy* guy = spawn(WeakGuy::create());
        hero()->setHP(health);
        // The comma expression notes earlier arrivals before the size is read, so they are not
        // taken for this guy's drop.
        const std::size_t before = (noteArrivals(), arrivals_.size());
        const ink::Rect box = guy->getBoundingBox();

        nextRollIs(roll);
        guy->doAfterDeadAction();

        const auto dropped = droppedSince(before);
        // Food or a coin drops first, and a power-up comes on top as the second item. The ASSERT
        // ends the test on a wrong count, before dropped[0] or dropped[1] is read.
        ASSERT_EQ(dropped.size(), powerUp ? 2u : 1u);
        EXPECT_EQ(dynamic_cast<Food*>(dropped[0]->object.get()) != nullptr, food);
        if (auto* coin = dynamic_cast<Coin*>(dropped[0]->object.get())) {
            EXPECT_EQ(coin->getValue(), 10);
        }
        for (const Arrival* drop : dropped) {
            EXPECT_EQ(drop->speed, ink::Point(0, 300));
            EXPECT_EQ(drop->position, ink::Point(box.getMidX(), box.getMaxY() + 20));
        }
        if (powerUp) {
            auto* fire = dynamic_cast<FirePowerUp*>(dropped[1]->object.get());
            ASSERT_NE(fire, nullptr);
            EXPECT_EQ(fire->getDamagePerSecond(), 50) << "a third of 150";
        }
        retire(guy);
    }
}

TEST_F(EnemyTest, CoinsLookLikeTheirValue) {
    openStage();
    WeakGuy* guy = spawn(WeakGuy::create());  // coin value 10
    const struct {
        int value;
        const char* frame;
    } cases[] = {{5, "coin.png"}, {49, "coin.png"}, {50, "moneyPocket.png"}, {99, "moneyPocket.png"},
                 {100, "money.png"}, {300, "money.png"}};
    for (const auto& [value, frame] : cases) {
        SCOPED_TRACE(value);
        Coin* coin = guy->makeCoin(value);
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->getValue(), value);
        EXPECT_TRUE(shows(*coin, frame));
        EXPECT_EQ(coin->getStageServices(), runner_.get()) << "handed to the runner";
    }
}

TEST_F(EnemyTest, FoodIsMostlyColaSometimesPizzaRarelyChicken) {
    openStage();
    WeakGuy* guy = spawn(WeakGuy::create());
    // The first and last roll of each band: 0 to 59 heals 10 percent, 60 to 89 heals 30 and 90 to
    // 99 heals 60.
    const struct {
        unsigned roll;
        int healPercent;
    } cases[] = {{0, 10}, {59, 10}, {60, 30}, {89, 30}, {90, 60}, {99, 60}};
    for (const auto& [roll, healPercent] : cases) {
        SCOPED_TRACE(roll);
        const std::size_t before = (noteArrivals(), arrivals_.size());
        nextRollIs(roll);
        guy->makeFood();
        const auto dropped = droppedSince(before);
        ASSERT_EQ(dropped.size(), 1u);
        auto* food = dynamic_cast<Food*>(dropped[0]->object.get());
        ASSERT_NE(food, nullptr);
        EXPECT_EQ(food->getHealPercent(), healPercent);
    }
}

TEST_F(EnemyTest, TheLifeGaugeRidesOverTheBackAndCentresWhenDown) {
    openStage();
    WeakGuy* guy = spawn(WeakGuy::create());
    ink::Sprite* gauge = guy->getLifeGaugeFrame();
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(guy->getLifeGaugeBar(), nullptr);
    const ink::Size body = guy->getContentSize();

    // Facing right, the back is the left edge: the gauge hangs by its left corner at x 0, 5 above
    // the body.
    frame();
    EXPECT_EQ(gauge->getAnchorPoint(), ink::Point(0, 0));
    EXPECT_EQ(gauge->getPosition(), ink::Point(0, body.height + 5));
    EXPECT_FLOAT_EQ(guy->getLifeGaugeBar()->getScaleX(), 1);

    placeFacing(guy, 300, true);
    // 75 of 150 health makes the bar half as wide.
    guy->setHP(75);
    frame();
    EXPECT_EQ(gauge->getAnchorPoint(), ink::Point(1, 0));
    EXPECT_EQ(gauge->getPosition(), ink::Point(guy->getContentSize().width, guy->getContentSize().height + 5));
    EXPECT_FLOAT_EQ(guy->getLifeGaugeBar()->getScaleX(), 0.5f);

    for (bool facesLeft : {true, false}) {
        SCOPED_TRACE(facesLeft ? "anchored right" : "anchored left");
        // The anchor is forced by hand to check the centring from either side. The middle of the
        // bounding box is compared, because the position that centres the gauge depends on its
        // anchor.
        gauge->setAnchorPoint({facesLeft ? 1.0f : 0.0f, 0});
        guy->setIsLying(true);
        guy->step(0);
        EXPECT_FLOAT_EQ(gauge->getBoundingBox().getMidX(), guy->getContentSize().width / 2) << "centred over the body";
    }

    guy->setIsLying(false);
    // Not lying any more but without health: that alone has to centre the gauge.
    guy->setHP(0);
    guy->step(0);
    EXPECT_FLOAT_EQ(guy->getLifeGaugeBar()->getScaleX(), 0);
    EXPECT_FLOAT_EQ(gauge->getBoundingBox().getMidX(), guy->getContentSize().width / 2);
}

}  // namespace
