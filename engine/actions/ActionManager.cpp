/*
 * Steps the running actions of all nodes from one flat list, and tolerates callbacks that add or
 * remove actions meanwhile. During an update a removal only blanks its entry and postpones the
 * release, so indices stay valid and the action being stepped stays alive. Blank entries are
 * erased once the update is over, or at once when none is running.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"

namespace ink {

ActionManager::~ActionManager() {
    // Actions still running are released without a call to stop().
    for (Entry& e : entries_)
        if (e.action) e.action->release();
    for (Action* a : removed_) a->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Retained before the search below, whose removal could otherwise drop the last reference to
    // an action being restarted.
    action->retain();
    // Running an action that already runs restarts it; two entries would step it twice a frame.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action == action) removeAt(i);
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    entries_.push_back({action, target, paused});
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t index) {
    Entry& e = entries_[index];
    Action* action = e.action;
    if (!action) return;
    // Blanked before stop(), so a removal made from within stop() finds nothing left to do here.
    e.action = nullptr;
    action->stop();
    // A running action may be the one removing itself: keep it alive until the update ends.
    if (updating_) removed_.push_back(action);
    else action->release();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action == action) {
            removeAt(i);
            break;
        }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action && entries_[i].target == target && entries_[i].action->getTag() == tag) {
            removeAt(i);
            break;
        }
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].target == target) removeAt(i);
    if (!updating_) std::erase_if(entries_, [](const Entry& e) { return !e.action; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_)
        if (e.action && e.target == target && e.action->getTag() == tag) return e.action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.action && e.target == target;
    }));
}

// Marks only entries present now; an action added later takes its state from addAction's argument.
void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : entries_)
        if (e.target == target) e.paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Fixed at the start, so entries appended by callbacks wait for the next update.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].action || entries_[i].paused) continue;
        // Entries are reached by index each time, since a callback's addAction may reallocate the
        // vector.
        Action* action = entries_[i].action;
        action->step(dt);
        // The step may have removed it (or everything on its node) already.
        if (entries_[i].action == action && action->isDone()) removeAt(i);
    }
    updating_ = false;
    std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    std::vector<Action*> removed;
    // Emptied before the releases, so a destructor that calls back meets a manager already done
    // with its update.
    removed.swap(removed_);
    for (Action* a : removed) a->release();
}

}  // namespace ink
