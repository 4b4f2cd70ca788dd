/*
 * Takes runs from the store one at a time and sees each through to a verdict. serveOne claims a
 * run, settles it at once when it was tried too often or copies a verified play, and otherwise
 * renews the claim while a child process plays it. run repeats this until stop is set, which it
 * looks at only between runs.
 */
#include "server/Worker.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include <pqxx/except>

#include "app/GameVersion.h"
#include "replay/ReplayFile.h"
#include "server/Resimulation.h"
#include "server/RunStore.h"

using namespace std::chrono_literals;

Worker::Worker(RunStore& store, WorkerSettings settings, std::string id)
    : store_(store), settings_(std::move(settings)), id_(std::move(id)) {}

void Worker::run(const std::atomic<bool>& stop) {
    while (!stop) {
        try {
            // The pause comes only when no run waited; after a served run the next claim follows
            // at once.
            if (!serveOne()) std::this_thread::sleep_for(200ms);
        } catch (const std::exception& error) {
            // The database went away: wait for it rather than spin.
            std::fprintf(stderr, "stickbrawl-server: worker %s: %s\n", id_.c_str(), error.what());
            std::this_thread::sleep_for(1s);
        }
    }
}

bool Worker::serveOne() {
    const std::optional<ClaimedRun> run = store_.claim(id_, settings_.claimSeconds);
    if (!run) return false;
    if (run->attempts > kMaxAttempts) {
        store_.finish(run->id, id_,
                      Verdict::refused("its re-simulation stopped " + std::to_string(kMaxAttempts) +
                                       " workers before it could end"));
        return true;
    }
    // A copy of a play that already counts is refused without playing it again.
    if (const ReplayReading reading = readReplay(run->replay, gameVersion()); reading.replay) {
        if (const std::optional<std::int64_t> original = store_.verifiedRunOf(playSignature(*reading.replay))) {
            store_.finish(run->id, id_, Verdict::refused(RunStore::copyOf(*original)));
            return true;
        }
    }
    // A second thread waits for the child so that this one can renew. If renew throws, the
    // future's destructor still waits for that thread, so the captured run stays alive.
    auto verdict = std::async(std::launch::async, [this, &run] {
        return verifyInChildProcess(run->replay, settings_.resourcesDir, settings_.limits);
    });
    // The default 30 seconds give 10000 ms, a third of the claim.
    const auto renewEvery = std::chrono::milliseconds(settings_.claimSeconds * 1000 / 3);
    while (verdict.wait_for(renewEvery) != std::future_status::ready) store_.renew(run->id, id_, settings_.claimSeconds);
    const Verdict done = verdict.get();
    if (!store_.finish(run->id, id_, done))
        std::fprintf(stderr, "stickbrawl-server: worker %s: run %lld went to another worker before it was done\n",
                     id_.c_str(), static_cast<long long>(run->id));
    return true;
}
