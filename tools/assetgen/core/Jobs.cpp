/*
 * Runs jobs on threads that share one atomic index, so each job is taken once, and gathers their
 * exceptions as text.
 */
#include "core/Jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

std::vector<std::string> runJobs(JobList jobs, const Context& context, unsigned threads) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.cost > b.cost; });
    std::atomic<size_t> nextJob = 0;
    std::mutex failuresMutex;
    std::vector<std::string> failures;
    auto worker = [&] {
        for (size_t i; (i = nextJob++) < jobs.size();) {
            try {
                jobs[i].run(context);
            } catch (const std::exception& error) {
                std::lock_guard lock(failuresMutex);
                failures.push_back(jobs[i].name + ": " + error.what());
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread works too: 4 threads start 3 more, and 0 or 1 starts none.
    for (unsigned t = 1; t < std::max(threads, 1u); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& thread : pool) thread.join();
    // Threads fail in varying order; sorting makes the report repeatable.
    std::sort(failures.begin(), failures.end());
    return failures;
}

}  // namespace assetgen
