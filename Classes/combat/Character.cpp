// A fighter's state machine. With its header it passes 700 lines, and stays whole on purpose:
// every part below (the frame, the states, combos, geometry, attacks, hits, lifting, power-ups)
// moves the same state of one fighter, and a part split off would call the rest and be called
// back. What stands alone has left: the reading of a movement file (MovementFile.cpp).

#include "combat/Character.h"

#include <algorithm>
#include <cmath>

#include "base/SoundManager.h"
#include "combat/ActionsRepository.h"
#include "combat/GameObjectMoveBy.h"
#include "combat/MovementFile.h"
#include "base/StringUtils.h"
#include "base/XmlReading.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"

namespace {

// In seconds: a command sooner than this continues the combo, a later one starts again from the
// root.
constexpr float kComboWindow = 0.2f;
constexpr float kDeathBlinkSeconds = 1.5f;
constexpr unsigned kDeathBlinks = 10;

// Hits and blocks.
constexpr float kLaunchingKnockBackScale = 20;
// Least sideways speed of a victim struck in the air, before it is doubled.
constexpr float kLeastAirKnockBack = 50;
// Upward speed after an air hit whose attack brings no lift of its own.
constexpr float kAirHitRise = 250;
// Used on both axes when a body is felled by a blow that does not launch.
constexpr float kKnockDownSpeed = 400;
constexpr float kStaggerSeconds = 0.05f;
constexpr float kStaggerEaseRate = 0.8f;
constexpr float kStaggerPause = 0.1f;
constexpr float kBlockSeconds = 0.1f;
constexpr float kBlockEaseRate = 0.3f;
constexpr float kHitEffectSeconds = 0.2f;

// Lifting and throwing.
constexpr float kReachSeconds = 0.01f;
constexpr float kAfterThrowPause = 0.1f;

// A chance in percent: true `percent` times in a hundred.
bool chanceBelow(long long percent) { return ink::randomU32() % 100 < percent; }

}  // namespace

bool Character::init() {
    if (!GameObject::init()) return false;
    currentSpeed_ = {};
    physicsEnabled_ = true;
    // getActionDefinition finds nothing until actions_ is filled, so callers have to cope with
    // null movements.
    actions_.clear();
    appliedEffects_.clear();
    return true;
}

// --- the frame ---

void Character::step(float dt) {
    elapsedTime_ += dt;
    // Cleared here and set again by handleAttackRange, so it marks the step in which an attack
    // window opens. handleAttackSound relies on running after that call.
    isAttacking_ = false;
    // Vertical speed while standing or walking means the fighter has left the ground, so jump()
    // takes over with the speed it finds.
    if ((status_ == STATUS_STANDING || status_ == STATUS_WALKING) && currentSpeed_.y != 0) jump();
    processInput(dt);
    processPowerUps();
    handleAttackRange();
    handleAttackSound();
    walk(dt);
    // Zero vertical speed counts as landed. jump() sets the speed before the status, so a jump
    // just begun is not taken for a landing.
    if ((status_ == STATUS_JUMPING || status_ == STATUS_JUMP_ATTACKING) && currentSpeed_.y == 0)
        backToDefaultState();
    // A felled body goes down only once its vertical speed is 0. Clearing pendingDown_ below makes
    // the landing run once.
    if (!pendingDown_ || currentSpeed_.y != 0) return;

    ink::FiniteTimeAction* down = useMovement("down");
    pendingDown_ = false;
    isLying_ = true;
    continousHitCount_ = 0;
    // A dead fighter blinks and is taken off the stage. A living one lies for downTime_ seconds,
    // then calls backToDefaultState, which sees isLying_ and lets it sit up.
    if (hp_ <= 0)
        runSequence({down, ink::Blink::create(kDeathBlinkSeconds, kDeathBlinks),
                     ink::CallFuncN::create([this](ink::Node* node) { removeFromParentCallback(node); })});
    else
        runSequence({down, ink::DelayTime::create(downTime_), ink::CallFunc::create([this] { backToDefaultState(); })});
}

void Character::processInput(float) {}

void Character::walk(float dt) {
    // In the air the walk is already part of currentSpeed_, so moving here as well would count it
    // twice.
    if (status_ != STATUS_WALKING) return;
    const float dx = walkSpeed_ * dt;
    setObjPosition(objPosition_ + ink::Point(isFacingLeft() ? -dx : dx, 0));
}

Character::~Character() {
    // The carried object may outlive its carrier and must not keep it as thrower; the comparison
    // leaves any other thrower in place.
    if (liftingObject_ && liftingObject_->getThrower() == this) liftingObject_->setThrower(nullptr);
}

void Character::removeFromParentCallback(ink::Node* node) {
    if (auto* character = dynamic_cast<Character*>(node)) {
        // Nothing stays on the head of a character that leaves the stage (burned to death).
        character->dropLiftingObject();
        // Set before the hook and before the base class handles the node, so an override of
        // doAfterDeadAction finds the character marked dead.
        character->setStatus(STATUS_DEAD);
        character->doAfterDeadAction();
    }
    GameObject::removeFromParentCallback(node);
}

void Character::doAfterDeadAction() {}

void Character::throwAttack() {}

// --- the state machine ---

void Character::backToDefaultState() {
    // The common way back to standing, reached from finished sequences and from landings. It stops
    // early for a fighter that already stands and turns aside for one that lies, so the reset
    // below is for a body that is up.
    continousHitCount_ = 0;
    if ((status_ == STATUS_ATTACKING || status_ == STATUS_JUMP_ATTACKING) && displayedFrameIndex() >= 0)
        currentAction_->animation->setDisplayedFrameIndex(-1);
    if (status_ == STATUS_STANDING) return;
    // situp clears isLying_ at its start, so the call at the end of its sequence passes this test
    // instead of sitting up again.
    if (isLying_) {
        situp();
        return;
    }
    deadlyAttackPending_ = false;
    isCriticalAttack_ = false;
    status_ = STATUS_STANDING;
    hasAttacked_ = false;
    knockBackPower_ = {};
    damage_ = 0;
    rawDamage_ = 0;
    attacksDone_ = 0;
    // The combo clock restarts when a movement ends, so a long attack does not use up the time for
    // the next command.
    comboReferenceTime_ = elapsedTime_;
    walkSpeed_ = defaultWalkSpeed_;
    pendingDown_ = false;
    isLying_ = false;
    currentAttack_ = nullptr;

    currentAction_ = getActionDefinition(isHolding() ? "holding" : "standing");
    stopAllActions();
    if (!currentAction_ || !currentAction_->animation) return;
    // An animation keeps the index it last recorded. That frame is shown at once if it is in
    // range, else the default frame, so no pose of the previous movement lingers until the
    // action's first update.
    const int remembered = displayedFrameIndex();
    const auto& frames = currentAction_->animation->getFrames();
    if (remembered >= 0 && static_cast<std::size_t>(remembered) < frames.size() && frames[static_cast<std::size_t>(remembered)])
        setDisplayFrame(frames[static_cast<std::size_t>(remembered)]);
    else if (defaultSpriteFrame_)
        setDisplayFrame(defaultSpriteFrame_);
    runAction(currentAction_->runnableAction);
}

bool Character::move(short direction, bool newPress) {
    // A fresh press restarts the walk and asks the combo tree; a direction merely held starts a
    // walk only from standing.
    if (status_ != STATUS_STANDING && status_ != STATUS_WALKING) return false;
    const bool turned = changeDirection(direction);
    if (newPress) {
        // Measured before the combo search and before lastMoveTime_ is renewed, because the result
        // depends on both.
        const float diff = calculateComboTimeDiff();
        ComboDefinition* node = nullptr;
        // Turning round breaks the chain: the press is then looked up from the root, even inside
        // the window.
        if (comboManager_)
            node = !turned && diff < kComboWindow ? comboManager_->findCombo(direction)
                                                  : comboManager_->findComboFromRoot(direction);
        // Must come before runMovement: walkingMovementName compares this speed with the default
        // to choose between walking and running.
        walkSpeed_ = node && node->isDash() ? 2 * defaultWalkSpeed_ : defaultWalkSpeed_;
        lastMoveTime_ = elapsedTime_;
        status_ = STATUS_WALKING;
        runMovement(walkingMovementName());
    } else if (status_ != STATUS_WALKING) {
        status_ = STATUS_WALKING;
        runMovement(walkingMovementName());
    }
    // While running, each call renews the combo clock, so a command given shortly after still
    // continues from the dash.
    if (walkSpeed_ != defaultWalkSpeed_) comboReferenceTime_ = elapsedTime_;
    return true;
}

const char* Character::walkingMovementName() const {
    // Carrying goes before speed: a fighter that runs with an object still plays hold_walking.
    if (isHolding()) return "hold_walking";
    return walkSpeed_ == defaultWalkSpeed_ ? "walking" : "running";
}

// The anchor changes edge with the flip, so the position moves by one body width to keep the body
// in place. Facing right at x = 100 with width 40 it covers 100 to 140; turned left, the anchor is
// the right edge and x becomes 140. Returns whether it turned.
bool Character::changeDirection(short direction) {
    const bool wasLeft = isFacingLeft();
    ink::Point position = objPosition_;
    // Any value other than DIRECTION_RIGHT is taken as left.
    if (direction == DIRECTION_RIGHT) {
        if (!wasLeft) return false;
        position.x -= bodyWidth();
        setFlipX(false);
        setAnchorPoint({0, getAnchorPoint().y});
    } else {
        if (wasLeft) return false;
        position.x += bodyWidth();
        setFlipX(true);
        setAnchorPoint({1, getAnchorPoint().y});
    }
    // Comes after the flip because setObjPosition mirrors the frame offset by the new facing.
    setObjPosition(position);
    return true;
}

void Character::jump() {
    // Serves both a jump from the ground and the call from step, where a vertical speed already
    // exists. A fighter holding an object does neither.
    if ((status_ != STATUS_STANDING && status_ != STATUS_WALKING) || isHolding()) return;
    stopAllActions();
    const float height = getBoundingBox().size.height;
    float dx = 0;
    if (status_ == STATUS_WALKING) dx = isFacingLeft() ? -walkSpeed_ : walkSpeed_;
    // Only a fighter without vertical speed gets a take-off, worth 0.7 of its shown height; a
    // speed already there is kept.
    if (currentSpeed_.y == 0) currentSpeed_ = {dx, calculateJumpPower(0.7f * height)};
    currentAction_ = getActionDefinition("jump");
    if (currentSpeed_.y < 0) {
        // Walked off a ledge: fall in the jump's last pose, carrying the walk.
        currentSpeed_.x += dx;
        if (currentAction_ && currentAction_->animation && !currentAction_->animation->getFrames().empty())
            setDisplayFrame(currentAction_->animation->getFrames().back());
    } else if (currentAction_) {
        runAction(currentAction_->runnableAction);
    }
    status_ = STATUS_JUMPING;
}

void Character::situp() {
    currentAction_ = getActionDefinition("situp");
    ink::Sequence* gettingUp =
        ink::Sequence::create(addMovementForCurrentAction(), ink::CallFunc::create([this] { backToDefaultState(); }));
    isLying_ = false;
    status_ = STATUS_GETTING_UP;
    stopAllActions();
    runAction(gettingUp);
}

// Falling from height takes t = sqrt(2 * height / gravity), and 2 * height / t is the take-off
// speed that just reaches it. Were the gravity 100, a height of 50 would give t = 1 and a speed of
// 100. Height 0 gives t = 0, and a negative one NaN; both fail the test and return 0 instead of
// dividing.
float Character::calculateJumpPower(float height) {
    const float t = std::sqrt(2 * height / kRisingGravity);
    return t > 0 ? 2 * height / t : 0;
}

// An unknown name still stops what was running and leaves currentAction_ null.
void Character::runMovement(const std::string& name) { runSequence({useMovement(name)}); }

// Makes the movement current without running it. For an unknown name both the result and
// currentAction_ are null, which runSequence tolerates.
ink::FiniteTimeAction* Character::useMovement(const std::string& name) {
    currentAction_ = getActionDefinition(name);
    return currentAction_ ? currentAction_->runnableAction.get() : nullptr;
}

// Pushes the body by dx while the movement plays; if the movement does not exist, the push alone
// is returned, so the victim still gives way.
ink::FiniteTimeAction* Character::useMovementWithShift(const std::string& name, float seconds, float dx, float easeRate) {
    ink::FiniteTimeAction* shift = ink::EaseIn::create(GameObjectMoveBy::create(seconds, {dx, 0}), easeRate);
    ink::FiniteTimeAction* movement = useMovement(name);
    return movement ? ink::Spawn::create(movement, shift) : shift;
}

void Character::runSequence(std::vector<ink::FiniteTimeAction*> parts) {
    // Movements absent from the file arrive as null. Dropping them lets the other parts run, so a
    // closing call to backToDefaultState is not lost; with no parts left, the running actions are
    // just stopped.
    std::erase(parts, nullptr);
    stopAllActions();
    if (parts.size() == 1) runAction(parts.front());
    else if (!parts.empty()) runAction(ink::Sequence::create(parts));
}

ActionDefinition* Character::getActionDefinition(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second.get();
}

// --- combos ---

bool Character::loadCombination(const std::string& path) {
    // Made on first use and kept, so a second file is loaded into the same manager.
    if (!comboManager_) comboManager_ = ComboManager::create();
    return comboManager_->loadComboDefinition(path);
}

// After a plain arrow step the time runs from the press itself, since the walk may still be going
// on. Otherwise it runs from comboReferenceTime_, which backToDefaultState and a running move
// renew.
float Character::calculateComboTimeDiff() const {
    const ComboDefinition* node = comboManager_ ? comboManager_->getCurrent() : nullptr;
    if (node && !node->isDash() && node->getCommand() == COMMAND_ARROW) return elapsedTime_ - lastMoveTime_;
    return elapsedTime_ - comboReferenceTime_;
}

ComboDefinition* Character::findComboAndAction(short command, float time) {
    if (!comboManager_) return nullptr;
    ComboDefinition* node =
        time < kComboWindow ? comboManager_->findCombo(command) : comboManager_->findComboFromRoot(command);
    if (!node) return nullptr;
    node->setPreview(preview_);
    ActionDefinition* movement = getActionDefinition(node->getActionName());
    // currentAction_ changes only when the movement exists, so a failed search leaves the current
    // movement in place.
    if (!movement) return nullptr;
    currentAction_ = movement;
    return node;
}

// --- geometry ---

int Character::displayedFrameIndex() const {
    // -1 means that no frame is shown. Callers test the sign before the cast to size_t, which
    // would turn -1 into a huge index.
    return currentAction_ && currentAction_->animation ? currentAction_->animation->getDisplayedFrameIndex() : -1;
}

// Width and height come from the default frame rather than the shown one, so distances built on
// them do not change with the pose.
float Character::bodyWidth() const { return defaultSpriteFrame_ ? defaultSpriteFrame_->getRect().size.width : 0; }

float Character::bodyHeight() const { return defaultSpriteFrame_ ? defaultSpriteFrame_->getRect().size.height : 0; }

void Character::setObjPosition(const ink::Point& position) {
    // objPosition_ is the logical place, and the node is drawn at that place plus the shown
    // frame's offset. Keeping the two apart stops offsets from adding up frame after frame.
    objPosition_ = position;
    ink::Point offset;
    const int index = displayedFrameIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < currentAction_->offsets.size())
        offset = currentAction_->offsets[static_cast<std::size_t>(index)];
    if (isFacingLeft()) offset.x = -offset.x;
    setPosition(position + offset);
}

ink::Rect Character::getCollisionBound() {
    const int index = displayedFrameIndex();
    // A frame without a box of its own collides with its whole bounding box.
    if (index < 0 || static_cast<std::size_t>(index) >= currentAction_->boxes.size()) return getBoundingBox();
    return convertBoundingBox(currentAction_->boxes[static_cast<std::size_t>(index)]);
}

ink::Rect Character::getAttackBound() {
    const int index = displayedFrameIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= currentAction_->attackBounds.size()) return getBoundingBox();
    return convertBoundingBox(currentAction_->attackBounds[static_cast<std::size_t>(index)]);
}

// Frame boxes are measured from the sprite's origin as it faces right, so they are mirrored when
// it faces left. With a sprite from 100 to 160 and a box from 10 to 30, facing right gives 110 to
// 130, facing left 160 - 30 = 130 to 150.
ink::Rect Character::convertBoundingBox(const ink::Rect& r) const {
    const ink::Rect box = getBoundingBox();
    const float x = isFacingLeft() ? box.getMaxX() - r.getMaxX() : box.origin.x + r.origin.x;
    return {x, box.origin.y + r.origin.y, r.size.width, r.size.height};
}

// --- movements ---

bool Character::makeActionWithXMLFile(const std::string& path) {
    ActionsRepository* repository = ActionsRepository::sharedInstance();
    if (const MovementDictionary* cached = repository->objectForKey(path)) {
        // Copied deeply because the displayed frame is recorded in the animation; fighters sharing
        // one would disturb each other.
        actions_ = copyMovements(*cached);
        return true;
    }
    const auto text = ink::FileUtils::shared().getStringFromFile(path);
    tinyxml2::XMLDocument document;
    // A file that is absent or malformed leaves actions_ as it was.
    if (!text || !parseXml(document, *text, path)) return false;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) {
        ink::log("%s: no root element; no movements read", path.c_str());
        return false;
    }
    parseMovement(root->FirstChildElement("movement"), path);
    // The cache gets copies too, so playing this fighter's movements does not alter the stored
    // ones.
    repository->setObject(copyMovements(actions_), path);
    return true;
}

void Character::parseMovement(const tinyxml2::XMLElement* element, const std::string& source) {
    readMovements(element, source, actions_);
}

ink::FiniteTimeAction* Character::addMovementForCurrentAction() {
    // Joins the body's travel to the current movement, to run side by side. A level move waits for
    // startFrame and then shifts the body over the remaining frames; a leap only sets a speed.
    // Null when there is no animation to play.
    if (!currentAction_ || !currentAction_->animation) return nullptr;
    ActionDefinition& movement = *currentAction_;
    // In the air the existing speed carries the body, so the movement's own travel is left out.
    if (currentSpeed_.y != 0) return movement.runnableAction;

    if (movement.move == ink::Point()) return movement.runnableAction;

    const int frameCount = static_cast<int>(movement.animation->getFrames().size());
    // With 6 frames of 0.1 s and startFrame 2, the wait is 0.2 s and the shift takes the remaining
    // 0.4 s. The clamp keeps that remainder from going negative when startFrame lies beyond the
    // last frame.
    const float delay = static_cast<float>(std::clamp(movement.startFrame, 0, frameCount)) * movement.frameDelay;
    const float dx = isFacingLeft() ? -movement.move.x : movement.move.x;
    ink::FiniteTimeAction* bodyMove = ink::DelayTime::create(delay);
    if (movement.move.y != 0) {
        // A leap: the physics pass carries the body.
        currentSpeed_ = {dx, calculateJumpPower(movement.move.y * bodyHeight())};
    } else {
        auto* shift = GameObjectMoveBy::create(static_cast<float>(frameCount) * movement.frameDelay - delay, {dx, 0});
        bodyMove = ink::Sequence::create(bodyMove, ink::EaseIn::create(shift, movement.easeInRate));
    }
    return ink::Spawn::create(bodyMove, movement.runnableAction.get());
}

// --- stats ---

void Character::setValueForKey(int value, const std::string& key) {
    // A key outside this list is ignored.
    if (key == "hp") hp_ = value;
    else if (key == "power") power_ = value;
    else if (key == "defense") defense_ = value;
    else if (key == "rage") rage_ = value;
    else if (key == "special") special_ = value;
    else if (key == "critical") critical_ = value;
}

// --- attacks ---

bool Character::attack(short command) {
    // True when an attack or a throw has begun. A fighter with an object in its hands throws it
    // whatever the command, before the combo tree is asked.
    if (status_ == STATUS_ATTACKING || status_ == STATUS_JUMP_ATTACKING || status_ == STATUS_GETTING_UP) return false;
    if (isHolding()) {
        throws();
        return true;
    }
    // Success also sets currentAction_, from which the next call builds the movement.
    if (!findComboAndAction(command, calculateComboTimeDiff())) return false;
    ink::FiniteTimeAction* movement = addMovementForCurrentAction();
    if (!movement) return false;
    hasAttacked_ = false;
    attacksDone_ = 0;  // a movement cut short must not leave its count to the next one
    // Judged by status, not speed: a leaping attack has just received its upward speed above, yet
    // it began on the ground and ends in backToDefaultState.
    const bool airborne = status_ == STATUS_JUMPING;
    status_ = airborne ? STATUS_JUMP_ATTACKING : STATUS_ATTACKING;
    ink::FiniteTimeAction* after = airborne ? ink::CallFunc::create([this] { backToJumpState(); })
                                            : ink::CallFunc::create([this] { backToDefaultState(); });
    stopAllActions();  // first, so a movement restoring its frame as it stops cannot cover frame 0
    const auto& frames = currentAction_->animation->getFrames();
    if (!frames.empty()) setDisplayFrame(frames.front());
    // Recorded at once, so windows, boxes and offsets are read for frame 0 before the animation's
    // first update.
    currentAction_->animation->setDisplayedFrameIndex(0);
    runSequence({movement, after});
    return true;
}

void Character::handleAttackRange() {
    // Opens the windows that contain the shown frame, each at most once per attack. attacksDone_
    // is where the next scan begins, and hasAttacked_ ends scanning after the last window until a
    // new attack or the return to standing clears it.
    if (hasAttacked_ || !currentAction_) return;
    const int shown = displayedFrameIndex();
    const auto& windows = currentAction_->attacks;
    for (std::size_t i = static_cast<std::size_t>(attacksDone_); i < windows.size(); ++i) {
        const AttackDefinition& window = *windows[i];
        // A window with startFrame 3 and frameCount 2 covers frames 3 and 4; frame 5 gives 2 and
        // is outside. The wider type keeps an extreme startFrame from overflowing the subtraction.
        const long long intoWindow = static_cast<long long>(shown) - window.startFrame;
        if (intoWindow < 0 || intoWindow >= window.frameCount) continue;
        // Counting up to this window, so none triggers twice when an earlier one was skipped.
        attacksDone_ = static_cast<short>(i + 1);
        knockBackPower_ = window.knockBack;
        rawDamage_ = window.damage;
        // Only damage_ carries the combo multiplier; rawDamage_ keeps the window's own figure.
        damage_ = rawDamage_ * (comboManager_ ? comboManager_->getDamageMultiplier() : 1.0f);
        currentAttack_ = windows[i];
        isAttacking_ = true;
        // Rolled once as the window opens, and kept until another window opens or the fighter
        // stands again.
        isCriticalAttack_ = chanceBelow(critical_);
        if (window.jump != 0) currentSpeed_.y += calculateJumpPower(window.jump * bodyHeight());
        attackPoint_ = window.point;
        if (static_cast<std::size_t>(attacksDone_) == windows.size()) {
            hasAttacked_ = true;
            attacksDone_ = 0;
            return;
        }
    }
}

void Character::handleAttackSound() {
    // Limited to the step in which a window opens, so a window several frames long sounds once.
    // One that has neither a sound nor damage stays silent.
    if (!isAttacking_ || !currentAttack_) return;
    if (!currentAttack_->sound.empty()) SoundManager::sharedInstance().add(currentAttack_->sound);
    else if (damage_ > 0) SoundManager::sharedInstance().add("sound/whoosh.wav");
}

// --- hits ---

int Character::hpAfterHit(float damage) const {
    // Defense is the percentage taken off: hp 100, damage 30 and defense 20 leave 100 - 30 * 80 /
    // 100 = 76. Above 100 it counts as 100, so a blow cannot heal. Truncation turns a remainder of
    // 0.5 into 0, which is death.
    const int kept = std::max(0, 100 - defense_);
    return StringUtils::truncate(hp_ - static_cast<double>(damage) * kept / 100);
}

// Tries a block first, then turns the knock-back into a velocity, takes the hp and starts one
// reaction. True means that the blow did damage or struck a dead body on the ground; a blocked
// blow or a mere push gives false.
bool Character::hit(float damage, ink::Point knockBack, bool attackerFacesRight) {
    const bool airborne = currentSpeed_.y != 0;
    const bool facesRight = !isFacingLeft();
    // A push without damage only reaches a victim on the ground that faces the attacker.
    if (damage == 0 && (facesRight == attackerFacesRight || airborne)) return false;
    // A body already dead on the ground shows the effect only, so its blinking and removal are not
    // interrupted.
    if (hp_ <= 0 && !airborne) {
        showHitEffect(knockBack.y > 0);
        return true;
    }
    setVisible(true);
    // The load and the combo are lost even if the blow is then blocked.
    dropLiftingObject();
    if (comboManager_) comboManager_->reset();

    const float dir = attackerFacesRight ? 1.0f : -1.0f;
    if (hasBlockingAbility_ && block({knockBack.x * dir, knockBack.y})) return false;

    // From here on the knock-back is a velocity.
    if (isLying_) knockBack.y = 0;
    // Only a launching blow is scaled: a distance of 30 becomes a speed of 600. A lying victim has
    // y = 0 by now and keeps the plain distance.
    if (knockBack.y > 0) knockBack.x *= kLaunchingKnockBackScale;
    knockBack = {knockBack.x * dir, calculateJumpPower(bodyHeight() * knockBack.y)};

    const int hpBefore = hp_;
    status_ = STATUS_HURT;
    hp_ = hpAfterHit(damage);

    ink::FiniteTimeAction* reaction = nullptr;
    if (airborne) {
        // Applied before the doubling below, so an air hit drives its victim sideways at 100 or
        // more.
        if (std::fabs(knockBack.x) < kLeastAirKnockBack) knockBack.x = kLeastAirKnockBack * dir;
        if (damage != 0) currentSpeed_ = {2 * knockBack.x, knockBack.y != 0 ? knockBack.y : kAirHitRise};
        reaction = useMovement("airHit");
        pendingDown_ = true;
    } else if (knockBack.y > 0 || hp_ <= 0) {
        // A killing blow without lift still throws the body up, so that death passes through the
        // same landing in step.
        if (hp_ <= 0 && knockBack.y <= 0) knockBack = {kKnockDownSpeed * dir, kKnockDownSpeed};
        currentSpeed_ = knockBack;
        reaction = useMovement("knockdown");
        pendingDown_ = true;
        isLying_ = false;
    } else if (!isLying_) {
        // Without a launch, knockBack.x serves as a distance, covered in 0.05 s, not as a speed.
        reaction = ink::Sequence::create(useMovementWithShift("hit", kStaggerSeconds, knockBack.x, kStaggerEaseRate),
                                         ink::DelayTime::create(kStaggerPause),
                                         ink::CallFunc::create([this] { backToDefaultState(); }));
    }
    // For a victim killed in the air this replaces the airHit chosen above.
    if (hp_ <= 0) {
        pendingDown_ = true;
        isLying_ = false;
        reaction = useMovement("knockdown");
        // Only the blow that killed screams, not later hits on a falling body.
        if (hpBefore > 0) SoundManager::sharedInstance().add("sound/scream.wav");
    }
    // A living fighter struck while lying keeps its running sequence; stopping that would lose the
    // call that makes it get up.
    if (!isLying_) runSequence({reaction});

    if (damage <= 0) return false;
    // The knock-down speed given to a fighter killed on the ground also makes y positive, so such
    // a death shows the big effect.
    showHitEffect(knockBack.y > 0);
    return true;
}

bool Character::block(ink::Point knockBack) {
    // The knock-back already has the sign of the push: a fighter facing left and pushed left was
    // struck from behind.
    const bool fromBehind = isFacingLeft() ? knockBack.x < 0 : knockBack.x > 0;
    if (fromBehind || knockBack.y > 0 || currentSpeed_.y != 0 || isLying_) return false;
    // Hurt and blocking are on the list, so a fighter can block the later blows of a series.
    if (status_ != STATUS_STANDING && status_ != STATUS_WALKING && status_ != STATUS_HURT &&
        status_ != STATUS_BLOCKING && status_ != STATUS_GETTING_UP)
        return false;
    // "At most" the chance: even a chance of 0 blocks one time in a hundred.
    if (!chanceBelow(static_cast<long long>(chanceToBlock_) + 1)) return false;
    // The body slides twice the given distance but loses no hp, because hit returns as soon as the
    // block succeeds.
    runSequence({useMovementWithShift("block", kBlockSeconds, 2 * knockBack.x, kBlockEaseRate),
                 ink::CallFunc::create([this] { backToDefaultState(); })});
    status_ = STATUS_BLOCKING;
    SoundManager::sharedInstance().add("sound/bump.wav");
    return true;
}

ink::Node* Character::stageBatch(const char* key) const {
    return stage_ ? stage_->getBatchNodeWithKey(key) : nullptr;
}

ink::Point Character::inSpaceOf(const ink::Node& layer, const ink::Point& point) const {
    // Goes through world space because the layer and the character's parent can have different
    // origins. Without a parent the point is taken as a world point.
    return layer.convertToNodeSpace(getParent() ? getParent()->convertToWorldSpace(point) : point);
}

ink::CallFuncN* Character::removeWhenDone() {
    // The effect may outlive the character that made it: nothing here refers to the character.
    return ink::CallFuncN::create([](ink::Node* node) {
        node->stopAllActions();
        node->removeFromParent(true);
    });
}

void Character::showHitEffect(bool big) {
    ink::Node* layer = stageBatch("fgObject");
    if (!layer) return;
    const ink::Rect box = getBoundingBox();
    const ink::Point centre = inSpaceOf(*layer, {box.getMidX(), box.getMidY()});

    // If the sprite cannot be made, only the flash is left out; a big hit still shows blood.
    if (ink::Sprite* flash = ink::Sprite::createWithSpriteFrameName(big ? "shockwave01.png" : "flash02.png")) {
        flash->setPosition(centre);
        flash->setScale(0.5f);
        flash->setOpacity(0);
        layer->addChild(flash, StageServices::kEffectZOrder);
        flash->runAction(ink::Sequence::create(
            ink::Spawn::create(ink::ScaleTo::create(kHitEffectSeconds, 2), ink::FadeOut::create(kHitEffectSeconds),
                               ink::RotateBy::create(kHitEffectSeconds, 360)),
            removeWhenDone()));
    }
    // stage_ needs no test here: stageBatch returns null without a stage, and the method would
    // have ended above.
    if (big) stage_->showBlood(centre);
}

void Character::decreaseHP(int amount) {
    // Takes hp directly, past defense and blocking, and a survivor shows no reaction. This test
    // keeps a dead fighter from dying a second time.
    if (hp_ <= 0) return;
    hp_ -= amount;
    if (hp_ > 0) return;
    SoundManager::sharedInstance().add("sound/scream.wav");
    status_ = STATUS_HURT;
    pendingDown_ = true;
    // No throw is needed here: pendingDown_ lets step finish the death as soon as the vertical
    // speed is 0, which for a lying body is the next step.
    if (isLying_ || currentSpeed_.y != 0) return;
    // Thrown back, away from where it faces.
    currentSpeed_ = {isFacingLeft() ? kKnockDownSpeed : -kKnockDownSpeed, kKnockDownSpeed};
    runMovement("knockdown");
}

// --- lifting and throwing ---

void Character::lift() {
    // With empty hands this only opens a reaching state of 0.01 s before standing again; the
    // object itself comes in through the other overload.
    if (status_ != STATUS_STANDING && status_ != STATUS_WALKING) return;
    if (isHolding()) {
        throws();
        return;
    }
    status_ = STATUS_REACHING;
    runAction(ink::Sequence::create(ink::DelayTime::create(kReachSeconds),
                                    ink::CallFunc::create([this] { backToDefaultState(); })));
}

void Character::lift(LiftableObject* object) {
    if (isHolding() || !object) return;
    object->setPhysicsEnabled(false);
    object->setLandable(false);
    object->setThrower(this);
    liftingObject_ = object;
    object->setStatus(STATUS_LIFTED);
    // Anchor and parent are stored before the lines below change them.
    object->setOriginalAnchor(object->getAnchorPoint());
    object->setOriginalParent(object->getParent());
    object->setAnchorPoint({object->getAnchorPoint().x, 0});

    // Carried behind everything else in the foreground.
    if (ink::Node* foreground = stageBatch("fgObject")) {
        int lowest = 0;
        // The search starts from 0, so the object gets -1 or lower: children at -3 and 5 put it at
        // -4.
        for (const ink::Node* child : foreground->getChildren()) lowest = std::min(lowest, child->getZOrder());
        object->removeFromParent(false);
        foreground->addChild(object, lowest - 1);
    }
    // Called once the object is held, so the pose chosen for a reaching fighter is the holding
    // one.
    backToDefaultState();
}

void Character::throws() {
    status_ = STATUS_ATTACKING;
    // The object leaves the hand when the throwing movement has played. If a blow stops the
    // sequence earlier, hit has already dropped the object.
    runSequence({useMovement("throwing"), ink::CallFunc::create([this] { changeLiftingObjectStatus(); }),
                 ink::DelayTime::create(kAfterThrowPause), ink::CallFunc::create([this] { backToDefaultState(); })});
}

void Character::changeLiftingObjectStatus() {
    if (!liftingObject_) return;
    LiftableObject& object = *liftingObject_;
    object.setPhysicsEnabled(true);
    // The walk speed adds to the throw: 300 and 100 give 400, negated when facing left.
    const float speed = object.getThrowSpeed().x + walkSpeed_;
    object.setCurrentSpeed({isFacingLeft() ? -speed : speed, object.getThrowSpeed().y});
    object.setStatus(STATUS_THROWN);
    liftingObject_ = nullptr;
}

void Character::dropLiftingObject() {
    if (!liftingObject_) return;
    // This reference keeps the object alive after the member is cleared. Clearing it first also
    // means that a nested call finds nothing left to drop.
    const ink::RefPtr<LiftableObject> object = liftingObject_;
    liftingObject_ = nullptr;
    object->setPhysicsEnabled(true);
    object->restoreToDefault();
    object->setStatus(STATUS_THROWN);
}

// --- power-ups ---

void Character::addPowerUp(PowerUp* powerUp) {
    if (!powerUp) return;
    // Entries added here share one slot: the first power-up takes it and later ones are combined
    // into it.
    if (powerUps_.empty()) powerUps_.emplace_back(powerUp);
    else powerUps_.front()->combine(powerUp);
}

void Character::processPowerUps() {
    std::erase_if(powerUps_, [this](const ink::RefPtr<PowerUp>& powerUp) {
        // Activated in the first step after it was added, on this fighter's own clock and before
        // the validity test, which is then asked of an active power-up. An expired one is
        // deactivated before it leaves the list.
        if (!powerUp->isActive()) powerUp->activate(elapsedTime_);
        if (powerUp->isValid(elapsedTime_)) return false;
        powerUp->deactivate();
        return true;
    });
}

AdditionalEffectList Character::getAdditionalEffects() const {
    // A power-up added since the last step is not active yet and contributes nothing.
    AdditionalEffectList effects;
    for (const auto& powerUp : powerUps_)
        if (powerUp->isActive() && powerUp->getHasAdditionalEffect())
            if (AdditionalEffect* effect = powerUp->getAdditionalEffect()) effects.emplace_back(effect);
    return effects;
}

