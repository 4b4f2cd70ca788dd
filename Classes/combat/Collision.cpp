/*
 * Settles what happens when objects on the stage meet, in three separate passes over one object or
 * a pair. The attack pass picks attacker and victim, checks reach by boxes and height bands, then
 * deals damage, effects, sound and rage. The item pass hands pickups to the hero and lets a
 * reaching character lift things. The physics pass integrates speed and position, lands bodies on
 * landable objects, lets a thrown object strike characters in flight and bounces bodies at the
 * sides of the area. The list of grounds is cached between physics calls while stepping.
 */
#include "combat/Collision.h"

#include <algorithm>
#include <cmath>

#include "base/SoundManager.h"
#include "combat/Gettable.h"
#include "combat/Hittable.h"
#include "combat/LiftableObject.h"
#include "combat/Stickman.h"
#include "base/StringUtils.h"
#include "engine/scene/Director.h"

namespace {

// A share of the victim's own width, not of the attack box.
constexpr float kNearHalfReach = 0.2f;
// Turns flight speed into knock-back: a horizontal speed of 600 pushes with 600 / 30 = 20.
constexpr float kThrownKnockBackDivisor = 30;
constexpr float kThrownKnockBackRise = 0.5f;
// Multiplies the hero's rage stat when he is struck; landing a hit adds the stat just once.
constexpr int kRageWhenHit = 10;

// Clamped at zero, so boxes that lie apart give no overlap rather than a negative one.
float overlapWidth(const ink::Rect& a, const ink::Rect& b) {
    return std::max(0.0f, std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()));
}

// The height band an attack covers: the upper half of the box for top and middle attacks,
// the whole box from the attacker's feet for the others.
Range attackBand(const Character& attacker, const ink::Rect& attackBox) {
    // A Range here is a start and a length. With feet at 40 and a box 100 high, a top or middle
    // attack covers {90, 50} and the others {40, 100}.
    const float half = attackBox.size.height * 0.5f;
    const int feet = StringUtils::truncate(attacker.getPositionY());
    const short point = attacker.getAttackPoint();
    if (point == ATTACK_POINT_TOP || point == ATTACK_POINT_MIDDLE)
        return {StringUtils::truncate(feet + half), StringUtils::truncate(half)};
    return {feet, 2 * StringUtils::truncate(half)};
}

}  // namespace

// The left and right edges of this area are the walls applyPhysics bounces bodies off.
Collision::Collision() : area(ink::Vec2(), ink::Director::shared().getWinSize()) {}

// --- the attack pass ---

void Collision::checkAttackerAndVictim(Character*& attacker, GameObject*& victim, Character* hero,
                                       GameObject* object) const {
    // Both stay null when neither side is attacking, and processCollision stops on that. If both
    // attack while facing opposite ways, the hero keeps the attacker's role.
    attacker = nullptr;
    victim = nullptr;
    auto* other = object->asCharacter();
    const bool otherAttacks = other && other->isAttacking();
    if (hero->isAttacking()) {
        attacker = hero;
        victim = object;
    } else if (otherAttacks) {
        attacker = other;
        victim = hero;
    }
    // Both striking at once: the one facing the other's back wins.
    if (otherAttacks && hero->isFlipX() == other->isFlipX()) {
        attacker = other;
        victim = hero;
    }
}

bool Collision::reaches(Character& attacker, GameObject& victim) const {
    const ink::Rect a = attacker.getAttackBound();
    const ink::Rect v = victim.getCollisionBound();
    // The simple test skips both the near-half rule and the height bands below.
    if (attacker.isSimpleHitTest()) return v.intersectsRect(a);

    // A victim beyond the box's middle, on the attacker's side, must reach well into the box.
    const bool behindMiddle = attacker.isFlipX() ? v.getMinX() > a.getMidX() : v.getMaxX() < a.getMidX();
    // Facing right with a box from 100 to 200, a victim 40 wide must overlap by 8. One spanning 65
    // to 105 ends before the middle at 150 and overlaps by 5, so it is missed; at 70 to 110 the
    // overlap is 10 and the test goes on.
    if (behindMiddle && overlapWidth(v, a) < kNearHalfReach * v.size.width) return false;

    // A juggled victim is always within reach.
    if (victim.getStatus() == STATUS_HURT && victim.getCurrentSpeed().y != 0) return true;
    const Range victimBand{StringUtils::truncate(victim.getPositionY()), StringUtils::truncate(v.size.height)};
    return rangesIntersect(attackBand(attacker, a), victimBand);
}

bool Collision::processCollision(Character* hero, GameObject* object) {
    if (!hero || !object || !object->asHittable()) return false;
    // An early way out: the pair goes on if either one's attack box touches the other's body box,
    // since the attacker is not chosen yet.
    if (!hero->getAttackBound().intersectsRect(object->getBoundingBox()) &&
        !hero->getBoundingBox().intersectsRect(object->getAttackBound()))
        return false;

    Character* attacker = nullptr;
    GameObject* victim = nullptr;
    checkAttackerAndVictim(attacker, victim, hero, object);
    if (!attacker || !reaches(*attacker, *victim)) return false;

    const bool critical = attacker->isCriticalAttack();
    // A power of 10 leaves the damage unchanged. Damage 12, critical, at power 15 gives 12 * 2 *
    // 15 / 10 = 36.
    const double dealt = static_cast<double>(attacker->getDamage()) * (critical ? 2 : 1) * attacker->getPower() / 10;
    // The last argument tells the victim which way to fly: true when the attacker faces right.
    // When the hit is refused, no effects, sound or rage follow.
    if (!victim->asHittable()->hit(static_cast<float>(dealt), attacker->getKnockBackPower(), !attacker->isFlipX()))
        return false;

    auto* struck = victim->asCharacter();
    // A hittable object that is not a character takes the damage but no lasting effects.
    if (struck) applyAdditionalEffects(*struck, attacker->getAdditionalEffects());
    SoundManager::sharedInstance().add(critical ? "sound/punch1.wav" : "sound/punch0.wav");
    // With a rage stat of 3, the hero gains 3 for a hit he lands and 30 for one he takes. The
    // second branch runs only when the attacker is not a Stickman.
    if (auto* heroAttacking = dynamic_cast<Stickman*>(attacker)) {
        heroAttacking->addRage(static_cast<float>(heroAttacking->getRage()));
        if (critical) heroAttacking->showCriticalHitEffect();
    } else if (auto* heroStruck = dynamic_cast<Stickman*>(struck)) {
        heroStruck->addRage(static_cast<float>(kRageWhenHit) * static_cast<float>(heroStruck->getRage()));
    }
    return true;
}

void Collision::applyAdditionalEffects(Character& victim, const AdditionalEffectList& effects) {
    ink::Node* batch = victim.getParent();
    // Effects go beside the victim's layer, at that layer's depth, not inside it. A layer without
    // a parent takes them itself.
    ink::Node* stage = batch && batch->getParent() ? batch->getParent() : batch;
    const ink::Size size = victim.getContentSize();
    // World space is the common ground between the victim's own coordinates and those of the
    // stage.
    const ink::Point centre = victim.convertToWorldSpace({size.width / 2, size.height / 2});
    for (const auto& effect : effects) {
        effect->setOwner(&victim);
        effect->setPosition(stage ? stage->convertToNodeSpace(centre) : centre);
        if (stage) stage->addChild(effect.get(), batch->getZOrder());
    }
}

// --- the item pass ---

void Collision::processItem(Character* hero, GameObject* object) {
    if (!hero || !object || object->getStatus() == STATUS_DEAD) return;
    if (!hero->getBoundingBox().intersectsRect(object->getCollisionBound())) return;
    auto* item = dynamic_cast<Gettable*>(object);
    // A pickup still rising cannot be taken; it must be at rest or falling, and the hero alive.
    if (item && object->getCurrentSpeed().y <= 0 && dynamic_cast<Stickman*>(hero) && hero->getHP() > 0)
        item->processItemWithCharacter(hero);
    // The reaching status lasts only briefly, so the lift happens in this pass or not at all.
    // Character::lift ignores further objects once one is held.
    if (object->isLiftable() && hero->getStatus() == STATUS_REACHING)
        if (auto* liftable = object->asLiftable()) hero->lift(liftable);
}

// --- the physics pass ---

void Collision::applyPhysics(float dt, GameObject* object, const std::vector<ink::RefPtr<GameObject>>& objects) {
    if (!object || !object->isPhysicsEnabled()) return;
    const ink::Point v = object->getCurrentSpeed();
    const ink::Point p = object->getObjPosition();
    const float newX = p.x + v.x * dt;
    // A resting body gets a small downward speed too, which makes the ground search below run
    // every step. Landing sets it back to zero; without ground the body keeps falling.
    float vy = v.y - dt * (v.y < 0 ? GameObject::kFallingGravity : GameObject::kRisingGravity);
    // Something at rest that finds no ground starts to fall in this very frame. Waiting a frame
    // lets a character on a crate's edge land again in the wider pose its fall switches it to,
    // and stand, and slip, for ever.
    float newY = p.y + (v.y == 0 ? vy : v.y) * dt;
    // Friction works only on a body that enters the step without vertical speed, so a flying one
    // keeps its horizontal speed. The cut-off ends the slide instead of letting it shrink without
    // end.
    float vx = v.y == 0 ? v.x * kGroundFriction : v.x;
    if (std::fabs(vx) < kLeastSpeed) vx = 0;

    const ink::Rect body = object->getBoundingBox();
    // The inset narrows the feet at both sides, so a body touching a ground by a sliver of its
    // edge does not land on it.
    const float left = body.getMinX() + kLandingInset;
    const float right = body.getMaxX() - kLandingInset;
    auto* thrown = object->asLiftable();
    const bool flying = thrown && thrown->getStatus() == STATUS_THROWN && v.x != 0;

    bool landed = false;
    const auto landsOn = [&](GameObject& other) {
        const ink::Rect ground = other.getBoundingBox();
        const float top = ground.getMaxY();
        // Takes the ground's own height span, so the intersection below tests horizontal overlap
        // only.
        const ink::Rect feet(left, ground.getMinY(), right - left, ground.size.height);
        // The ground's top must lie between the old and new heights: from 105 to 97 a top at 100
        // catches the body, however fast it falls. Standing exactly on the top counts as well.
        if (p.y < top || top < newY || !feet.intersectsRect(ground)) return false;
        newY = top;
        vy = 0;
        landed = true;
        return true;
    };
    if (flying) {
        // By index: a hit can change what the characters hold, never this list. What it meets
        // before the ground it lands on, in the list's order, it strikes.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            GameObject* other = objects[i].get();
            if (!other || other == object) continue;
            if (other->isLandable() && vy < 0 && landsOn(*other)) break;
            Character* character = other->asCharacter();
            // The thrower is passed over, or the object would strike him as it leaves his hands.
            if (character && character != thrown->getThrower() &&
                object->getBoundingBox().intersectsRect(character->getCollisionBound()))
                meetThrown(*thrown, *character, v, vx, vy);
        }
    } else if (vy < 0) {
        for (GameObject* other : groundsAmong(objects))
            if (other != object && landsOn(*other)) break;
    }
    // Must come before the wall test, which reads the box at its new place.
    object->setObjPosition({newX, newY});
    object->setGrounded(landed);

    auto* character = object->asCharacter();
    if ((character && character->getStatus() == STATUS_HURT) || thrown) {
        const ink::Rect box = object->getBoundingBox();
        // Only a body moving outward reacts, so one already heading back in is left alone while
        // its box still touches the edge.
        const bool atLeft = box.getMinX() <= area.getMinX() && vx < 0;
        const bool atRight = box.getMaxX() >= area.getMaxX() && vx > 0;
        if (atLeft || atRight) {
            vx *= vy > 0 ? kRisingBounce : kBounce;
            // Judged by the speed at the start of the step, before friction and the bounce changed
            // it.
            if (character && std::fabs(v.x) > kBounceHitSpeed) {
                character->showHitEffect(true);
                SoundManager::sharedInstance().add("sound/bump.wav");
            }
        }
    }
    object->setCurrentSpeed({vx, std::max(vy, kFallSpeedLimit)});
}

const std::vector<GameObject*>& Collision::groundsAmong(const std::vector<ink::RefPtr<GameObject>>& objects) {
    // Reused only while stepping, for the same list at the same size and with no change in what is
    // landable; otherwise rebuilt. The pointers are borrowed, so the list must keep its objects
    // alive.
    if (!stepping_ || !groundsKnown_ || groundsList_ != &objects || groundsListSize_ != objects.size() ||
        groundsLandingChanges_ != GameObject::landingChanges()) {
        grounds_.clear();
        for (const ink::RefPtr<GameObject>& object : objects)
            if (object && object->isLandable()) grounds_.push_back(object.get());
        groundsKnown_ = true;
        groundsList_ = &objects;
        groundsListSize_ = objects.size();
        groundsLandingChanges_ = GameObject::landingChanges();
    }
    return grounds_;
}

void Collision::meetThrown(LiftableObject& thrown, Character& character, const ink::Point& speed, float& vx,
                           float& vy) const {
    // A jump attack whose windows are over no longer protects the character. One whose windows
    // have not opened yet is neither struck nor able to bat the object back.
    const bool windowsDone = !character.isAttacking() && character.hasAttacked();
    if (character.getStatus() != STATUS_JUMP_ATTACKING || windowsDone) {
        if (thrown.getHitCount() >= thrown.getMaxHits()) return;
        // Counted before the hit is tried, so a refused hit also uses up one of the object's hits.
        thrown.setHitCount(thrown.getHitCount() + 1);
        // The push is always positive; the direction goes to hit separately, as the sign of the
        // speed.
        const ink::Point knockBack(std::fabs(speed.x / kThrownKnockBackDivisor), kThrownKnockBackRise);
        const bool landed = character.hit(static_cast<float>(thrown.getDamage()), knockBack, speed.x > 0);
        // The plain punch is only for objects without a sound of their own.
        if (landed && !thrown.isObjectHit(&character) && thrown.getSound().empty())
            SoundManager::sharedInstance().add("sound/punch0.wav");
    } else if (character.isAttacking()) {
        // A jump attack meeting the object sends it back up; its first thrower can now be hit.
        vy += kBattedBackRise;
        vx = -vx;
        // As the new thrower, the batter is skipped by the flight loop from now on.
        thrown.setThrower(&character);
    }
}
