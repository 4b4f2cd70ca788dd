#pragma once
// Actions made of actions: one after another, side by side, repeated. Parts are driven by the
// composite's progress, so a long frame finishes every part it jumps over, in order, and the
// time left over goes on into the next part.

#include <concepts>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace ink {

// A part's callback may stop the composite that runs it, or even start it again; the
// composite then must not touch its parts any further in that update.
class CompositeAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    // Changes whenever the composite starts or stops.
    unsigned currentRun() const { return run_; }

private:
    unsigned run_ = 0;
};

// Drives one inner action, which starts and stops with it.
class WrapperAction : public CompositeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;

protected:
    // Lasts as long as `inner`; false, with a log line naming `owner`, when there is none.
    bool initWithInner(FiniteTimeAction* inner, const char* owner);

    RefPtr<FiniteTimeAction> inner_;
};

// Lasts the sum of its parts; each part starts when the one before it ends. Missing (null)
// parts are skipped with a log line, so a failed factory does not lose the rest of the chain.
class Sequence : public CompositeAction {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Parts>
        requires(sizeof...(Parts) > 0 && (std::convertible_to<Parts, FiniteTimeAction*> && ...))
    static Sequence* create(Parts... parts) {
        return create(std::vector<FiniteTimeAction*>{parts...});
    }
    bool init(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    // The parts in reverse order, each reversed.
    Sequence* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<float> ends_;  // when each part ends, from the start of the sequence
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its parts together and lasts as long as the longest; a shorter part finishes (and
// stops) at its own end.
class Spawn : public CompositeAction {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& parts);
    template <class... Parts>
        requires(sizeof...(Parts) > 0 && (std::convertible_to<Parts, FiniteTimeAction*> && ...))
    static Spawn* create(Parts... parts) {
        return create(std::vector<FiniteTimeAction*>{parts...});
    }
    bool init(const std::vector<FiniteTimeAction*>& parts);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

// Runs its inner action `times` times, restarting it for each run.
class Repeat : public WrapperAction {
public:
    static Repeat* create(FiniteTimeAction* inner, unsigned times);
    bool init(FiniteTimeAction* inner, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

private:
    unsigned times_ = 0;
    unsigned runsDone_ = 0;
};

// Runs its inner action again and again until stopped. Its duration is one run: as a part of
// a sequence or spawn it plays one run only; run it on the node itself to loop.
class RepeatForever : public WrapperAction {
public:
    static RepeatForever* create(FiniteTimeAction* inner);
    bool init(FiniteTimeAction* inner);

    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
};

}  // namespace ink
