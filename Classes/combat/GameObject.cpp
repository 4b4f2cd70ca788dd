#include "combat/GameObject.h"

GameObject* GameObject::create() { return ink::createAutoreleased<GameObject>(); }

bool GameObject::init() {
    if (!Sprite::init()) return false;
    physicsEnabled_ = false;
    landable_ = false;
    liftable_ = false;
    currentSpeed_ = {};
    objPosition_ = getPosition();
    status_ = STATUS_IDLE_OBJECT;
    stage_ = nullptr;
    simpleHitTest_ = false;
    return true;
}

void GameObject::step(float) {}

void GameObject::removeFromParentCallback(ink::Node* node) {
    node->stopAllActions();
    node->removeFromParent(true);
}

void GameObject::setObjPosition(const ink::Point& position) {
    objPosition_ = position;
    setPosition(position);
}

ink::Rect GameObject::getCollisionBound() { return getBoundingBox(); }

ink::Rect GameObject::getAttackBound() { return getBoundingBox(); }
