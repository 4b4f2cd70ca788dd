// stickbrawl-server: the online leaderboard (see HttpApi for what it serves and Worker for how
// a run comes to count).

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "server/HttpApi.h"
#include "server/RunStore.h"
#include "server/ServerOptions.h"
#include "server/VerifyProcess.h"
#include "server/Worker.h"

namespace {

// The installed game's content beside the program, as the game finds it; else the build's.
std::string defaultResources() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program at /usr/bin/stickbrawl-server looks in /usr/share/stickbrawl/resources. When the
    // link cannot be read or that folder does not exist, the path set at build time is used.
    if (!error) {
        const std::filesystem::path installed = program.parent_path() / "../share/stickbrawl/resources";
        if (std::filesystem::is_directory(installed, error)) return installed.lexically_normal().string();
    }
    return STICKBRAWL_RESOURCES_DIR;
}

std::string hostName() {
    // One byte more than is passed to gethostname stays zero, so the name is terminated even when
    // it was cut short.
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return "worker";
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    const ServerCommandLine parsed = parseServerCommandLine({argv + 1, argv + argc}, defaultResources());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "stickbrawl-server: %s\n\n%s", parsed.error.c_str(), serverUsage().c_str());
        return 2;
    }
    const ServerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(serverUsage().c_str(), stdout);
        return 0;
    }
    // The child started by runChild leaves here, before the signal mask, the database and the
    // port, none of which a re-simulation needs.
    if (options.verify) return runVerifyChild(options.verifyWidth, options.worker.resourcesDir);

    // Signals are taken by one thread of their own; every other thread starts with them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // A new thread inherits this mask, so it must be set before the first one starts. sigwait
    // below also needs the signals blocked, or their default action could end the process.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RunStore store(options.databaseUrl);
    try {
        store.prepareSchema();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "stickbrawl-server: cannot use the database: %s\n", error.what());
        return 1;
    }

    std::unique_ptr<HttpApi> api;
    if (!options.workerOnly) {
        api = std::make_unique<HttpApi>(store, options.http);
        // The port is taken before any worker starts: returning from main with a joinable thread
        // in the vector would terminate the program.
        if (!api->bind()) {
            std::fprintf(stderr, "stickbrawl-server: cannot listen on %s port %d\n", options.http.listenAddress.c_str(),
                         options.http.port);
            return 1;
        }
    }

    std::atomic<bool> stop = false;
    std::vector<std::thread> workers;
    // Host, process and index make up the id, as in "box:4120:1", so that workers sharing one
    // database can tell their claims apart.
    const std::string machine = hostName() + ":" + std::to_string(::getpid());
    for (int i = 0; i < options.workers; ++i) {
        workers.emplace_back([&store, &options, &stop, id = machine + ":" + std::to_string(i + 1)] {
            Worker(store, options.worker, id).run(stop);
        });
    }
    // stop is set before the API is stopped, so the workers are already told to end when main
    // comes back from listen.
    std::thread signals([&stopSignals, &stop, &api] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stop = true;
        if (api) api->stop();
    });

    if (api) {
        std::printf("stickbrawl-server: listening on http://%s:%d/ with %d worker%s\n",
                    options.http.listenAddress.c_str(), api->port(), options.workers, options.workers == 1 ? "" : "s");
        std::fflush(stdout);
        api->listen();
    } else {
        std::printf("stickbrawl-server: %d worker%s on the database\n", options.workers, options.workers == 1 ? "" : "s");
        std::fflush(stdout);
    }
    // With no API this join is what keeps the process running until a signal arrives. The workers
    // are joined after it, each finishing the run it has in hand, while the store, options and
    // stop they refer to still exist.
    signals.join();
    for (std::thread& worker : workers) worker.join();
    return 0;
}
