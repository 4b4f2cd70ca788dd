#pragma once
// Actions that happen at once when their turn comes: in a sequence, exactly once.

#include <functional>

#include "engine/actions/Action.h"

namespace ink {

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
    Show* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
    Hide* clone() const override { return create(); }
    FiniteTimeAction* reverse() const override;
};

// The callback may stop every action of the node, this one included, and run new ones.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    void update(float t) override;
    CallFunc* clone() const override { return create(callback_); }

private:
    std::function<void()> callback_;
};

// As CallFunc, with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    bool init(std::function<void(Node*)> callback);
    void update(float t) override;
    CallFuncN* clone() const override { return create(callback_); }

private:
    std::function<void(Node*)> callback_;
};

}  // namespace ink
