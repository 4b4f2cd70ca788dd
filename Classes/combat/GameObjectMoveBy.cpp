/*
 * Spreads a delta over time by adding only what each update has newly covered to the object's
 * logical position.
 */
#include "combat/GameObjectMoveBy.h"

#include "combat/GameObject.h"

GameObjectMoveBy* GameObjectMoveBy::create(float duration, const ink::Point& delta) {
    return ink::createAutoreleased<GameObjectMoveBy>(duration, delta);
}

bool GameObjectMoveBy::init(float duration, const ink::Point& delta) {
    applied_ = {};
    return MoveBy::init(duration, delta);
}

void GameObjectMoveBy::startWithTarget(ink::Node* target) {
    ActionInterval::startWithTarget(target);
    // A repeated run must start from zero, or its first increment would undo the previous run's
    // movement.
    applied_ = {};
}

void GameObjectMoveBy::update(float t) {
    auto* object = dynamic_cast<GameObject*>(target_);
    if (!object) return;
    const ink::Point total = delta_ * t;
    // For a delta of 100, t = 0.25 adds 25 and t = 0.6 then adds 35.
    const ink::Point increment = total - applied_;
    applied_ = applied_ + increment;
    object->setObjPosition(object->getObjPosition() + increment);
}

GameObjectMoveBy* GameObjectMoveBy::clone() const { return create(duration_, delta_); }

GameObjectMoveBy* GameObjectMoveBy::reverse() const { return create(duration_, -delta_); }
