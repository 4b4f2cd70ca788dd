/*
 * Each action does its whole effect in one update and ignores the progress passed in: it sets the
 * visibility of target_ or calls a stored callback. Show and Hide reverse into each other.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace ink {

Show* Show::create() { return createAutoreleased<Show>(); }
void Show::update(float) { target_->setVisible(true); }
FiniteTimeAction* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return createAutoreleased<Hide>(); }
void Hide::update(float) { target_->setVisible(false); }
FiniteTimeAction* Hide::reverse() const { return Show::create(); }

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::update(float) {
    // Calling an empty std::function throws std::bad_function_call, so an action made without a
    // callback does nothing.
    if (callback_) callback_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback) {
    return createAutoreleased<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFuncN::update(float) {
    // Nothing of the action is read after the call, as the callback may stop it.
    if (callback_) callback_(target_);
}

}  // namespace ink
