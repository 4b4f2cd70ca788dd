#pragma once
// Timed behaviour run on a node by the action manager. Finite actions know their duration and
// can be cloned and reversed; interval actions map elapsed time to a progress t in [0, 1].

#include "engine/core/Ref.h"

namespace ink {

class Node;

class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is removed from its target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances by dt seconds of (already time-scaled) frame time.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;  // not owned: the node owns its actions through the manager

private:
    int tag_ = kNoTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // A fresh, autoreleased copy that has not started.
    virtual FiniteTimeAction* clone() const = 0;
    // The autoreleased action that undoes this one; actions without a sensible reverse return
    // a clone.
    virtual FiniteTimeAction* reverse() const { return clone(); }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return elapsed_ >= duration_; }
    float getElapsed() const { return elapsed_; }

protected:
    float elapsed_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

private:
    bool done_ = false;
};

}  // namespace ink
