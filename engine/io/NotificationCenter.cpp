/*
 * Keeps registrations in one vector and calls the matching ones on each post. Removal only marks
 * an entry, and marked entries are erased once no delivery is running, so the index of a post
 * under way stays right while callbacks change the list.
 */
#include "engine/io/NotificationCenter.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace ink {

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* observer, const std::string& name, Callback callback) {
    // Marked entries do not count, so an observer removed and added again during a delivery gets a
    // new entry at the end.
    const bool known = std::any_of(observers_.begin(), observers_.end(), [&](const Observer& o) {
        return !o.removed && o.observer == observer && o.name == name;
    });
    if (!known) observers_.push_back({observer, name, std::move(callback)});
}

template <class Match>
void NotificationCenter::removeWhere(Match match) {
    for (Observer& o : observers_)
        if (match(o)) o.removed = true;
    eraseRemovedUnlessDelivering();
}

void NotificationCenter::eraseRemovedUnlessDelivering() {
    if (deliveries_ == 0) std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.observer == observer && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* observer) {
    removeWhere([&](const Observer& o) { return o.observer == observer; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A callback may drop the last other reference to the object; this one keeps it for the
    // observers still to come. Null is accepted.
    const RefPtr<Ref> keepAlive(object);
    ++deliveries_;
    // Index and copy: a callback may grow the vector, which moves its elements.
    const std::size_t count = observers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (observers_[i].removed || observers_[i].name != name) continue;
        const Callback callback = observers_[i].callback;
        callback(object);
    }
    --deliveries_;
    // After a nested post the count is still above zero, so only the outermost one erases.
    eraseRemovedUnlessDelivering();
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

}  // namespace ink
