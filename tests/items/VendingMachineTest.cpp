// Beating a vending machine: five quick hits a drink, recovering one hit a second, three drinks
// and then gone; the shake, the flash and the light.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "items/Food.h"
#include "items/ItemsFixture.h"
#include "items/VendingMachine.h"
#include "items/VendingMachine2.h"

namespace {

// Works on one machine standing in the foreground batch. Hits go to the machine directly, while
// the drinks it drops reach the stage through the runner, so drinks() has to step the runner
// before counting.
class VendingMachineTest : public ItemsFixture {
protected:
    static constexpr ink::Point kSpot{400, 40};
    static constexpr float kDamage = 12;

    void SetUp() override {
        ItemsFixture::SetUp();
        machine_ = put(VendingMachine::create(), kSpot);
    }

    // `count` hits in the same instant, from an attacker facing right unless told otherwise.
    void hit(int count, bool fromTheLeft = true) {
        // No time passes between these hits, so the machine recovers nothing and each one costs a
        // full point of the budget.
        for (int i = 0; i < count; ++i) machine_->hit(kDamage, {3, 0}, fromTheLeft);
    }

    // The drinks handed to the stage, once the runner has spawned them.
    std::vector<Food*> drinks() {
        // Steps the runner a frame on each call. The result holds all drinks dropped so far and
        // not just new ones, so tests compare totals or look at the last.
        runner_->step(kFrame);
        std::vector<Food*> found;
        for (const auto& object : stage_.objects)
            if (auto* food = dynamic_cast<Food*>(object.get())) found.push_back(food);
        return found;
    }

    // Knows a flash by its picture together with its z-order of 100. The lambda needs no capture,
    // because shows() is static.
    std::size_t flashes() const {
        return static_cast<std::size_t>(std::count_if(
            foreground()->getChildren().begin(), foreground()->getChildren().end(),
            [](const ink::Node* child) {
                const auto* sprite = dynamic_cast<const ink::Sprite*>(child);
                return sprite && sprite->getZOrder() == 100 && shows(*sprite, "flash02.png");
            }));
    }

    // Back where it stands, give or take the rounding of the shake's steps.
    void expectInPlace() const {
        EXPECT_NEAR(machine_->getPositionX(), kSpot.x, 0.001);
        EXPECT_NEAR(machine_->getPositionY(), kSpot.y, 0.001);
    }

    // Set in SetUp(), and pointed at other machines by BothLooksGiveThreeDrinks; hit() acts on
    // whichever is current.
    VendingMachine* machine_ = nullptr;
};

TEST_F(VendingMachineTest, FiveQuickHitsDropOneColaAndTheCountStartsAgain) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(machine_->hit(kDamage, {3, 0}, true));
        EXPECT_TRUE(drinks().empty());
    }
    EXPECT_TRUE(machine_->hit(kDamage, {3, 0}, true));
    // The fifth hit uses up the budget of 5, which costs one of the three drinks and fills the
    // budget again.
    EXPECT_EQ(machine_->getDrinksLeft(), 2);
    EXPECT_FLOAT_EQ(machine_->getHitBudget(), 5);

    const std::vector<Food*> out = drinks();
    ASSERT_EQ(out.size(), 1u);
    Food* cola = out.front();
    EXPECT_EQ(cola->getHealPercent(), 10);
    EXPECT_TRUE(shows(*cola, "cola.png"));
    EXPECT_EQ(cola->getObjPosition(), kSpot + ink::Point(45, 10));
    EXPECT_EQ(cola->getParent(), foreground());
    // Away from the attacker, and up.
    EXPECT_GE(cola->getCurrentSpeed().x, 0);
    // The sideways speed is checked as a range from 0 to below 400, while the upward speed is
    // fixed.
    EXPECT_LT(cola->getCurrentSpeed().x, 400);
    EXPECT_FLOAT_EQ(cola->getCurrentSpeed().y, 600);

    hit(1);
    EXPECT_FLOAT_EQ(machine_->getHitBudget(), 4);
}

TEST_F(VendingMachineTest, ADrinkFliesAwayFromAnAttackerOnTheRight) {
    // Two drinks are tried, and back() picks the newest one each round.
    for (int round = 0; round < 2; ++round) {
        hit(5, false);
        EXPECT_LE(drinks().back()->getCurrentSpeed().x, 0);
    }
}

TEST_F(VendingMachineTest, TheMachineRecoversAHitASecondUpToFive) {
    // Each hit takes the budget from 5 to 4 and the second after it restores 5. Without the
    // recovery, 20 hits would have emptied the machine.
    for (int i = 0; i < 20; ++i) {
        hit(1);
        machine_->step(1);
    }
    EXPECT_EQ(machine_->getDrinksLeft(), 3);
    EXPECT_TRUE(drinks().empty());

    // 5 less 2 is 3, half a second makes it 3.5, and ten more seconds stop at the limit of 5
    // instead of reaching 13.5.
    hit(2);
    machine_->step(0.5f);
    EXPECT_FLOAT_EQ(machine_->getHitBudget(), 3.5f);
    machine_->step(10);
    EXPECT_FLOAT_EQ(machine_->getHitBudget(), 5);
}

TEST_F(VendingMachineTest, AHitWithoutDamageShakesTheMachineAndCountsForNothing) {
    // The result tells whether the hit counted, not whether the machine moved: it is false here,
    // yet the shake still runs.
    EXPECT_FALSE(machine_->hit(0, {3, 0}, true));
    EXPECT_FLOAT_EQ(machine_->getHitBudget(), 5);
    EXPECT_EQ(flashes(), 0u);
    frames(3);  // 0.047 s into the push
    EXPECT_GT(machine_->getPositionX(), kSpot.x + 4);
    frames(4);
    expectInPlace();
}

TEST_F(VendingMachineTest, AHitFlashesAtTheMachinesCentreInFront) {
    hit(1);
    ASSERT_EQ(flashes(), 1u);
    // The flash has just been added in front, so it is the last child of the batch.
    const ink::Node* flash = foreground()->getChildren().back();
    const ink::Size size = machine_->getContentSize();
    EXPECT_EQ(flash->getPosition(), kSpot + ink::Point(size.width / 2, size.height / 2));
    frames(14);
    EXPECT_EQ(flashes(), 0u);
}

TEST_F(VendingMachineTest, ShakesCutShortLeaveTheMachineWhereItStood) {
    // A new hit comes every two frames, before the last shake is over, and every third from the
    // other side. Each shake must start from the resting place, or the leftovers would add up.
    // Nine hits cost one drink, so the machine survives.
    for (int i = 0; i < 9; ++i) {
        machine_->hit(kDamage, {3, 0}, i % 3 != 0);
        frames(2);
    }
    frames(10);
    expectInPlace();
}

TEST_F(VendingMachineTest, AfterTheThirdDrinkItIgnoresHitsAndBlinksOut) {
    // 5, 5 and 4 hits: two drinks are out and a budget of 1 is left, so the next hit drops the
    // last drink and finishes the machine.
    hit(14);
    EXPECT_EQ(machine_->getStatus(), STATUS_IDLE_OBJECT);
    EXPECT_TRUE(machine_->hit(kDamage, {3, 0}, true));
    EXPECT_EQ(machine_->getDrinksLeft(), 0);
    EXPECT_EQ(machine_->getStatus(), STATUS_DEAD);
    EXPECT_EQ(drinks().size(), 3u);

    EXPECT_FALSE(machine_->hit(kDamage, {3, 0}, true));
    // The blinking lasts about a second, 64 frames: the machine is still there after 60 and gone
    // after the 6 that follow.
    frames(60);
    EXPECT_TRUE(onStage(machine_));
    EXPECT_EQ(drinks().size(), 3u);
    frames(6);
    EXPECT_FALSE(onStage(machine_));
}

TEST_F(VendingMachineTest, BothLooksGiveThreeDrinks) {
    const struct { const char* what; std::function<VendingMachine*()> make; const char* frame; } looks[] = {
        {"first", [] { return VendingMachine::create(); }, "vendingMachine.png"},
        {"second", [] { return VendingMachine2::create(); }, "vendingMachine2.png"},
    };
    for (const auto& look : looks) {
        SCOPED_TRACE(look.what);
        machine_ = put(look.make(), kSpot);
        EXPECT_TRUE(shows(*machine_, look.frame));
        // Counted before the hits, because the drinks of the machine tried earlier are still on
        // the stage.
        const std::size_t before = drinks().size();
        // Fifteen hits are enough for three drinks; the last five meet a dead machine and must add
        // nothing.
        hit(20);
        EXPECT_EQ(drinks().size(), before + 3);
        EXPECT_EQ(machine_->getStatus(), STATUS_DEAD);
    }
}

TEST_F(VendingMachineTest, ItsLightBlinksAndStaysOnForASecond) {
    ASSERT_EQ(machine_->getChildrenCount(), 1u);
    auto* light = dynamic_cast<ink::Sprite*>(machine_->getChildren().front());
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(shows(*light, "light.png"));
    EXPECT_EQ(light->getPosition(), ink::Point(77, 79));
    bool dark = false;
    // Somewhere in the first half second the light must go dark; the 60 frames after that fall
    // within its steady second and must all be lit.
    for (int i = 0; i < 32; ++i) {
        frames(1);
        dark = dark || !light->isVisible();
    }
    EXPECT_TRUE(dark);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        EXPECT_TRUE(light->isVisible());
    }
    // A hit stops the machine's own actions, not its light's.
    hit(1);
    EXPECT_GT(light->getNumberOfRunningActions(), 0u);
}

}  // namespace
