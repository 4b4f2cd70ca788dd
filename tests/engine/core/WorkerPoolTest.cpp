/*
 * Checks a pool of worker threads from the outside: jobs run off the submitting thread, destroying
 * the pool waits for a job already running, and a request for no threads still yields one.
 * Whatever the jobs capture by reference is declared before the pool, so it outlives the workers.
 */
#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ink {
namespace {

TEST(WorkerPoolTest, EveryJobRunsOnAWorkerWhileTheCallerGoesOn) {
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::condition_variable done;
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> onTheCaller{false};
    {
        WorkerPool pool(3);
        EXPECT_EQ(pool.threadCount(), 3u);
        for (int i = 0; i < 200; ++i)
            pool.submit([&] {
                if (std::this_thread::get_id() == caller) onTheCaller = true;
                // The 200th increment notifies under the mutex, so the wakeup cannot fall between
                // the waiter's check of the count and its going to sleep.
                if (++ran == 200) {
                    std::lock_guard lock(mutex);
                    done.notify_all();
                }
            });
        std::unique_lock lock(mutex);
        EXPECT_TRUE(done.wait_for(lock, std::chrono::seconds(10), [&] { return ran == 200; }));
    }
    EXPECT_FALSE(onTheCaller);
}

TEST(WorkerPoolTest, APoolGoingAwayWaitsForTheJobAtWork) {
    std::atomic<bool> started{false}, release{false};
    std::atomic<int> finished{0};
    std::thread releaser;
    {
        WorkerPool pool(1);
        pool.submit([&] {
            started = true;
            while (!release) std::this_thread::yield();
            ++finished;
        });
        for (int i = 0; i < 5; ++i) pool.submit([] {});
        while (!started) std::this_thread::yield();
        // Released from a separate thread, because this one is about to block in the pool's
        // destructor.
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release = true;
        });
        // The destructor waits for the job at work (the queued ones may go unrun).
    }
    releaser.join();
    EXPECT_EQ(finished, 1);
}

TEST(WorkerPoolTest, ZeroThreadsStillMakesOne) { EXPECT_EQ(WorkerPool(0).threadCount(), 1u); }

}  // namespace
}  // namespace ink
