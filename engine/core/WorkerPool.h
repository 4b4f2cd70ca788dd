#pragma once
// A few threads for pure work on bytes (decoding pictures), so the main loop keeps its frames.
// Jobs run in the order they were given; whatever is still queued at exit is dropped.
//
// A fork waits for the jobs at work to end and starts none until it is done, so no worker holds
// a lock the child would need (a job's, the allocator's, a decoder's); the child, where the
// workers are not, starts workers of its own with its next job.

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
    void startThreads(unsigned threads);
    // Around a fork (pthread_atfork), for every pool alive.
    void holdForFork();
    void resumeAfterFork(bool inChild);
    // In a forked child, with mutex_ held.
    void forgetParentsThreads();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;  // a job ended
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    bool forking_ = false;
    bool orphaned_ = false;  // forked: the threads are the parent's
    unsigned working_ = 0;       // jobs at work now
    std::size_t waiting_ = 0;    // threads started, at their loop
    std::vector<std::thread> threads_;
};

}  // namespace ink
