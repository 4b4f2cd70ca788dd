#pragma once
// Runs every node's actions once per frame. A callback at the end of an action commonly stops
// all actions of its node and starts new ones; the manager is built for exactly that.

#include <cstddef>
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

    std::vector<Entry> entries_;
    std::vector<Action*> removed_;  // released after the update that removed them
    bool updating_ = false;
};

}  // namespace ink
