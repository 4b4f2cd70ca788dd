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
    action->retain();
    // Running an action that already runs restarts it; two entries would step it twice a frame.
    // Only a started action has a target, so a new one needs no search.
    if (action->getTarget())
        for (std::size_t i : slotsOf(action->getTarget()))
            if (entries_[i].action == action) {
                removeAt(i);
                break;
            }
    entries_.push_back({action, target, paused});
    byTarget_[target].push_back(entries_.size() - 1);
    action->startWithTarget(target);
}

void ActionManager::removeAt(std::size_t index) {
    Entry& e = entries_[index];
    Action* action = e.action;
    if (!action) return;
    e.action = nullptr;
    ++dead_;
    action->stop();
    // A running action may be the one removing itself: keep it alive until the update ends.
    if (updating_) removed_.push_back(action);
    else action->release();
    compactWhenMostlyDead();
}

const std::vector<std::size_t>& ActionManager::slotsOf(const Node* target) const {
    static const std::vector<std::size_t> none;
    const auto found = byTarget_.find(target);
    return found == byTarget_.end() ? none : found->second;
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->getTarget()) return;
    for (std::size_t i : slotsOf(action->getTarget()))
        if (entries_[i].action == action) {
            removeAt(i);
            return;
        }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i : slotsOf(target))
        if (entries_[i].action && entries_[i].action->getTag() == tag) {
            removeAt(i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    // Copied: a removal may compact the list and renumber every slot.
    const std::vector<std::size_t> slots = slotsOf(target);
    const std::size_t compactions = compactions_;
    for (std::size_t i : slots) {
        if (compactions_ != compactions) return removeAllActionsFromTarget(target);
        removeAt(i);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (std::size_t i : slotsOf(target))
        if (entries_[i].action && entries_[i].action->getTag() == tag) return entries_[i].action;
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const std::vector<std::size_t>& slots = slotsOf(target);
    return static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [&](std::size_t i) { return entries_[i].action != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    for (std::size_t i : slotsOf(target)) entries_[i].paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (std::size_t i : slotsOf(target)) entries_[i].paused = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].action || entries_[i].paused) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // The step may have removed it (or everything on its node) already.
        if (entries_[i].action == action && action->isDone()) removeAt(i);
    }
    updating_ = false;
    compact();
    std::vector<Action*> removed;
    removed.swap(removed_);
    for (Action* a : removed) a->release();
}

void ActionManager::compactWhenMostlyDead() {
    // Between updates, often enough that the list stays short, rarely enough that each
    // removal costs little: the slots are renumbered at most once per live entry removed.
    if (!updating_ && dead_ > 32 && dead_ * 2 > entries_.size()) compact();
}

void ActionManager::compact() {
    if (dead_ == 0) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.action; });
    dead_ = 0;
    ++compactions_;
    for (auto& [target, slots] : byTarget_) slots.clear();
    for (std::size_t i = 0; i < entries_.size(); ++i) byTarget_[entries_[i].target].push_back(i);
    std::erase_if(byTarget_, [](const auto& entry) { return entry.second.empty(); });
}

}  // namespace ink
