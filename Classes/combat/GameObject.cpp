/*
 * Gives every stage object its starting state and keeps its logical and drawn positions together.
 * A counter shared by the whole class moves on whenever an object's landability changes or a
 * landable object dies, so a list of grounds kept elsewhere can be recognised as stale.
 */
#include "combat/GameObject.h"

#include "combat/Hittable.h"
#include "combat/LiftableObject.h"

GameObject* GameObject::create() { return ink::createAutoreleased<GameObject>(); }

bool GameObject::init() {
    if (!Sprite::init()) return false;
    physicsEnabled_ = false;
    setLandable(false);
    liftable_ = false;
    currentSpeed_ = {};
    objPosition_ = getPosition();
    status_ = STATUS_IDLE_OBJECT;
    stage_ = nullptr;
    simpleHitTest_ = false;
    return true;
}

GameObject::~GameObject() {
    // Such a list may hold plain pointers, so a dying ground has to count as a change too.
    if (landable_) ++landingChanges_;
}

void GameObject::setLandable(bool landable) {
    // Setting the value it already has leaves the counter alone.
    if (landable != landable_) ++landingChanges_;
    landable_ = landable;
}

void GameObject::step(float) {}

const GameObject::Kinds& GameObject::kinds() {
    // Asked of whole objects only (never while one is being built), so the answer stands.
    if (!kinds_.known) kinds_ = {true, dynamic_cast<Hittable*>(this), dynamic_cast<LiftableObject*>(this)};
    return kinds_;
}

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
