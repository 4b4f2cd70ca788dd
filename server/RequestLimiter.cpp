/*
 * Counts requests in fixed windows under one mutex: an address's first request opens its window,
 * and the first one a minute or more after that start opens a new one.
 */
#include "server/RequestLimiter.h"

#include <iterator>

namespace {

constexpr auto kWindow = std::chrono::minutes(1);
// Past this many addresses, the windows that have run out are dropped.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

bool RequestLimiter::admit(const std::string& address, std::chrono::steady_clock::time_point now) {
    const std::lock_guard lock(mutex_);
    if (windows_.size() > kPruneAbove) {
        for (auto it = windows_.begin(); it != windows_.end();)
            it = now - it->second.start >= kWindow ? windows_.erase(it) : std::next(it);
    }
    Window& window = windows_[address];
    // A count of 0 marks an entry that operator[] has just created.
    if (window.count == 0 || now - window.start >= kWindow) window = {now, 0};
    // Refused requests are counted too, but do not lengthen the window.
    return ++window.count <= perMinute_;
}
