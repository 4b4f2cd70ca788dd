#pragma once
// Named notifications delivered to observers in the order they registered. Observers may add
// and remove observers, themselves included, from inside a delivery: a removed observer gets
// nothing more, one added during a delivery first hears the next post. Main thread only.

#include <functional>
#include <string>
#include <vector>

namespace ink {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& shared();

    // One registration per observer and name; a repeat is ignored.
    void addObserver(const void* observer, const std::string& name, Callback callback);
    void removeObserver(const void* observer, const std::string& name);
    void removeAllObservers(const void* observer);
    // `object` is kept alive until every observer has had it.
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const;

private:
    struct Observer {
        const void* observer;
        std::string name;
        Callback callback;
        bool removed = false;
    };

    NotificationCenter() = default;
    template <class Match>
    void removeWhere(Match match);
    void eraseRemovedUnlessDelivering();

    std::vector<Observer> observers_;
    int deliveries_ = 0;  // posts under way; entries are only erased when none is
};

}  // namespace ink
