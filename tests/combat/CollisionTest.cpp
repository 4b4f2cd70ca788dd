/*
 * Checks the collision resolver directly and through staged frames. The physics cases build plain
 * bodies, run passes by hand and compare position and speed with exact or near values. The attack
 * cases put a brawler and its targets on the fixture's stage, start a punch and let `frames` carry
 * it into its hit windows, where the resolver hands damage and knock-back to the victim. `frame`
 * runs the attack and item passes only while `hero` is set, so those cases assign it before
 * stepping. Cases that loop over set-ups clear the stage or use their own object list to keep
 * earlier bodies out.
 */
#include <gtest/gtest.h>

#include "combat/BrawlerFixture.h"

namespace {

using CollisionTest = BrawlerFixture;

// --- physics ---

// A plain body with physics, 40 x 80 with its feet at `position`.
GameObject* body(const ink::Point& position, const ink::Point& speed = {}) {
    // The body is on no stage yet: a caller that wants the floor and other objects to act on it
    // passes a list to `applyPhysics`, and appends the body to `stage` itself.
    GameObject* object = GameObject::create();
    object->setContentSize({40, 80});
    object->setAnchorPoint({0, 0});
    object->setPhysicsEnabled(true);
    object->setObjPosition(position);
    object->setCurrentSpeed(speed);
    return object;
}

// Exact equality matters here: a tiny sink or leftover speed per pass would add up over the 100
// passes.
TEST_F(CollisionTest, AnObjectAtRestStaysExactlyOnTheFloor) {
    GameObject* object = body({100, kFloorTop});
    stage.emplace_back(object);
    for (int i = 0; i < 100; ++i) collision.applyPhysics(kDt, object, stage);
    EXPECT_EQ(object->getObjPosition(), ink::Point(100, kFloorTop));
    EXPECT_EQ(object->getCurrentSpeed(), ink::Point(0, 0));
}

// With passes of 0.1 s, the first takes the speed from 0 to -300, a pull of 3000 per second
// squared. The second adds only -150, so 1500 once the body is already falling.
TEST_F(CollisionTest, AFallUsesHalfTheRisingGravityIsCappedAndLandsOnTheTop) {
    GameObject* object = body({100, kFloorTop + 100});
    stage.emplace_back(object);
    collision.applyPhysics(0.1f, object, stage);
    EXPECT_FLOAT_EQ(object->getCurrentSpeed().y, -300);  // from rest: the rising gravity
    collision.applyPhysics(0.1f, object, stage);
    EXPECT_FLOAT_EQ(object->getCurrentSpeed().y, -450);  // falling: half of it
    // Landing zeroes the vertical speed, which ends the loop; the bound of 50 keeps a body that
    // never lands from hanging the test.
    for (int i = 0; i < 50 && object->getCurrentSpeed().y != 0; ++i) collision.applyPhysics(0.1f, object, stage);
    EXPECT_EQ(object->getObjPosition().y, kFloorTop);
    EXPECT_EQ(object->getCurrentSpeed(), ink::Point(0, 0));

    // Without a cap, 20 passes would reach -300 - 19 x 150 = -3150 after about 3450 points of
    // fall. From 5000 the floor is therefore still far below, and the speed read is that of a free
    // fall.
    GameObject* high = body({300, 5000});
    stage.emplace_back(high);
    for (int i = 0; i < 20; ++i) collision.applyPhysics(0.1f, high, stage);
    EXPECT_EQ(high->getCurrentSpeed().y, Collision::kFallSpeedLimit);
}

TEST_F(CollisionTest, GroundsFoundOnceAFrameFollowWhatBecomesLandableAndWhatArrives) {
    // A crate that turns landable mid-frame, and one appended mid-frame, each hold up what
    // falls onto it in that very frame; a crate no longer landable drops what stood on it.
    GameObject* crate = body({100, kFloorTop});
    // The crate's top is at 130 and the faller's feet start at 131. At -120 or faster, one pass of
    // 0.01 s covers at least 1.2 points, enough to cross the top.
    GameObject* faller = body({110, kFloorTop + 81}, {0, -120});
    stage.emplace_back(crate);
    stage.emplace_back(faller);
    collision.beginStep();
    collision.applyPhysics(kDt, faller, stage);  // the grounds of this frame: the floor only
    crate->setLandable(true);
    // The same fall is repeated without a new `beginStep`, so landing now proves that grounds
    // already gathered for the frame pick up the changed flag.
    faller->setObjPosition({110, kFloorTop + 81});
    faller->setCurrentSpeed({0, -120});
    collision.applyPhysics(kDt, faller, stage);
    EXPECT_EQ(faller->getObjPosition().y, kFloorTop + 80) << "on the crate made landable";

    GameObject* arrived = body({300, kFloorTop});
    arrived->setLandable(true);
    GameObject* second = body({310, kFloorTop + 81}, {0, -120});
    stage.emplace_back(arrived);
    stage.emplace_back(second);
    collision.applyPhysics(kDt, second, stage);
    EXPECT_EQ(second->getObjPosition().y, kFloorTop + 80) << "on the crate that arrived";

    // The faller stands on the crate at rest. Once the crate stops being landable, a single pass
    // must already pull it below 130.
    collision.beginStep();
    crate->setLandable(false);
    collision.applyPhysics(kDt, faller, stage);
    EXPECT_LT(faller->getObjPosition().y, kFloorTop + 80) << "the crate holds nothing up now";
}

// Each pass keeps 0.8 of the speed: 10, 8, 6.4 and so on. After 1.07374 the next value would be
// about 0.859, which is under one point and becomes exactly 0.
TEST_F(CollisionTest, FrictionSlowsAGroundSlideEachPassAndStopsItBelowOnePoint) {
    GameObject* object = body({100, kFloorTop}, {10, 0});
    stage.emplace_back(object);
    const float expected[] = {8, 6.4f, 5.12f, 4.096f, 3.2768f, 2.62144f, 2.09715f, 1.67772f, 1.34218f, 1.07374f, 0};
    for (float speed : expected) {
        collision.applyPhysics(kDt, object, stage);
        EXPECT_NEAR(object->getCurrentSpeed().x, speed, 1e-4f);
    }
}

TEST_F(CollisionTest, AHurtCharacterBouncesOffTheScreensEdges) {
    // The two cases rebound with different strength: 300 comes back as -30, a tenth, without a
    // sound, while 600 comes back as -300, a half, with the bump.
    const struct {
        ink::Point speed;
        float dt;
        float bounced;
        bool bump;
    } cases[] = {
        {{300, -50}, kDt, -30, false},
        {{600, 100}, 1.0f / 60, -300, true},
    };
    for (const auto& c : cases) {
        Character* knocked = makeBrawler(collision.area.getMaxX() - 40);
        knocked->setStatus(STATUS_HURT);
        // Raised 100 points above the floor, the brawler cannot land within the single pass, so
        // ground friction does not change the speed being measured.
        knocked->setObjPosition({collision.area.getMaxX() - 40, kFloorTop + 100});
        knocked->setCurrentSpeed(c.speed);
        collision.applyPhysics(c.dt, knocked, stage);
        EXPECT_FLOAT_EQ(knocked->getCurrentSpeed().x, c.bounced);
        EXPECT_EQ(queued("sound/bump.wav"), c.bump);
        // Playing empties the queue, so a bump from one case cannot be counted for the next.
        playSounds();
    }
    Character* standing = makeBrawler(collision.area.getMaxX() - 40);
    standing->setCurrentSpeed({300, -50});
    collision.applyPhysics(kDt, standing, stage);
    EXPECT_FLOAT_EQ(standing->getCurrentSpeed().x, 300);  // only the knocked-back bounce
}

// The body is 40 wide. At x 109 it ends at 149, 9 points over the crate, and falls past; at 110 it
// has 10 and lands. On the right, 170 leaves 10 points up to 180 and 171 leaves 9.
TEST_F(CollisionTest, ABodyLandsOnACrateOnlyWithTenPointsOfItsWidthOverIt) {
    const struct {
        float x;
        bool lands;
    } cases[] = {{109, false}, {110, true}, {140, true}, {170, true}, {171, false}};  // the crate: 140 to 180
    for (const auto& c : cases) {
        GameObject* crate = body({140, kFloorTop});  // 140 to 180, top at 130
        crate->setPhysicsEnabled(false);
        crate->setLandable(true);
        GameObject* object = body({c.x, 131}, {0, -300});
        // The list holds just this crate and body, without the floor or crates of earlier cases,
        // so nothing else can stop the fall.
        const GameObjectList objects{crate, object};
        collision.applyPhysics(kDt, object, objects);
        EXPECT_EQ(object->getObjPosition().y == 130, c.lands) << c.x;
        EXPECT_EQ(object->getCurrentSpeed().y == 0, c.lands) << c.x;
    }
}

// --- the attack pass ---

TEST_F(CollisionTest, WhoAttacksWhenBothStrikeDependsOnTheirFacing) {
    // When both strike, facing decides: turned towards each other the hero is the attacker, but
    // facing the same way the other one is.
    const struct {
        bool heroAttacks;
        bool otherAttacks;
        bool sameFacing;
        const char* attacker;  // "hero", "other" or ""
    } cases[] = {
        {true, false, false, "hero"}, {false, true, false, "other"}, {true, true, false, "hero"},
        {true, true, true, "other"},  {false, false, false, ""},
    };
    for (const auto& c : cases) {
        Character* heroNow = makeBrawler(100);
        Character* other = makeBrawler(130);
        if (!c.sameFacing) other->changeDirection(DIRECTION_LEFT);
        heroNow->setIsAttacking(c.heroAttacks);
        other->setIsAttacking(c.otherAttacks);
        Character* attacker = nullptr;
        GameObject* victim = nullptr;
        // Both results come back through reference arguments. They start as null, and the attacker
        // must still be null when neither strikes.
        collision.checkAttackerAndVictim(attacker, victim, heroNow, other);
        const std::string expected = c.attacker;
        EXPECT_EQ(attacker, expected == "hero" ? heroNow : expected == "other" ? other : nullptr);
        if (attacker) {
            EXPECT_EQ(victim, attacker == heroNow ? static_cast<GameObject*>(other) : heroNow);
        }
    }
}

TEST_F(CollisionTest, TopAndMiddleAttacksReachTheUpperHalfOfTheBoxAndBottomOnesAllOfIt) {
    // The jab's boxes are 60 high from the feet at y 50: its middle window covers 80 to 109,
    // its bottom window 50 to 109. A target 30 high on the floor spans 50 to 79.
    hero = makeBrawler(100);
    Target* low = place(Target::create(), {120, kFloorTop});
    Target* high = place(Target::create(), {120, kFloorTop + 45});  // 95 to 124
    hero->attack(COMMAND_PUNCH);
    // Playing time adds up: 25 frames reach the middle window, and the 30 after them reach the
    // bottom one. The high target overlaps both windows and takes a hit from each, the low one
    // only from the second.
    frames(0.25f);  // the middle window
    EXPECT_EQ(low->hits, 0);
    EXPECT_EQ(high->hits, 1);
    frames(0.3f);  // the bottom window
    EXPECT_EQ(low->hits, 1);
    EXPECT_EQ(high->hits, 2);
}

TEST_F(CollisionTest, ADealtHitIsTheDamageTimesPowerOverTenWithTheWindowsKnockBack) {
    hero = makeBrawler(100);
    hero->setPower(15);
    Target* target = place(Target::create(), {120, kFloorTop + 45});
    hero->attack(COMMAND_PUNCH);
    frames(0.25f);
    ASSERT_EQ(target->hits, 1);
    // The window's damage is 20: at power 15 that gives 20 x 15 / 10 = 30, and at power 10 it
    // stays 20.
    EXPECT_FLOAT_EQ(target->lastDamage, 30);
    EXPECT_EQ(target->lastKnockBack, ink::Point(3, 0));
    EXPECT_TRUE(target->lastFacingRight);
    EXPECT_TRUE(queued("sound/punch0.wav"));
}

TEST_F(CollisionTest, AVictimBehindTheBoxsMiddleMustReachWellIntoIt) {
    // The jab's box spans 100 to 160 (middle 130) at the hero's feet; the target is 40 wide.
    const struct {
        float x;
        int hits;
    } cases[] = {{60, 0}, {67, 0}, {69, 1}, {140, 1}};  // overlaps 0, 7, 9 (> 8) and 40 points
    for (const auto& c : cases) {
        // Only the floor stays, so the previous hero and target take no part. `hero` must then be
        // set again before the next frame, because `frame` hands it to the resolver.
        stage.assign(1, floor);
        hero = makeBrawler(100);
        Target* target = place(Target::create(), {c.x, kFloorTop + 45});
        hero->attack(COMMAND_PUNCH);
        frames(0.25f);
        EXPECT_EQ(target->hits, c.hits) << c.x;
    }
}

// One punch at power 10 takes 20 of the 100 hit points. With rage 3, landing it adds 3 to the
// gauge, and taking it adds 10 x 3 = 30, whatever the damage was to either side.
TEST_F(CollisionTest, TheHeroGainsRageForHitsLandedAndTenTimesForHitsTaken) {
    TestHero* heroNow = makeHero(100);
    heroNow->setRage(3);
    heroNow->setPower(10);
    Character* enemy = makeBrawler(130);
    enemy->changeDirection(DIRECTION_LEFT);
    enemy->setPower(10);
    heroNow->attack(COMMAND_PUNCH);
    frames(0.25f);
    EXPECT_EQ(enemy->getHP(), 80);
    EXPECT_FLOAT_EQ(heroNow->getRageGauge(), 3);

    // The second half starts from an empty floor so that the struck hero's gauge counts a single
    // hit taken. The attacker is turned left because brawlers start facing right, away from a hero
    // at 100.
    stage.assign(1, floor);
    TestHero* struck = makeHero(100);
    struck->setRage(3);
    Character* attacker = makeBrawler(130);
    attacker->changeDirection(DIRECTION_LEFT);
    attacker->setPower(10);
    attacker->attack(COMMAND_PUNCH);
    frames(0.25f);
    EXPECT_EQ(struck->getHP(), 80);
    EXPECT_FLOAT_EQ(struck->getRageGauge(), 30);
}

// --- the item pass ---

TEST_F(CollisionTest, AReachingCharacterLiftsACrateItOverlaps) {
    // The item pass is called by hand, which shows each condition alone: overlap without reaching,
    // then reaching without overlap, then both. The miss on the far crate must leave the hero
    // still reaching for the last call to lift.
    hero = makeBrawler(100);
    LiftableObject* crate = place(LiftableObject::create("crate.png", "crate_lifted.png", true), {120, kFloorTop});
    LiftableObject* far = place(LiftableObject::create("crate.png", "crate_lifted.png", true), {400, kFloorTop});
    collision.processItem(hero, crate);
    EXPECT_EQ(crate->getStatus(), STATUS_IDLE_OBJECT);  // not reaching
    hero->lift();
    EXPECT_EQ(hero->getStatus(), STATUS_REACHING);
    collision.processItem(hero, far);
    EXPECT_EQ(hero->getLiftingObject(), nullptr);
    collision.processItem(hero, crate);
    EXPECT_EQ(hero->getLiftingObject(), crate);
    EXPECT_EQ(crate->getStatus(), STATUS_LIFTED);
}

}  // namespace
