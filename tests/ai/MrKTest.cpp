// The boss: its statistics, bazooka, guard, random combos, posture and drops.
#include <gtest/gtest.h>

#include <set>

#include "ai/MrK.h"
#include "combat/Missile.h"
#include "items/Coin.h"
#include "items/Food.h"

#include "ai/EnemyFixture.h"

namespace {

// A boss whose own knock-back can be set, as in the middle of one of its launching attacks.
class TestBoss : public MrK {
public:
    // Sets the knock-back that the boss deals, not one it receives. The guard reads its upward
    // part to tell whether the boss is launching someone.
    void setOwnKnockBack(const ink::Point& knockBack) { knockBackPower_ = knockBack; }
};

class MrKTest : public EnemyFixture {
protected:
    // The fixture has to be set up before the stage can be opened. The boss needs its own sheet,
    // as an enemy is not built when its frames are missing.
    void SetUp() override {
        EnemyFixture::SetUp();
        openStage(kBossSheet);
    }

    // By default the boss faces right, so a positive knock-back in block() reaches it from behind.
    TestBoss* boss(bool facesLeft = false) {
        TestBoss* made = spawn(ink::createAutoreleased<TestBoss>());
        if (made) placeFacing(made, 300, facesLeft);
        return made;
    }
};

TEST_F(MrKTest, IsBuiltWithItsStatistics) {
    MrK* mrK = spawn(MrK::create());
    ASSERT_NE(mrK, nullptr);
    expectBuiltAs(*mrK, {"mrK_standing0.png", "mrKMovements.xml", "mrKCombinations.xml", 200, 3000, 20, 1.0f, 2000, true,
                         75, ink::colors::white});
    // Read after spawning, by which time the tree has been built.
    EXPECT_NE(mrK->getBehavior(), nullptr);
}

TEST_F(MrKTest, TheBazookaFiresTwoMissilesOnItsSixthFrame) {
    for (bool facesLeft : {false, true}) {
        SCOPED_TRACE(facesLeft ? "facing left" : "facing right");
        TestBoss* mrK = boss(facesLeft);
        // Twice the power that the missile's damage is stated for, so 15 becomes 30.
        mrK->setPower(20);
        hero()->setIsLying(true);  // nobody to fight: it only does what the test asks
        mrK->throwAttack();
        EXPECT_EQ(mrK->getStatus(), STATUS_ATTACKING);
        EXPECT_EQ(mrK->getCurrentAction()->name, "bazooka");
        // Plays up to the first missile and gives the number seen earlier: 0 in the first pass, 2
        // in the second, when the missiles of the first are still on record.
        const std::size_t before = playUntilArrival<Missile>();
        EXPECT_TRUE(shows(*mrK, MrK::kBazookaFrame)) << "fired on its sixth frame";
        const ink::Rect box = mrK->getBoundingBox();
        // A full second lets the bazooka action end, so that a third missile would be counted and
        // the return to standing can be checked.
        play(1.0f);
        const auto missiles = arrived<Missile>();
        ASSERT_EQ(missiles.size(), before + 2);
        const float forward = facesLeft ? -1.0f : 1.0f;
        // The order of arrival matters: the flat, fast missile leaves first and the steep one
        // second. Facing left mirrors just the horizontal part.
        EXPECT_EQ(missiles[before]->speed, ink::Point(400 * forward, 500));
        EXPECT_EQ(missiles[before + 1]->speed, ink::Point(200 * forward, 1200));
        const float width = Missile::create()->getContentSize().width;  // in flight, before it bursts
        for (const Arrival* missile : {missiles[before], missiles[before + 1]}) {
            EXPECT_EQ(static_cast<Missile*>(missile->object.get())->getThrower(), mrK);
            // The box is measured once physics has placed the body again, with the firing
            // frame's padding of 6 points, which the launch did not have yet.
            EXPECT_NEAR(missile->position.x, facesLeft ? box.getMinX() - width : box.getMaxX() + width, 6);
            EXPECT_FLOAT_EQ(missile->position.y, box.getMaxY());
            EXPECT_EQ(static_cast<Missile*>(missile->object.get())->getDamage(), 30) << "15 at power 10";
        }
        EXPECT_TRUE(queued(MrK::kLaunchSound));
        EXPECT_EQ(mrK->getHP(), 3000) << "its own missiles pass through it";
        EXPECT_EQ(mrK->getStatus(), STATUS_STANDING);
        retire(mrK);
    }
}

TEST_F(MrKTest, FiresNoBazookaInTheMiddleOfAnAttack) {
    TestBoss* mrK = boss();
    ASSERT_TRUE(mrK->attack(COMMAND_PUNCH));
    // A copy of the name, because throwAttack could replace the current action before the two are
    // compared.
    const std::string attack = mrK->getCurrentAction()->name;
    mrK->throwAttack();
    EXPECT_EQ(mrK->getCurrentAction()->name, attack);
}

TEST_F(MrKTest, ItsGuardIsHalvedFromBehindAgainstLaunchesAndInItsOwnLaunch) {
    // A roll up to the chance blocks. The chance is 75 from the front and each drawback halves it:
    // one gives 37, so 37 blocks and 38 does not; all three give 75 / 8, so 9 blocks and 10 does
    // not. The later rows roll 0, the best there is, so that the state alone decides: an attack
    // can be broken off into a guard until it has landed, and a hurt boss cannot guard.
    const struct {
        const char* what;
        ink::Point knockBack;  // signed: positive pushes towards +x, into the back of a boss facing right
        float ownLaunch;
        int status;
        bool attacked;
        unsigned roll;
        bool blocked;
    } cases[] = {
        {"front", {-5, 0}, 0, STATUS_STANDING, false, 75, true},
        {"front", {-5, 0}, 0, STATUS_STANDING, false, 76, false},
        {"behind", {5, 0}, 0, STATUS_STANDING, false, 37, true},
        {"behind", {5, 0}, 0, STATUS_STANDING, false, 38, false},
        {"launch", {-5, 0.5f}, 0, STATUS_STANDING, false, 37, true},
        {"launch", {-5, 0.5f}, 0, STATUS_STANDING, false, 38, false},
        {"own launch", {-5, 0}, 1, STATUS_STANDING, false, 37, true},
        {"own launch", {-5, 0}, 1, STATUS_STANDING, false, 38, false},
        {"all three", {5, 0.5f}, 1, STATUS_STANDING, false, 9, true},
        {"all three", {5, 0.5f}, 1, STATUS_STANDING, false, 10, false},
        {"walking", {-5, 0}, 0, STATUS_WALKING, false, 0, true},
        {"blocking", {-5, 0}, 0, STATUS_BLOCKING, false, 0, true},
        {"getting up", {-5, 0}, 0, STATUS_GETTING_UP, false, 0, true},
        {"winding up", {-5, 0}, 0, STATUS_ATTACKING, false, 0, true},
        {"struck", {-5, 0}, 0, STATUS_ATTACKING, true, 0, false},
        {"hurt", {-5, 0}, 0, STATUS_HURT, false, 0, false},
    };
    for (const auto& [what, knockBack, ownLaunch, status, attacked, roll, blocked] : cases) {
        SCOPED_TRACE(testing::Message() << what << ", roll " << roll);
        TestBoss* mrK = boss();
        // The state is written straight into the boss without playing a move, so each row differs
        // in just the values that the guard looks at.
        mrK->setStatus(status);
        mrK->setHasAttacked(attacked);
        mrK->setOwnKnockBack({0, ownLaunch});
        nextRollIs(roll);
        // Plays the sounds queued so far, so that the bump looked for below belongs to this block
        // and not to an earlier row.
        SoundManager::sharedInstance().play();
        EXPECT_EQ(mrK->block(knockBack), blocked);
        if (blocked) {
            EXPECT_EQ(mrK->getStatus(), STATUS_BLOCKING);
            EXPECT_EQ(mrK->getCurrentAction()->name, "block");
            EXPECT_TRUE(queued("sound/bump.wav"));
            EXPECT_EQ(mrK->isFacingLeft(), knockBack.x > 0) << "turns to face a blow from behind";
        } else {
            // A failed guard must leave the state alone, since the blow still has to be handled
            // from it.
            EXPECT_EQ(mrK->getStatus(), status);
        }
        retire(mrK);
    }
}

TEST_F(MrKTest, NeverBlocksInTheAirOrLying) {
    TestBoss* airborne = boss();
    airborne->setCurrentSpeed({0, 100});
    // Roll 0 against a blow from the front would block on the ground, so a refusal can come from
    // the upward speed alone.
    nextRollIs(0);
    EXPECT_FALSE(airborne->block({-5, 0}));

    TestBoss* lying = boss();
    lying->setIsLying(true);
    // Prepared again, because it is open whether the airborne boss used up its roll.
    nextRollIs(0);
    EXPECT_FALSE(lying->block({-5, 0}));
}

TEST_F(MrKTest, ABlockedBlowSlidesItBackAndCostsNothing) {
    TestBoss* mrK = boss();
    // 10 lies within both the full chance of 75 and the halved 37, so the blow is blocked from
    // either side.
    nextRollIs(10);
    EXPECT_FALSE(mrK->hit(100, {6, 0}, false)) << "blocked";
    EXPECT_EQ(mrK->getHP(), 3000);
    play(0.3f);
    // hit() takes the knock-back as a strength and turns it away from the hero, here to the left.
    // The slide is twice that strength: 2 * 6 = 12 points.
    EXPECT_FLOAT_EQ(mrK->getObjPosition().x, 300 - 12);
    EXPECT_EQ(mrK->getStatus(), STATUS_STANDING);
}

TEST_F(MrKTest, AttacksWithCombosDrawnAtRandom) {
    TestBoss* mrK = boss();
    // A fixed seed gives the same 40 draws in each run, so the count of different moves below
    // cannot change by chance.
    ink::seedRandom(21);
    std::set<std::string> moves;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(mrK->attack(i % 2 ? COMMAND_KICK : COMMAND_PUNCH));
        moves.insert(mrK->getCurrentAction()->name);
        // Ends the move at once, so that the next attack starts from standing and not in the
        // middle of this one.
        mrK->backToDefaultState();
    }
    const std::set<std::string> combos = {"punch1", "punch2", "kick1", "uppercut"};
    // std::includes needs both ranges sorted, which std::set provides. It checks that each drawn
    // move is one of the four combos, not that all four were drawn; the next line asks for three
    // of them.
    EXPECT_TRUE(std::includes(combos.begin(), combos.end(), moves.begin(), moves.end()));
    EXPECT_GE(moves.size(), 3u);
}

TEST_F(MrKTest, PosesForTheCameraWithItsGaugeOverItsBack) {
    for (bool facesLeft : {false, true}) {
        SCOPED_TRACE(facesLeft ? "facing left" : "facing right");
        TestBoss* mrK = boss(facesLeft);
        mrK->bossPosture();
        EXPECT_EQ(mrK->getCurrentAction()->name, "bossPosture");
        EXPECT_GT(mrK->getNumberOfRunningActions(), 0u);
        ink::Sprite* gauge = mrK->getLifeGaugeFrame();
        ASSERT_NE(gauge, nullptr);
        // No frame is played after the pose, so the gauge has to be in place when bossPosture
        // returns.
        EXPECT_EQ(gauge->getAnchorPoint(), ink::Point(facesLeft ? 1 : 0, 0));
        EXPECT_EQ(gauge->getPosition(),
                  ink::Point(facesLeft ? mrK->getContentSize().width : 0, mrK->getContentSize().height + 5));
        retire(mrK);
    }
}

TEST_F(MrKTest, DiesLeavingOnlyACoin) {
    TestBoss* mrK = boss();
    // A twentieth of the health is 50 per mille, where roll 20 makes a weak guy drop food. The
    // boss must leave its coin value of 20 all the same.
    hero()->setHP(hero()->getMaxHp() / 20);
    nextRollIs(20);  // food for a weaker enemy
    mrK->doAfterDeadAction();
    noteArrivals();
    ASSERT_EQ(arrivals_.size(), 1u);
    auto* coin = dynamic_cast<Coin*>(arrivals_[0].object.get());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getValue(), 20);
}

TEST_F(MrKTest, OnlyTheTenthHitInTheAirPays) {
    hero()->setMaxHp(1000);
    // The fifth and the eleventh hit pay nothing. The tenth pays food to a hero at 250 of 1000
    // and, at 300, a bill of ten times the coin value: 10 * 20 = 200.
    const struct {
        int hitsBefore;
        int heroHp;
        bool food;
        int billValue;  // 0: no bill
    } cases[] = {{4, 1000, false, 0}, {9, 250, true, 0}, {9, 300, false, 200}, {10, 250, false, 0}};
    for (const auto& [hitsBefore, heroHp, food, billValue] : cases) {
        SCOPED_TRACE(testing::Message() << "hit " << hitsBefore + 1 << ", hero at " << heroHp);
        TestBoss* mrK = boss();
        hero()->setHP(heroHp);
        mrK->setContinousHitCount(hitsBefore);
        // In the air the hit count goes on from the value just set, and the boss cannot block, so
        // the blow lands without a prepared roll.
        mrK->setCurrentSpeed({0, 200});
        noteArrivals();
        const std::size_t before = arrivals_.size();
        // The blow has no upward part, so the tenth hit pays for its number and not for a launch.
        mrK->hit(1, {3, 0}, true);
        noteArrivals();
        // Food and bill exclude each other, so one hit brings at most one item.
        ASSERT_EQ(arrivals_.size() - before, food || billValue ? 1u : 0u);
        if (food) {
            EXPECT_NE(dynamic_cast<Food*>(arrivals_.back().object.get()), nullptr);
        }
        if (billValue) {
            auto* bill = dynamic_cast<Coin*>(arrivals_.back().object.get());
            ASSERT_NE(bill, nullptr);
            EXPECT_EQ(bill->getValue(), billValue);
            EXPECT_TRUE(shows(*bill, "money.png"));
            EXPECT_EQ(arrivals_.back().speed, ink::Point(0, 600));
        }
        retire(mrK);
    }
}

}  // namespace
