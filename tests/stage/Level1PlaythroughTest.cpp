// The first stage played from the on-screen buttons alone, as a player's thumbs would: the
// guide, walking, running, jumping, a punch-punch-kick combo, fighting the first waves until
// the rage gauge is full, the special attack, and a crate lifted and thrown until it breaks.
// Screenshots of the way go to the build's "screenshots" folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/LiftableObject.h"
#include "stage/DeadlyAttackButton.h"
#include "support/StagePlaythrough.h"

namespace {

constexpr float kFloorTop = 70;
// The stage runs at 0.8 of real time, one frame a sixtieth of a second.
constexpr float kFrameTime = 0.8f / 60;
// Close enough for a punch to land, between the centres of hero and enemy.
constexpr float kPunchReach = 40;
constexpr int kSecond = 60;
// Longer than the combo window of 0.2 s.
constexpr int kComboPause = 20;

float centreX(ink::Node& node) { return node.getBoundingBox().getMidX(); }

class Level1PlaythroughTest : public StagePlaythrough {
protected:
    void SetUp() override {
        StagePlaythrough::SetUp();
        ASSERT_TRUE(start(1)) << ink::LogBuffer::lines().back();
    }

    std::string comboNode() const {
        const ComboManager* combos = hero()->getComboManager();
        return combos && combos->getCurrent() ? combos->getCurrent()->getActionName() : "";
    }
    std::string movement() const { return hero()->getCurrentAction() ? hero()->getCurrentAction()->name : ""; }
    bool standing() const { return hero()->getStatus() == STATUS_STANDING; }
    bool onTheFloor() const { return hero()->getObjPosition().y == kFloorTop && hero()->getCurrentSpeed().y == 0; }

    // Plays while noting every combo node the hero reaches, in order.
    bool watchCombos(const std::function<bool()>& done, int limit) {
        return until(
            [&] {
                const std::string node = comboNode();
                if (!node.empty() && (nodesReached.empty() || nodesReached.back() != node)) nodesReached.push_back(node);
                return done();
            },
            limit);
    }

    // One arrow down (the other up), or both up with `direction` 0.
    void holdArrow(short direction) {
        for (short arrow : {COMMAND_LEFT, COMMAND_RIGHT}) {
            if (arrow == direction && !isDown(arrow)) press(arrow);
            if (arrow != direction && isDown(arrow)) release(arrow);
        }
    }
    short arrowToward(float x) const { return x > centreX(*hero()) ? COMMAND_RIGHT : COMMAND_LEFT; }

    Character* nearestStandingEnemy() const {
        Character* nearest = nullptr;
        for (const auto& object : stage->getEnemies()) {
            auto* enemy = dynamic_cast<Character*>(object.get());
            if (!enemy || enemy->getHP() <= 0 || enemy->isLying()) continue;
            if (!nearest || std::fabs(centreX(*enemy) - centreX(*hero())) < std::fabs(centreX(*nearest) - centreX(*hero())))
                nearest = enemy;
        }
        return nearest;
    }

    // Walks up to the nearest standing enemy, faces it and punches, one combo press whenever
    // the hero is free; with no enemy on the street, walks on to the right, where the next
    // wave waits. Until `done` (checked after every frame) or `limit` frames.
    bool fight(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            if (hero()->getHP() <= 0) return false;
            Character* enemy = nearestStandingEnemy();
            const float gap = enemy ? centreX(*enemy) - centreX(*hero()) : 0;
            const bool facing = (gap > 0) == !hero()->isFacingLeft();
            if (stage->getEnemies().empty()) {
                holdArrow(COMMAND_RIGHT);
            } else if (enemy && (std::fabs(gap) > kPunchReach || !facing)) {
                holdArrow(arrowToward(centreX(*enemy)));
            } else {
                holdArrow(0);
                if (enemy && hud()->getBuffer().empty() && (standing() || hero()->getStatus() == STATUS_ATTACKING))
                    tap(COMMAND_PUNCH);
            }
            frame();
        }
        return done();
    }

    // Walks until the hero stands over `object`, then stops. (Over it, not merely touching
    // it: the standing pose is narrower than the walking one.)
    bool walkOnto(GameObject& object) {
        const bool reached = until(
            [&] {
                holdArrow(arrowToward(centreX(object)));
                return std::fabs(centreX(*hero()) - centreX(object)) < object.getCollisionBound().size.width / 2;
            },
            10 * kSecond);
        holdArrow(0);
        frame();
        return reached;
    }

    LiftableObject* nearestCrate() const {
        LiftableObject* nearest = nullptr;
        for (const auto& object : stage->getObjects()) {
            auto* crate = dynamic_cast<LiftableObject*>(object.get());
            if (!crate || crate->getStatus() != STATUS_IDLE_OBJECT) continue;
            if (!nearest || std::fabs(centreX(*crate) - centreX(*hero())) < std::fabs(centreX(*nearest) - centreX(*hero())))
                nearest = crate;
        }
        return nearest;
    }

    bool played(const std::string& sound) const {
        const std::string path = STICKBRAWL_RESOURCES_DIR "/" + sound;
        const auto effects = audio->playedEffects();
        return std::find(effects.begin(), effects.end(), path) != effects.end();
    }

    // Where each scenery group of the street stands on the screen.
    std::vector<float> sceneryOnScreen() const {
        std::vector<float> xs;
        for (int z : kSceneryDepths) xs.push_back(stage->getPositionX() + stage->getBackground()->findGroupByZOrder(z)->getPositionX());
        return xs;
    }
    static constexpr int kSceneryDepths[] = {-14, -12, -10, 9};
    static constexpr float kSceneryMultipliers[] = {0.2f, 0.6f, 1.0f, 1.3f};

    std::vector<std::string> nodesReached;
};

TEST_F(Level1PlaythroughTest, PlayedFromTheButtons) {
    // The hero drops onto the street; half a second in, the first guide stops the stage until
    // three taps have paged through it.
    ASSERT_TRUE(until([&] { return hud()->getChildByTag(GameScene::kGuideTag) != nullptr; }, 2 * kSecond));
    EXPECT_FALSE(stage->isStepping());
    for (int page = 0; page < 3; ++page) tapScreen({240, 160});
    ASSERT_TRUE(until([&] { return stage->isStepping(); }, 10));
    EXPECT_EQ(hud()->getChildByTag(GameScene::kGuideTag), nullptr);
    ASSERT_TRUE(until([&] { return standing() && onTheFloor(); }, kSecond));

    screenshot("level1-start");
    const std::vector<float> sceneryAtStart = sceneryOnScreen();
    const float cameraAtStart = stage->getPositionX();
    DeadlyAttackButton* gauge = static_cast<DeadlyAttackButton*>(hud()->btn(COMMAND_DEADLY_ATTACK));
    const ink::Rect gaugeBox = gauge->getBoundingBox();
    const ink::Vec2 gaugeLow(gaugeBox.getMidX() - 0.2f * gaugeBox.size.width, gaugeBox.getMinY() + 0.25f * gaugeBox.size.height);
    const ink::Vec2 gaugeHigh(gaugeLow.x, gaugeBox.getMinY() + 0.8f * gaugeBox.size.height);
    const ink::Color4B emptyGaugeLow = pixel(gaugeLow), emptyGaugeHigh = pixel(gaugeHigh);
    const ink::Rect punchBox = hud()->btn(COMMAND_PUNCH)->getBoundingBox();
    // Below the fist, where the pushed picture is lit.
    const ink::Vec2 punchFace(punchBox.getMidX(), punchBox.getMinY() + 0.2f * punchBox.size.height);
    const ink::Color4B punchIdle = pixel(punchFace);

    // Walk right: a held arrow keeps the hero walking at its walk speed.
    const ink::Point walkFrom = hero()->getObjPosition();
    press(COMMAND_RIGHT);
    frames(24);
    ASSERT_EQ(hero()->getStatus(), STATUS_WALKING) << "the hero follows the buttons of its stage";
    EXPECT_FALSE(hero()->isFacingLeft());
    EXPECT_EQ(hero()->getWalkSpeed(), 200);
    EXPECT_NEAR(hero()->getObjPosition().x - walkFrom.x, 24 * 200 * kFrameTime, 200 * kFrameTime);
    release(COMMAND_RIGHT);
    frame();
    EXPECT_TRUE(standing());

    // Run with a double tap, back to the left. (Facing left, the hero stands on its right
    // edge, which passes the first wave's mark: the wave drops in behind and ahead of it.)
    tap(COMMAND_LEFT);
    press(COMMAND_LEFT);
    frame();
    EXPECT_EQ(hero()->getStatus(), STATUS_WALKING);
    EXPECT_TRUE(hero()->isFacingLeft());
    EXPECT_EQ(hero()->getWalkSpeed(), 400);
    EXPECT_EQ(movement(), "running");
    EXPECT_TRUE(hero()->getComboManager()->getCurrent()->isDash());
    const float runFrom = hero()->getObjPosition().x;
    frames(15);
    EXPECT_NEAR(runFrom - hero()->getObjPosition().x, 15 * 400 * kFrameTime, 1);
    release(COMMAND_LEFT);
    frame();
    EXPECT_TRUE(standing());

    // Jump: up about the body's height, and back down on the street.
    tap(COMMAND_JUMP);
    EXPECT_EQ(hero()->getStatus(), STATUS_JUMPING);
    float peak = 0;
    ASSERT_TRUE(until([&] { peak = std::max(peak, hero()->getObjPosition().y); return standing(); }, 2 * kSecond));
    EXPECT_GT(peak - kFloorTop, 0.5f * hero()->getContentSize().height);
    EXPECT_TRUE(onTheFloor());

    // Punch, punch, kick: each press during a movement waits for it, then continues the combo.
    // The second punch is held a moment: its button shows the pushed look while it is down.
    // First a pause, so the punch starts a combo of its own instead of following the run.
    frames(kComboPause);
    tap(COMMAND_PUNCH);
    ASSERT_TRUE(watchCombos([&] { return comboNode() == "punch1"; }, 10)) << comboNode();
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
    press(COMMAND_PUNCH);
    frames(3);
    EXPECT_EQ(hud()->btn(COMMAND_PUNCH)->getStatus(), BUTTON_HELD);
    screenshot("level1-punch-held");
    EXPECT_NE(pixel(punchFace), punchIdle) << "a held button shows its pushed picture";
    release(COMMAND_PUNCH);
    ASSERT_TRUE(watchCombos([&] { return comboNode() == "punch2"; }, kSecond));
    EXPECT_EQ(pixel(punchFace), punchIdle) << "a released button shows its normal picture again";
    // A fresh save slot has not bought the rising kick that follows two punches, so the kick
    // (pressed as the second punch ends: pressed earlier it could not wait) starts anew.
    ASSERT_TRUE(watchCombos([&] { return standing(); }, kSecond));
    tap(COMMAND_KICK);
    ASSERT_TRUE(watchCombos([&] { return comboNode() == "kick1" && standing(); }, 2 * kSecond)) << comboNode();
    EXPECT_EQ(nodesReached, (std::vector<std::string>{"punch1", "punch2", "kick1"}));

    // The first wave: fight until the rage gauge is full, on what the hero's hits earn and
    // what the blows it takes add.
    bool gaugeShot = false;
    ASSERT_TRUE(fight(
        [&] {
            if (!gaugeShot && gauge->getRage() >= 40 && gauge->getRage() < Stickman::kFullRage &&
                gauge->getNumberOfRunningActions() == 0) {
                gaugeShot = true;
                screenshot("level1-gauge");
                EXPECT_NE(pixel(gaugeLow), emptyGaugeLow) << "the filled part glows, from the bottom up";
                EXPECT_EQ(pixel(gaugeHigh), emptyGaugeHigh) << "the part still empty looks empty";
            }
            return hero()->getRageGauge() >= Stickman::kFullRage;
        },
        60 * kSecond))
        << "rage " << hero()->getRageGauge() << ", hp " << hero()->getHP();
    EXPECT_TRUE(gaugeShot);
    EXPECT_FALSE(stage->getEnemies().empty());

    // The special attack, once the hero is free to strike.
    holdArrow(0);
    ASSERT_TRUE(until([&] { return standing() && onTheFloor(); }, 3 * kSecond));
    std::vector<std::pair<Character*, int>> nearby;
    for (const auto& object : stage->getEnemies())
        if (auto* enemy = dynamic_cast<Character*>(object.get());
            enemy && enemy->getHP() > 0 && std::fabs(centreX(*enemy) - centreX(*hero())) < GameScene::kDeadlyAttackReach - 50)
            nearby.emplace_back(enemy, enemy->getHP());
    tap(COMMAND_DEADLY_ATTACK);
    EXPECT_EQ(hero()->getStatus(), STATUS_ATTACKING);
    EXPECT_EQ(movement(), "deadlyAttackPrepare");
    EXPECT_EQ(hero()->getRageGauge(), 0);
    EXPECT_TRUE(hero()->isInvincible());
    ASSERT_TRUE(until([&] { return movement() == "deadlyAttack"; }, 2 * kSecond));
    frames(6);
    screenshot("level1-special");
    EXPECT_FALSE(nearby.empty());
    for (const auto& [enemy, hpBefore] : nearby) EXPECT_LT(enemy->getHP(), hpBefore) << "struck by the special attack";
    EXPECT_TRUE(played("sound/charge.wav"));
    EXPECT_TRUE(played("sound/explosion2.mp3"));
    ASSERT_TRUE(until([&] { return standing(); }, 3 * kSecond));

    // The rest of the two waves; then the go sign sends the hero on.
    ASSERT_TRUE(fight([&] { return hud()->getChildByTag(GameScene::kGoSignTag)->isVisible(); }, 90 * kSecond))
        << stage->getEnemies().size() << " enemies left, hp " << hero()->getHP();
    EXPECT_GT(stage->getKillCount(), 0);

    // A crate: lifted onto the hero's head, thrown, landed (one use), and again until it breaks.
    LiftableObject* crate = nearestCrate();
    ASSERT_NE(crate, nullptr);
    const ink::RefPtr<LiftableObject> keep = crate;
    std::vector<float> sceneryAtCrate;
    float cameraAtCrate = 0;
    for (int use = 1; use <= crate->getMaxUses(); ++use) {
        ASSERT_TRUE(walkOnto(*crate)) << "use " << use;
        tap(COMMAND_HOLD);
        ASSERT_TRUE(until([&] { return crate->getStatus() == STATUS_LIFTED && standing(); }, 10)) << "use " << use;
        EXPECT_EQ(hero()->getLiftingObject(), crate);
        EXPECT_EQ(movement(), "holding");
        frames(2);
        EXPECT_NEAR(crate->getObjPosition().y, hero()->getBoundingBox().getMaxY() - 10, 1) << "on the hero's head";
        if (use == 1) {
            screenshot("level1-crate");
            sceneryAtCrate = sceneryOnScreen();
            cameraAtCrate = stage->getPositionX();
        }
        tap(COMMAND_HOLD);
        EXPECT_EQ(movement(), "throwing");
        ASSERT_TRUE(until([&] { return crate->getStatus() == STATUS_THROWN; }, kSecond));
        EXPECT_EQ(hero()->getLiftingObject(), nullptr);
        // The throw's speed and the hero's walk speed, the way the hero faces.
        EXPECT_EQ(crate->getCurrentSpeed().x, hero()->isFacingLeft() ? -700 : 700);
        ASSERT_TRUE(until([&] { return crate->getStatus() != STATUS_THROWN; }, 3 * kSecond));
        EXPECT_EQ(crate->getUses(), use);
        if (use < crate->getMaxUses()) {
            EXPECT_EQ(crate->getStatus(), STATUS_IDLE_OBJECT);
            EXPECT_TRUE(crate->getHint()->isVisible()) << "at rest again, it invites the next lift";
        }
    }
    EXPECT_EQ(crate->getStatus(), STATUS_DEAD);
    ASSERT_TRUE(until(
        [&] {
            const auto& objects = stage->getObjects();
            return std::find(objects.begin(), objects.end(), keep) == objects.end();
        },
        2 * kSecond))
        << "a used-up crate blinks and leaves the stage";

    EXPECT_GT(hero()->getHP(), 0);

    // Parallax: between the start and the crate the camera moved, and each layer of scenery
    // with it by its own share (the far skyline least, the lamp posts in front most).
    const float cameraMoved = cameraAtCrate - cameraAtStart;
    EXPECT_LT(cameraMoved, -100);
    for (std::size_t i = 0; i < std::size(kSceneryDepths); ++i)
        EXPECT_NEAR(sceneryAtCrate[i] - sceneryAtStart[i], kSceneryMultipliers[i] * cameraMoved, 0.5f)
            << "group " << kSceneryDepths[i];
}

}  // namespace
