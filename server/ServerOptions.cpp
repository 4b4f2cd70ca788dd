/*
 * Turns the command line into a ServerCommandLine. A table pairs each option that takes a value
 * with a small function that checks the value and writes it straight into the result. The loop
 * over the arguments stops at the first error; after it come the values worked out from several
 * options, and last the checks on how options fit together.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// The whole text must be a decimal number within both bounds, ends included: "80x", "+80", " 80"
// and the empty string all fail, and so does a number too large for an int. On failure `out` keeps
// its value.
bool parseInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

// The defaults in brackets are typed by hand, so changing one in the code means changing it here
// too. --verify and --width are left out of the text: they serve a worker's child process.
std::string serverUsage() {
    return "Usage: stickbrawl-server --database URL [--port P] [--workers N] [options]\n"
           "       stickbrawl-server --worker-only --database URL [--workers N] [options]\n"
           "\n"
           "The online leaderboard: takes replay files over HTTP, re-simulates each with the game's\n"
           "own code before it counts, and serves the boards as JSON and as a web page.\n"
           "\n"
           "  --database URL            PostgreSQL connection (postgresql://user@host/db, or key=value ...)\n"
           "  --port P                  HTTP port (8080; 0 picks a free one)\n"
           "  --listen ADDRESS          address to listen on (127.0.0.1; 0.0.0.0 for every interface)\n"
           "  --workers N               worker threads re-simulating runs (1; 0 serves HTTP only)\n"
           "  --worker-only             no HTTP: only workers, for a machine of its own\n"
           "  --resources DIR           the game's generated content (the build's by default)\n"
           "  --cpu-seconds N           CPU time one re-simulation may take (60)\n"
           "  --memory-mb N             memory one re-simulation may take (1024)\n"
           "  --claim-seconds N         a dead worker's run goes to another after this long (30)\n"
           "  --requests-per-minute N   requests a minute from one address (600)\n"
           "  --submits-per-token N     runs a minute from one player's token (10)\n"
           "  --submits-per-address N   runs a minute from one address (30)\n"
           "  --trusted-proxy ADDRESS   the TLS proxy in front, whose X-Forwarded-For is believed\n"
           "  --help                    this text\n";
}

ServerCommandLine parseServerCommandLine(const std::vector<std::string>& arguments, const std::string& defaultResources) {
    ServerCommandLine parsed;
    ServerOptions& options = parsed.options;
    // Set before the loop so that --resources can replace it.
    options.worker.resourcesDir = defaultResources;
    int memoryMb = 1024;

    // Both helpers return a function that holds a reference to its field. They write into `parsed`
    // and the locals of this call, so the table must be built anew for each call and not outlive
    // it.
    const auto number = [](int& field, int low, int high) {
        return [&field, low, high](const std::string& value) { return parseInt(value, low, high, field); };
    };
    // Empty text is a bad value: the field is written, but the false sends the caller an error.
    const auto text = [](std::string& field) {
        return [&field](const std::string& value) {
            field = value;
            return !value.empty();
        };
    };
    // The range check lets through what lies between the two widths too; after the loop exactly
    // 568 selects 568 and anything else, such as 500, becomes 480.
    int width = 480;
    const std::map<std::string, std::function<bool(const std::string&)>> withValue{
        {"--database", text(options.databaseUrl)},
        {"--port", number(options.http.port, 0, 65535)},
        {"--listen", text(options.http.listenAddress)},
        {"--workers", number(options.workers, 0, 256)},
        {"--resources", text(options.worker.resourcesDir)},
        {"--cpu-seconds", number(options.worker.limits.cpuSeconds, 1, 3600)},
        {"--memory-mb", number(memoryMb, 64, 1 << 20)},
        {"--claim-seconds", number(options.worker.claimSeconds, 1, 3600)},
        {"--requests-per-minute", number(options.http.requestsPerMinute, 1, 1000000)},
        {"--submits-per-token", number(options.http.submits.perTokenPerMinute, 1, 1000000)},
        {"--submits-per-address", number(options.http.submits.perAddressPerMinute, 1, 1000000)},
        {"--trusted-proxy", text(options.http.trustedProxy)},
        {"--width", number(width, 480, 568)},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Does not end the loop: a wrong option after --help is still reported as an error.
        if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--worker-only") {
            options.workerOnly = true;
        } else if (argument == "--verify") {
            // The argument after the option is its value whatever it looks like, and ++i steps
            // over it so that it is not read as an option. An option given twice keeps the last
            // value.
            options.verify = true;
        } else if (const auto found = withValue.find(argument); found != withValue.end()) {
            if (i + 1 >= arguments.size()) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            if (!found->second(arguments[++i])) {
                parsed.error = "bad value for " + argument + ": " + arguments[i];
                return parsed;
            }
        } else {
            parsed.error = "unknown option " + argument;
            return parsed;
        }
    }
    // Worked out after the loop, so the order of the options does not matter. The widening to long
    // comes before the shift because 2048 MB is already 2^31 bytes, one more than a 32-bit int
    // holds. The deadline below is twice the CPU time: 60 gives 120 seconds.
    options.worker.limits.memoryBytes = long(memoryMb) << 20;
    // A live worker renews its claim well before it runs out; its child never outlives it.
    options.worker.limits.deadline = std::chrono::seconds(2 * options.worker.limits.cpuSeconds);
    options.verifyWidth = width == 568 ? 568.0f : 480.0f;
    // Neither the help text nor a child that re-simulates from standard input needs a database, so
    // both skip the checks below.
    if (options.help || options.verify) return parsed;
    // No workers is allowed beside HTTP, but a machine for workers only would then have nothing to
    // do.
    if (options.databaseUrl.empty()) parsed.error = "--database URL is needed";
    else if (options.workerOnly && options.workers == 0) parsed.error = "--worker-only needs at least one worker";
    return parsed;
}
