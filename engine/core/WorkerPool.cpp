#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <memory>

#include <pthread.h>

#include "engine/core/UsableCpus.h"

namespace ink {

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(std::clamp(usableCpus() - 1, 1u, 4u));
    return pool;
}

namespace {

std::mutex& poolsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::vector<WorkerPool*>& pools() {
    static std::vector<WorkerPool*> alive;
    return alive;
}

}  // namespace

WorkerPool::WorkerPool(unsigned threads) {
    static const bool forkHandled = [] {
        pthread_atfork(
            [] {
                poolsMutex().lock();
                for (WorkerPool* pool : pools()) pool->holdForFork();
            },
            [] {
                for (WorkerPool* pool : pools()) pool->resumeAfterFork(false);
                poolsMutex().unlock();
            },
            [] {
                for (WorkerPool* pool : pools()) pool->resumeAfterFork(true);
                poolsMutex().unlock();
            });
        return true;
    }();
    (void)forkHandled;
    startThreads(std::max(threads, 1u));
    const std::lock_guard lock(poolsMutex());
    pools().push_back(this);
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(poolsMutex());
        std::erase(pools(), this);
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        if (orphaned_) forgetParentsThreads();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::startThreads(unsigned threads) {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

void WorkerPool::holdForFork() {
    std::unique_lock lock(mutex_);
    forking_ = true;
    // A thread still starting may be inside the allocator too.
    idle_.wait(lock, [this] { return working_ == 0 && waiting_ == threads_.size(); });
    // Held through the fork: in the child nobody else could ever let it go.
    lock.release();
}

void WorkerPool::resumeAfterFork(bool inChild) {
    forking_ = false;
    if (!inChild) {
        mutex_.unlock();
        wake_.notify_all();
        return;
    }
    // The threads stayed with the parent, and so did the waits the lock and the conditions
    // still count (undoing them would wait for those threads): they are made anew over the old.
    // New threads come with the next job (nothing may be allocated here, where the allocator
    // of a sanitizer may still be held); the jobs queued meanwhile are decoded by whoever waits
    // for them.
    std::construct_at(&mutex_);
    std::construct_at(&wake_);
    std::construct_at(&idle_);
    orphaned_ = true;
}

void WorkerPool::forgetParentsThreads() {
    // Their handles are kept aside, never joined.
    static auto* leftWithTheParent = new std::vector<std::thread>;
    for (std::thread& thread : threads_) leftWithTheParent->push_back(std::move(thread));
    threads_.clear();
    waiting_ = 0;
    orphaned_ = false;
}

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (orphaned_) {
            const auto count = static_cast<unsigned>(threads_.size());
            forgetParentsThreads();
            startThreads(count);
        }
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void WorkerPool::work() {
    {
        const std::lock_guard lock(mutex_);
        ++waiting_;
    }
    idle_.notify_all();
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || (!forking_ && !queue_.empty()); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            ++working_;
        }
        job();
        job = nullptr;  // what it held goes before the fork may come
        {
            std::lock_guard lock(mutex_);
            --working_;
        }
        idle_.notify_all();
    }
}

}  // namespace ink
