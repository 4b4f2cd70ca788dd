#pragma once
// Runs every node's actions once per frame. A callback at the end of an action commonly stops
// all actions of its node and starts new ones; the manager is built for exactly that, and finds
// a node's actions without looking at anyone else's, so a crowd costs in proportion to its size.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace ink {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Actions added during an update first step next frame.
    void update(float dt);

private:
    struct Entry {
        Action* action;  // retained; null once removed
        Node* target;
        bool paused;
    };
    void removeAt(std::size_t index);
    // The target's entries, live and removed, by index in entries_.
    const std::vector<std::size_t>& slotsOf(const Node* target) const;
    // Drops removed entries and renumbers the slots.
    void compact();
    void compactWhenMostlyDead();

    std::vector<Entry> entries_;    // in the order added: the order they step in
    std::unordered_map<const Node*, std::vector<std::size_t>> byTarget_;
    std::size_t dead_ = 0;          // removed entries still in entries_
    std::size_t compactions_ = 0;
    std::vector<Action*> removed_;  // released after the update that removed them
    bool updating_ = false;
};

}  // namespace ink
