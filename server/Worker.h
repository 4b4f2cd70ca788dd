#pragma once
// A worker: claims the oldest waiting run, re-simulates it in a child process under its limits
// (renewing its claim meanwhile, so the claim runs out only if the worker dies) and stores the
// verdict. Any number of them, in any number of processes on any number of machines, serve
// one database.

#include <atomic>
#include <string>

#include "server/VerifyProcess.h"

class RunStore;

struct WorkerSettings {
    std::string resourcesDir;
    VerifyLimits limits;
    // A claim not renewed for this long goes to another worker.
    int claimSeconds = 30;
};

class Worker {
public:
    // A run whose re-simulation killed this many workers is refused.
    static constexpr int kMaxAttempts = 3;

    Worker(RunStore& store, WorkerSettings settings, std::string id);

    // Until `stop` is set.
    void run(const std::atomic<bool>& stop);
    // One run, when one waits; false when none did.
    bool serveOne();

    const std::string& id() const { return id_; }

private:
    RunStore& store_;
    WorkerSettings settings_;
    std::string id_;
};
