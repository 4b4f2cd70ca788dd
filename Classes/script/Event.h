#pragma once
// One timed event of a stage script: it waits for its conditions, fires its actions, and once
// finished lets its child events run.

#include <vector>

#include "engine/core/RefPtr.h"
#include "script/Action.h"
#include "script/Condition.h"

class Event : public ink::Ref {
public:
    static Event* create() { return ink::createAutoreleased<Event>(); }
    bool init() { return true; }

    Event* parent = nullptr;  // not owned: the parent owns this event
    std::vector<ink::RefPtr<Condition>> conditions;
    std::vector<ink::RefPtr<Action>> actions;
    std::vector<ink::RefPtr<Event>> children;
    // Set when the event is finished, even at stage time 0 (a first frame of no time).
    bool finished = false;
    // Stage times: finished, first firing, last firing (kept for non-zero durations only).
    float doneTime = 0;
    float startTime = 0;
    float lastTime = 0;
    // 0 fires once; above 0 fires until that long after the first firing; below 0 for ever.
    float duration = 0;

protected:
    ~Event() override = default;
};
