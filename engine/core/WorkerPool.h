#pragma once
// A few threads for pure work on bytes (decoding pictures), so the main loop keeps its frames.
// Jobs run in the order they were given; whatever is still queued at exit is dropped.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ink {

class WorkerPool {
public:
    // One thread for each usable CPU but the main loop's, from 1 to 4: decoding is bound by
    // memory more than by arithmetic, and the game must leave the machine to others.
    static WorkerPool& shared();

    explicit WorkerPool(unsigned threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(std::function<void()> job);
    unsigned threadCount() const { return static_cast<unsigned>(threads_.size()); }

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace ink
