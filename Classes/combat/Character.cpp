#include "combat/Character.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "combat/ActionsRepository.h"
#include "combat/GameObjectMoveBy.h"
#include "combat/StringUtils.h"
#include "combat/XmlReading.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/GeometryStrings.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

constexpr float kRisingGravity = 3000;
constexpr float kComboWindow = 0.2f;
constexpr float kDeathBlinkSeconds = 1.5f;
constexpr unsigned kDeathBlinks = 10;
constexpr float kShortestFrameDelay = 0.001f;

// The first two comma-separated numbers of `text`; missing ones read as 0.
ink::Point pointFromPair(const char* text) {
    const auto pieces = StringUtils::split(text ? text : "", ',');
    return {pieces.size() > 0 ? StringUtils::toFloat(pieces[0].c_str()) : 0.0f,
            pieces.size() > 1 ? StringUtils::toFloat(pieces[1].c_str()) : 0.0f};
}

const char* childValue(const tinyxml2::XMLElement& movement, const char* name, const char* attribute = "value") {
    const tinyxml2::XMLElement* child = movement.FirstChildElement(name);
    return child ? child->Attribute(attribute) : nullptr;
}

short attackPointFromText(const char* text) {
    const std::string point = text ? text : "";
    if (point == "T") return ATTACK_POINT_TOP;
    if (point == "M") return ATTACK_POINT_MIDDLE;
    if (point == "B") return ATTACK_POINT_BOTTOM;
    return ATTACK_POINT_OTHER;
}

AttackDefinition* readAttack(const tinyxml2::XMLElement& frame) {
    AttackDefinition* attack = AttackDefinition::create();
    attack->startFrame = StringUtils::toInt(frame.Attribute("start"));
    const long long count = static_cast<long long>(StringUtils::toInt(frame.Attribute("end"))) - attack->startFrame + 1;
    attack->frameCount = static_cast<int>(std::clamp<long long>(count, 0, INT_MAX));
    attack->point = attackPointFromText(frame.Attribute("point"));
    attack->damage = static_cast<float>(StringUtils::toInt(frame.Attribute("damage")));
    attack->knockBack = pointFromPair(frame.Attribute("knockBack"));
    if (const char* sound = frame.Attribute("sound")) attack->sound = sound;
    attack->jump = StringUtils::toFloat(frame.Attribute("jump"));
    return attack;
}

}  // namespace

bool Character::init() {
    if (!GameObject::init()) return false;
    currentSpeed_ = {};
    physicsEnabled_ = true;
    actions_.clear();
    appliedEffects_.clear();
    return true;
}

// --- the frame ---

void Character::step(float dt) {
    elapsedTime_ += dt;
    isAttacking_ = false;
    if ((status_ == STATUS_STANDING || status_ == STATUS_WALKING) && currentSpeed_.y != 0) jump();
    processInput(dt);
    walk(dt);
    if ((status_ == STATUS_JUMPING || status_ == STATUS_JUMP_ATTACKING) && currentSpeed_.y == 0)
        backToDefaultState();
    if (!pendingDown_ || currentSpeed_.y != 0) return;

    currentAction_ = getActionDefinition("down");
    std::vector<ink::FiniteTimeAction*> lying;
    if (currentAction_) lying.push_back(currentAction_->runnableAction);
    if (hp_ <= 0) {
        lying.push_back(ink::Blink::create(kDeathBlinkSeconds, kDeathBlinks));
        lying.push_back(ink::CallFuncN::create([this](ink::Node* node) { removeFromParentCallback(node); }));
    } else {
        lying.push_back(ink::DelayTime::create(downTime_));
        lying.push_back(ink::CallFunc::create([this] { backToDefaultState(); }));
    }
    pendingDown_ = false;
    isLying_ = true;
    continousHitCount_ = 0;
    stopAllActions();
    runAction(ink::Sequence::create(lying));
}

void Character::processInput(float) {}

void Character::walk(float dt) {
    if (status_ != STATUS_WALKING) return;
    const float dx = walkSpeed_ * dt;
    setObjPosition(objPosition_ + ink::Point(isFacingLeft() ? -dx : dx, 0));
}

void Character::removeFromParentCallback(ink::Node* node) {
    if (auto* character = dynamic_cast<Character*>(node)) {
        character->setStatus(STATUS_DEAD);
        character->doAfterDeadAction();
    }
    GameObject::removeFromParentCallback(node);
}

void Character::doAfterDeadAction() {}

void Character::throwAttack() {}

// --- the state machine ---

void Character::backToDefaultState() {
    continousHitCount_ = 0;
    if ((status_ == STATUS_ATTACKING || status_ == STATUS_JUMP_ATTACKING) && displayedFrameIndex() >= 0)
        currentAction_->animation->setDisplayedFrameIndex(-1);
    if (status_ == STATUS_STANDING) return;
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
    comboReferenceTime_ = elapsedTime_;
    walkSpeed_ = defaultWalkSpeed_;
    pendingDown_ = false;
    isLying_ = false;
    currentAttack_ = nullptr;

    currentAction_ = getActionDefinition(isHolding() ? "holding" : "standing");
    stopAllActions();
    if (!currentAction_ || !currentAction_->animation) return;
    const int remembered = displayedFrameIndex();
    const auto& frames = currentAction_->animation->getFrames();
    if (remembered >= 0 && static_cast<std::size_t>(remembered) < frames.size() && frames[static_cast<std::size_t>(remembered)])
        setDisplayFrame(frames[static_cast<std::size_t>(remembered)]);
    else if (defaultSpriteFrame_)
        setDisplayFrame(defaultSpriteFrame_);
    runAction(currentAction_->runnableAction);
}

bool Character::move(short direction, bool newPress) {
    if (status_ != STATUS_STANDING && status_ != STATUS_WALKING) return false;
    const bool turned = changeDirection(direction);
    if (newPress) {
        const float diff = calculateComboTimeDiff();
        ComboDefinition* node = nullptr;
        if (comboManager_)
            node = !turned && diff < kComboWindow ? comboManager_->findCombo(direction)
                                                  : comboManager_->findComboFromRoot(direction);
        walkSpeed_ = node && node->isDash() ? 2 * defaultWalkSpeed_ : defaultWalkSpeed_;
        lastMoveTime_ = elapsedTime_;
        status_ = STATUS_WALKING;
        runMovement(walkingMovementName());
    } else if (status_ != STATUS_WALKING) {
        status_ = STATUS_WALKING;
        runMovement(walkingMovementName());
    }
    if (walkSpeed_ != defaultWalkSpeed_) comboReferenceTime_ = elapsedTime_;
    return true;
}

const char* Character::walkingMovementName() const {
    if (isHolding()) return "hold_walking";
    return walkSpeed_ == defaultWalkSpeed_ ? "walking" : "running";
}

bool Character::changeDirection(short direction) {
    const bool wasLeft = isFacingLeft();
    ink::Point position = objPosition_;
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
    setObjPosition(position);
    return true;
}

void Character::jump() {
    if ((status_ != STATUS_STANDING && status_ != STATUS_WALKING) || isHolding()) return;
    stopAllActions();
    const float height = getBoundingBox().size.height;
    float dx = 0;
    if (status_ == STATUS_WALKING) dx = isFacingLeft() ? -walkSpeed_ : walkSpeed_;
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

float Character::calculateJumpPower(float height) {
    const float t = std::sqrt(2 * height / kRisingGravity);
    return t > 0 ? 2 * height / t : 0;
}

void Character::runMovement(const std::string& name) {
    currentAction_ = getActionDefinition(name);
    stopAllActions();
    if (currentAction_) runAction(currentAction_->runnableAction);
}

ActionDefinition* Character::getActionDefinition(const std::string& name) const {
    const auto found = actions_.find(name);
    return found == actions_.end() ? nullptr : found->second.get();
}

// --- combos ---

void Character::loadCombination(const std::string& path) {
    if (!comboManager_) comboManager_ = ComboManager::create();
    comboManager_->loadComboDefinition(path);
}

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
    if (!movement) return nullptr;
    currentAction_ = movement;
    return node;
}

// --- geometry ---

int Character::displayedFrameIndex() const {
    return currentAction_ && currentAction_->animation ? currentAction_->animation->getDisplayedFrameIndex() : -1;
}

float Character::bodyWidth() const { return defaultSpriteFrame_ ? defaultSpriteFrame_->getRect().size.width : 0; }

float Character::bodyHeight() const { return defaultSpriteFrame_ ? defaultSpriteFrame_->getRect().size.height : 0; }

void Character::setObjPosition(const ink::Point& position) {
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
    if (index < 0 || static_cast<std::size_t>(index) >= currentAction_->boxes.size()) return getBoundingBox();
    return convertBoundingBox(currentAction_->boxes[static_cast<std::size_t>(index)]);
}

ink::Rect Character::getAttackBound() {
    const int index = displayedFrameIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= currentAction_->attackBounds.size()) return getBoundingBox();
    return convertBoundingBox(currentAction_->attackBounds[static_cast<std::size_t>(index)]);
}

ink::Rect Character::convertBoundingBox(const ink::Rect& r) const {
    const ink::Rect box = getBoundingBox();
    const float x = isFacingLeft() ? box.getMaxX() - r.getMaxX() : box.origin.x + r.origin.x;
    return {x, box.origin.y + r.origin.y, r.size.width, r.size.height};
}

// --- movements ---

void Character::makeActionWithXMLFile(const std::string& path) {
    ActionsRepository* repository = ActionsRepository::sharedInstance();
    if (const MovementDictionary* cached = repository->objectForKey(path)) {
        actions_ = copyMovements(*cached);
        return;
    }
    const auto text = ink::FileUtils::shared().getStringFromFile(path);
    tinyxml2::XMLDocument document;
    if (!parseXml(document, text.value_or(std::string()), path)) return;
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (!root) {
        ink::log("%s: no root element; no movements read", path.c_str());
        return;
    }
    parseMovement(root->FirstChildElement("movement"), path);
    repository->setObject(copyMovements(actions_), path);
}

void Character::parseMovement(const tinyxml2::XMLElement* element, const std::string& source) {
    ink::SpriteFrameCache& frameCache = ink::SpriteFrameCache::shared();
    for (; element; element = element->NextSiblingElement("movement")) {
        const char* name = childValue(*element, "action", "name");
        if (!name) {
            ink::log("%s: line %d: a movement without \"action\" \"name\"; skipped", source.c_str(),
                     element->GetLineNum());
            continue;
        }
        ActionDefinition* movement = ActionDefinition::create();
        movement->name = name;
        // A positive delay below a millisecond would make a looping movement spin in one frame.
        const float delay = StringUtils::toFloat(childValue(*element, "frameDelay"));
        movement->frameDelay = delay > 0 ? std::max(delay, kShortestFrameDelay) : 0.0f;
        const bool repeat = StringUtils::isYes(childValue(*element, "repeat"));
        const bool restore = StringUtils::isYes(childValue(*element, "restoreOriginalFrame"));

        std::vector<ink::SpriteFrame*> frames;
        const tinyxml2::XMLElement* frameList = element->FirstChildElement("animationFrames");
        for (auto* frame = frameList ? frameList->FirstChildElement("frame") : nullptr; frame;
             frame = frame->NextSiblingElement("frame")) {
            const char* value = frame->Attribute("value");
            const std::string frameName = std::string(value ? value : "") + ".png";
            // A missing picture keeps its place, so the windows' frame indices still match.
            ink::SpriteFrame* picture = frameCache.hasSpriteFrame(frameName) ? frameCache.spriteFrameByName(frameName) : nullptr;
            if (!picture)
                ink::log("%s: movement \"%s\": no sprite frame \"%s\"", source.c_str(), name, frameName.c_str());
            const ink::Size size = picture ? picture->getRect().size : ink::Size();
            const ink::Rect whole(0, 0, size.width, size.height);
            const char* box = frame->Attribute("box");
            const char* padding = frame->Attribute("padding");
            const char* attackBound = frame->Attribute("attackBound");
            frames.push_back(picture);
            movement->boxes.push_back(box ? ink::rectFromString(box) : whole);
            movement->offsets.push_back(padding ? -ink::vec2FromString(padding) : ink::Point());
            movement->attackBounds.push_back(attackBound ? ink::rectFromString(attackBound) : whole);
        }
        ink::Animation* animation = ink::Animation::create(frames, movement->frameDelay);
        animation->setRestoreOriginalFrame(restore);
        movement->setAnimation(animation, repeat);

        movement->easeInRate = 0.3f;
        if (const tinyxml2::XMLElement* bodyMove = element->FirstChildElement("move")) {
            movement->move = pointFromPair(bodyMove->Attribute("value"));
            movement->startFrame = StringUtils::truncate(StringUtils::toFloat(bodyMove->Attribute("startFrame")));
            if (const char* rate = bodyMove->Attribute("easeInRate")) movement->easeInRate = StringUtils::toFloat(rate);
        }
        if (const tinyxml2::XMLElement* hitting = element->FirstChildElement("hittingFrames")) {
            for (auto* frame = hitting->FirstChildElement("frame"); frame; frame = frame->NextSiblingElement("frame"))
                movement->attacks.emplace_back(readAttack(*frame));
        }
        actions_[movement->name] = movement;
    }
}

ink::FiniteTimeAction* Character::addMovementForCurrentAction() {
    if (!currentAction_ || !currentAction_->animation) return nullptr;
    ActionDefinition& movement = *currentAction_;
    if (currentSpeed_.y != 0) return movement.runnableAction;

    if (movement.move == ink::Point()) return movement.runnableAction;

    const int frameCount = static_cast<int>(movement.animation->getFrames().size());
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
    if (key == "hp") hp_ = value;
    else if (key == "power") power_ = value;
    else if (key == "defense") defense_ = value;
    else if (key == "rage") rage_ = value;
    else if (key == "special") special_ = value;
    else if (key == "critical") critical_ = value;
}
